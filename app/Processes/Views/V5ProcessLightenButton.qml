// The work bar's entry to the lighten flow: a secondary button at its ideal size with the search icon.
import QtQuick
import QtQuick.Controls.Basic
import Orvanel

V5Button {
    id: root
    required property V5ProcessPage page

    objectName: "lightenButton"
    role: "secondary"
    accent: V5ProcessLooks.amber
    text: root.page.lightenButtonLabel
    enabled: root.page.lightenEnabled
    implicitWidth: label.implicitWidth + root.leftPadding + root.rightPadding
    ToolTip.text: root.page.lightenHelp
    ToolTip.visible: root.hovered
    ToolTip.delay: 600
    Accessible.name: root.page.lightenButtonLabel
    Accessible.description: root.page.lightenHelp
    onClicked: root.page.startLighten()

    contentItem: Item {
        implicitWidth: label.implicitWidth
        implicitHeight: label.implicitHeight

        Row {
            id: label
            anchors.centerIn: parent
            spacing: 6

            V5IconView {
                anchors.verticalCenter: parent.verticalCenter
                icon: V5ProcessLooks.searchIcon
                box: 22
                glyph: 16
                tint: V5ProcessLooks.accentText(root.V5Env.v5IsDark)
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: root.text
                font: root.look.font
                color: root.look.labelColor
                Accessible.ignored: true
            }
        }
    }
}
