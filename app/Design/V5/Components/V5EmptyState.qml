// Fills an empty list or card: a centred icon, a title, an optional explanation no wider than its measure and an
// optional action. Empty `message` or `actionLabel` count as absent; the button needs both a caption and
// `hasAction`. A container whose children stay separately reachable.
import QtQuick
import Orvanel

Item {
    id: root
    required property int icon
    required property string title
    property string message
    property string actionLabel
    property bool hasAction: false
    readonly property v5EmptyStateLook look: V5MeasureLooks.emptyState(root.message, root.actionLabel, root.hasAction,
                                                                       root.V5Env.v5IsDark)
    signal actionRequested()

    implicitWidth: Math.max(iconView.width, titleText.implicitWidth, messageText.visible ? messageText.width : 0)
                   + 2 * root.look.padding
    implicitHeight: content.height + 2 * root.look.padding
    Accessible.role: Accessible.Grouping

    Column {
        id: content
        anchors.centerIn: parent
        width: Math.max(0, root.width - 2 * root.look.padding)
        spacing: root.look.spacing

        V5IconView {
            id: iconView
            anchors.horizontalCenter: parent.horizontalCenter
            icon: root.icon
            box: root.look.iconBox
            glyph: root.look.iconGlyph
            tint: root.look.iconTint
        }
        Text {
            id: titleText
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(titleText.implicitWidth, content.width)
            text: root.title
            textFormat: Text.PlainText  // titles and messages may quote what a user typed or a file's name
            font: root.look.titleFont
            color: root.look.titleColor
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
        }
        Text {
            id: messageText
            objectName: "messageText"
            visible: root.look.showsMessage
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(messageText.implicitWidth, root.look.messageMaxWidth, content.width)
            text: root.message
            textFormat: Text.PlainText
            font: root.look.messageFont
            color: root.look.messageColor
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            lineHeightMode: Text.FixedHeight
            lineHeight: root.look.messageLineHeight
        }
        Item {
            id: buttonSlot
            objectName: "buttonSlot"
            visible: root.look.showsButton
            anchors.horizontalCenter: parent.horizontalCenter
            width: button.width
            height: button.height + root.look.buttonGap

            V5Button {
                id: button
                objectName: "button"
                y: root.look.buttonGap
                role: "secondary"
                text: root.actionLabel
                onClicked: root.actionRequested()
            }
        }
    }
}
