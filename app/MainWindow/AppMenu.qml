// The window's own menu, opened by a right click anywhere in the window: the update command, enabled while a check
// can start.
import QtQuick
import QtQuick.Controls.Basic
import Orvanel

Menu {
    id: root
    // The update service: canCheck, commandTitle and controller.
    property QtObject updater: null

    MenuItem {
        objectName: "updateCommand"
        action: UpdateCheckCommand {
            service: root.updater
        }
    }
}
