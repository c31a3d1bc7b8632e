// The window's own menu, opened by a right click anywhere in the window: the update command, enabled while a check
// can start.
import QtQuick
import QtQuick.Controls.Basic

Menu {
    id: root
    // The update service: canCheck, commandTitle and controller.
    property QtObject updater: null

    MenuItem {
        objectName: "updateCommand"
        text: root.updater ? root.updater.commandTitle : ""
        enabled: root.updater !== null && root.updater.canCheck
        onTriggered: root.updater.controller.checkForUpdates()
    }
}
