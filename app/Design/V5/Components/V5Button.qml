// A push button in one of the four roles; the whole rounded rectangle is the hit area, hovering changes nothing.
// Callers give `text`, or replace contentItem for a label of their own (which keeps its own font).
import QtQuick
import QtQuick.Templates as T
import Orvanel

T.Button {
    id: root
    property string role: "primary"
    property v5Tone accent: V5ControlLooks.defaultAccent
    property bool isFullWidth: false
    readonly property v5ButtonLook look: V5ControlLooks.button(root.role, root.accent, root.down, root.enabled,
                                                               V5Motion.reduce, root.V5Env.v5IsDark,
                                                               Screen.devicePixelRatio)

    implicitWidth: root.implicitContentWidth + root.leftPadding + root.rightPadding
    implicitHeight: Math.max(root.look.minimumHeight, root.implicitContentHeight + root.topPadding + root.bottomPadding)
    width: root.isFullWidth && root.parent ? root.parent.width : root.implicitWidth
    leftPadding: root.look.paddingX
    rightPadding: root.look.paddingX
    topPadding: 0
    bottomPadding: 0
    hoverEnabled: false
    opacity: root.look.opacity
    scale: root.look.scale

    Behavior on scale {
        enabled: !V5Motion.reduce
        NumberAnimation {
            duration: V5Motion.pressDuration
            easing.type: Easing.BezierSpline
            easing.bezierCurve: V5Motion.standard
        }
    }

    contentItem: Text {
        text: root.text
        font: root.look.font
        color: root.look.labelColor
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        Accessible.ignored: true
    }

    background: V5Shape {
        radius: root.look.radius
        fill: root.look.fill
        stroke: root.look.stroke
        strokeWidth: root.look.strokeWidth

        Behavior on fill {
            enabled: !V5Motion.reduce
            ColorAnimation {
                duration: V5Motion.pressDuration
                easing.type: Easing.BezierSpline
                easing.bezierCurve: V5Motion.standard
            }
        }
    }
}
