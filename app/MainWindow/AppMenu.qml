// The window's own menu, opened by a right click anywhere in the window: the update command, enabled while a check
// can start, then "Quitter Orvanel" with its shortcut, which ends the application (not its agent).
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Orvanel

Menu {
    id: root
    // The update service: canCheck, commandTitle and controller.
    property QtObject updater: null
    signal quitRequested()

    MenuItem {
        objectName: "updateCommand"
        action: UpdateCheckCommand {
            service: root.updater
        }
    }
    MenuSeparator {}
    MenuItem {
        id: quitItem
        objectName: "quitCommand"
        text: WindowCommands.quitTitle
        onTriggered: root.quitRequested()
        contentItem: RowLayout {
            spacing: 24
            Text {
                Layout.fillWidth: true
                text: quitItem.text
                font: quitItem.font
                color: quitItem.palette.windowText
            }
            Text {
                objectName: "quitShortcutText"
                text: WindowCommands.quitShortcut
                font: quitItem.font
                color: quitItem.palette.placeholderText
            }
        }
    }
}
