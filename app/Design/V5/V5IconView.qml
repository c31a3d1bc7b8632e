// A catalogue icon: its glyph centred in a square box (not clipped), tinted; announced only when labelled.
import QtQuick
import Orvanel

Item {
    id: root
    required property int icon
    required property real box
    required property real glyph
    property color tint: root.V5Env.tokens.ink
    property string accessibilityLabel
    readonly property v5IconLook look: V5Looks.icon(root.icon, root.glyph, root.accessibilityLabel)

    implicitWidth: root.box
    implicitHeight: root.box
    Accessible.role: Accessible.Graphic
    Accessible.name: root.look.accessibleName
    Accessible.ignored: !root.look.isAccessible

    Text {
        anchors.centerIn: parent
        text: root.look.glyph
        font: root.look.font
        color: root.tint
        Accessible.ignored: true
    }
}
