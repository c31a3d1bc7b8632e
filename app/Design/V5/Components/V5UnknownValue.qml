// The reason a value is not measured, alone: secondary ink, wrapped lines aligned to the trailing edge, and the
// same reason as the pointer's tooltip.
import QtQuick
import QtQuick.Controls.Basic
import Orvanel

Text {
    id: root
    required property string reason
    readonly property v5TextLook look: V5MeasureLooks.unknownValue(root.reason, root.V5Env.v5IsDark)

    text: root.reason
    font: root.look.font
    color: root.look.color
    wrapMode: Text.Wrap
    horizontalAlignment: Text.AlignRight
    Accessible.role: Accessible.StaticText
    Accessible.name: root.look.accessibleName
    ToolTip.visible: pointer.hovered
    ToolTip.text: root.reason

    HoverHandler {
        id: pointer
    }
}
