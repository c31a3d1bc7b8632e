// A plain disc in the status tone with a strong hairline border; announced only when labelled.
import QtQuick
import Orvanel

Rectangle {
    id: root
    required property int status
    required property real side
    property string accessibilityLabel
    readonly property v5ChipLook look: V5Looks.dot(root.status, root.side, root.V5Env.v5IsDark, root.accessibilityLabel)

    implicitWidth: root.side
    implicitHeight: root.side
    radius: root.side / 2
    color: root.look.fill
    border.color: root.look.border
    border.width: V5Looks.hairline(Screen.devicePixelRatio)
    Accessible.role: Accessible.Graphic
    Accessible.name: root.look.accessibilityLabel
    Accessible.ignored: !root.look.isAccessible
}
