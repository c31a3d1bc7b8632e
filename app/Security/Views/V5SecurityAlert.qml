// The outcome of a gesture, told in a small modal box: its title, its message and its buttons, the last one the
// default. It never closes itself: every answer, Escape included, goes to the page, which clears what it showed.
import QtQuick
import QtQuick.Templates as T
import Orvanel

T.Popup {
    id: root
    required property var alert  // {kind, title, message, buttons [{action, label, role}]}
    signal answered(string answer)

    modal: true
    focus: true
    closePolicy: T.Popup.NoAutoClose
    x: root.parent ? (root.parent.width - root.width) / 2 : 0
    y: root.parent ? (root.parent.height - root.height) / 2 : 0
    width: V5SecurityLooks.sizes.alertWidth
    padding: V5SecurityLooks.sizes.sheetPadding
    implicitHeight: root.contentItem.implicitHeight + root.topPadding + root.bottomPadding
    onOpened: root.contentItem.forceActiveFocus()

    // The shade is in the colour: the popup sets its overlay's opacity itself, which would black out the window.
    T.Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, V5SecurityLooks.sizes.scrimOpacity)
    }

    background: Rectangle {
        color: root.V5Env.tokens.surface
        border.color: root.V5Env.tokens.stroke
        border.width: V5Looks.hairline(Screen.devicePixelRatio)
    }

    contentItem: Column {
        id: column
        spacing: V5SecurityLooks.sizes.sheetSpacing
        focus: true
        Accessible.role: Accessible.AlertMessage
        Accessible.name: root.alert.title
        Keys.onEscapePressed: root.answered("dismissed")
        Keys.onReturnPressed: root.answered(root.alert.buttons[root.alert.buttons.length - 1].action)

        Text {
            width: column.width
            text: root.alert.title
            font: V5SecurityLooks.headline
            color: root.V5Env.tokens.ink
            wrapMode: Text.Wrap
        }
        Text {
            width: column.width
            text: root.alert.message
            font: V5SecurityLooks.callout
            color: root.V5Env.tokens.ink2
            wrapMode: Text.Wrap
        }
        Row {
            anchors.right: parent.right
            spacing: V5SecurityLooks.sizes.buttonSpacing

            Repeater {
                model: root.alert.buttons

                V5Button {
                    required property var modelData
                    objectName: "alertButton-" + modelData.action
                    text: modelData.label
                    role: modelData.role
                    accent: V5SecurityLooks.amber
                    onClicked: root.answered(modelData.action)
                }
            }
        }
    }
}
