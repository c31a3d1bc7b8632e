// The application's command that checks for updates: enabled only while a check can start.
import QtQuick
import QtQuick.Controls.Basic

Action {
    id: root
    required property QtObject service

    text: root.service.commandTitle
    enabled: root.service.canCheck
    onTriggered: root.service.controller.checkForUpdates()
}
