// A disc in the status tone with a hairline border and the status's knockout glyph; decoration for accessibility.
import QtQuick
import Orvanel

Rectangle {
    id: root
    required property int status
    required property real side
    readonly property v5ChipLook look: V5Looks.chip(root.status, root.side, root.V5Env.v5IsDark)

    implicitWidth: root.side
    implicitHeight: root.side
    radius: root.side / 2
    color: root.look.fill
    border.color: root.look.border
    border.width: V5Looks.hairline(Screen.devicePixelRatio)
    Accessible.ignored: true

    Text {
        anchors.centerIn: parent
        text: root.look.glyph
        font: root.look.glyphFont
        color: root.look.glyphColor
    }
}
