// The application's command that checks for updates: enabled only while a check can start.
import QtQuick
import QtQuick.Controls.Basic

Action {
    id: root
    // The update service: canCheck, commandTitle and controller; none leaves the command empty and disabled.
    property QtObject service: null

    text: root.service ? root.service.commandTitle : ""
    enabled: root.service !== null && root.service.canCheck
    onTriggered: root.service.controller.checkForUpdates()
}
