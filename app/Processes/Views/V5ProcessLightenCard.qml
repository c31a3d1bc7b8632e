// The essential perspective's entry to the lighten flow: the card with its icon, title, line and full-width button.
import QtQuick
import QtQuick.Controls.Basic
import Orvanel

V5Card {
    id: root
    required property V5ProcessPage page

    objectName: "lightenCard"
    implicitHeight: stack.implicitHeight + 32
    radius: 22
    isElevated: true

    Column {
        id: stack
        x: 16
        y: 16
        width: root.width - 32
        spacing: 12

        Row {
            width: stack.width
            spacing: 12

            V5IconView {
                anchors.verticalCenter: parent.verticalCenter
                icon: V5ProcessLooks.searchIcon
                box: 34
                glyph: 19
                tint: V5ProcessLooks.accentText(root.V5Env.v5IsDark)
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                width: stack.width - 34 - 12
                spacing: 1

                Text {
                    width: parent.width
                    text: root.page.lightenCardTitle
                    font: V5ProcessLooks.headline
                    color: root.V5Env.tokens.ink
                    wrapMode: Text.Wrap
                }
                Text {
                    width: parent.width
                    text: root.page.lightenCardSubtitle
                    font: V5ProcessLooks.callout
                    color: root.V5Env.tokens.ink2
                    wrapMode: Text.Wrap
                }
            }
        }
        V5Button {
            objectName: "lightenCardButton"
            role: "primary"
            accent: V5ProcessLooks.accent
            isFullWidth: true
            text: root.page.lightenCardLabel
            enabled: root.page.lightenEnabled
            ToolTip.text: root.page.lightenHelp
            ToolTip.visible: hovered
            ToolTip.delay: 600
            Accessible.description: root.page.lightenHelp
            onClicked: root.page.startLighten()
        }
    }
}
