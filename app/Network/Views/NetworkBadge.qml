// A verdict badge: the text on its colour at 10 %, padded 6 and 2 with corners of 4; the verdict that judges
// nothing is its bare muted dash.
import QtQuick
import Orvanel

Rectangle {
    id: root
    required property networkBadgeLook look

    implicitWidth: label.implicitWidth + (root.look.bare ? 0 : 12)
    implicitHeight: label.implicitHeight + (root.look.bare ? 0 : 4)
    radius: root.look.bare ? 0 : 4
    color: root.look.background

    Text {
        id: label
        objectName: "badgeText"
        anchors.centerIn: parent
        text: root.look.text
        textFormat: Text.PlainText
        font: root.look.font
        color: root.look.color
    }
}
