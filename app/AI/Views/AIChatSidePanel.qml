// The assistant's side panel: a close button over the chat page, on paper with a hairline along its leading
// edge. Escape closes it as the button does.
import QtQuick
import QtQuick.Controls.Basic
import Orvanel

Item {
    id: root
    required property Dashboard dashboard
    property bool isDark: false
    readonly property lumenoPalette palette: Lumeno.palette(root.isDark)

    Rectangle {
        anchors.fill: parent
        color: root.palette.paper
    }
    // Over the page, whose own ground covers the panel.
    Rectangle {
        z: 1
        width: 1
        height: parent.height
        color: root.palette.benchHairline
    }

    Shortcut {
        sequence: StandardKey.Cancel
        context: Qt.WindowShortcut
        enabled: root.dashboard.showAIChat
        onActivated: root.dashboard.showAIChat = false
    }

    Column {
        anchors.fill: parent
        Item {
            width: parent.width
            height: 10 + 24
            Item {
                objectName: "closeButton"
                anchors.right: parent.right
                anchors.rightMargin: 12
                y: 10
                width: 24
                height: 24
                Accessible.role: Accessible.Button
                activeFocusOnTab: true
                Accessible.onPressAction: root.dashboard.showAIChat = false
                Accessible.name: "Fermer"
                Rectangle {
                    anchors.fill: parent
                    radius: 12
                    color: root.palette.paperWarm
                }
                Text {
                    anchors.centerIn: parent
                    text: SidebarLooks.symbol("xmark")
                    font: SidebarLooks.symbolFont(11, true)
                    color: root.palette.benchInkFaint
                }
                MouseArea {
                    id: closeArea
                    anchors.fill: parent
                    hoverEnabled: true
                    onClicked: root.dashboard.showAIChat = false
                }
                ToolTip {
                    visible: closeArea.containsMouse
                    text: "Fermer"
                }
            }
        }
        AIContentView {
            width: parent.width
            height: parent.height - 34
            dashboard: root.dashboard
            isDark: root.isDark
        }
    }
}
