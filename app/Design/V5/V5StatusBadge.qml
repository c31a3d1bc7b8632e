// A capsule with an optional status chip and the caller's text in ink; announced as one element,
// "<status label> : <text>".
import QtQuick
import Orvanel

Rectangle {
    id: root
    required property int status
    required property string text
    property bool showsIcon: true
    readonly property v5StatusBadgeLook look: V5Looks.badge(root.status, root.text, root.V5Env.v5IsDark)

    implicitWidth: content.implicitWidth + 2 * root.look.paddingX
    implicitHeight: content.implicitHeight + 2 * root.look.paddingY
    width: root.implicitWidth
    height: root.implicitHeight
    radius: root.height / 2
    color: root.look.background
    border.color: root.look.border
    border.width: V5Looks.hairline(Screen.devicePixelRatio)
    Accessible.role: Accessible.StaticText
    Accessible.name: root.look.accessibleName

    Row {
        id: content
        anchors.centerIn: parent
        spacing: root.look.spacing

        V5StatusChip {
            anchors.verticalCenter: parent.verticalCenter
            visible: root.showsIcon
            status: root.status
            side: root.look.chip.side
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: root.text
            font: root.look.font
            color: root.look.textColor
            Accessible.ignored: true
        }
    }
}
