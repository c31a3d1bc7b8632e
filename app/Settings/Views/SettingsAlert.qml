// The settings page's alert in the workbench look: a title, a message and its buttons, a destructive one written
// in signalHot. Every way out goes to `answered`: a button with its action, Escape and Return with "cancel", so no
// key alone confirms what cannot be undone. The page clears what it showed, which closes the alert.
import QtQuick
import QtQuick.Templates as T
import Orvanel

T.Popup {
    id: root
    required property string title
    required property string message
    required property var buttons  // [{action, label, destructive}]
    property bool isDark: false
    readonly property lumenoPalette palette: Lumeno.palette(root.isDark)
    signal answered(string action)
    // Opened and closed by the page's state; a popup closing itself would break a binding on `visible`.
    property bool shown: false
    onShownChanged: root.shown ? root.open() : root.close()
    Component.onCompleted: if (root.shown) root.open()

    modal: true
    focus: true
    closePolicy: T.Popup.NoAutoClose
    parent: T.Overlay.overlay
    x: root.parent ? Math.round((root.parent.width - root.width) / 2) : 0
    y: root.parent ? Math.round((root.parent.height - root.height) / 2) : 0
    width: 340
    padding: 20
    implicitHeight: column.implicitHeight + root.topPadding + root.bottomPadding
    onOpened: column.forceActiveFocus()

    T.Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, 0.25)
    }
    background: Item {
        V5Shape {
            anchors.fill: parent
            radius: 12
            continuous: true
            fill: root.palette.paperWarm
            stroke: root.palette.benchHairline
            strokeWidth: 1
        }
    }
    contentItem: Column {
        id: column
        spacing: 10
        focus: true
        Accessible.role: Accessible.AlertMessage
        Accessible.name: root.title
        Keys.onEscapePressed: root.answered("cancel")
        Keys.onReturnPressed: root.answered("cancel")

        Text {
            objectName: "alertTitle"
            width: column.width
            text: root.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Lumeno.archivo(Font.Bold, 15)
            color: root.palette.benchInk
        }
        Text {
            objectName: "alertMessage"
            width: column.width
            text: root.message
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Lumeno.archivo(Font.Normal, 12.5)
            color: root.palette.benchInkSoft
        }
        Item {
            width: column.width
            height: 6
        }
        Row {
            anchors.right: parent.right
            spacing: 8

            Repeater {
                model: root.buttons

                VezudaButtonStyle {
                    id: alertButton
                    required property var modelData
                    objectName: "alertButton-" + alertButton.modelData.action
                    text: alertButton.modelData.label
                    isDark: root.isDark
                    focusPolicy: Qt.TabFocus
                    contentItem: Text {
                        text: alertButton.text
                        textFormat: Text.PlainText
                        font: alertButton.font
                        color: alertButton.modelData.destructive === true ? root.palette.signalHot : root.palette.benchInk
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                    }
                    onClicked: root.answered(alertButton.modelData.action)
                }
            }
        }
    }
}
