// A raised rounded surface: fill (raised while an interactive card is hovered), the page accent's glow, the
// content, a hairline, and the elevation shadow when elevated. Its content starts a new nesting (level 0).
// Hovering only changes it when it is interactive; clicks go through to the content.
import QtQuick
import Orvanel

Item {
    id: root
    property real radius: 16
    property color background: root.V5Env.tokens.surface
    property bool isInteractive: false
    property bool isElevated: false
    readonly property bool isHovering: root.isInteractive && hover.hovered
    readonly property v5ContainerLook look: V5ContainerLooks.card(root.background, root.isInteractive, root.isElevated,
        root.isHovering, V5Motion.reduce, root.V5Env.v5IsDark, root.V5Env.hasV5DomainTone, root.V5Env.v5DomainTone)
    default property alias content: contentArea.data

    V5Env.container: V5Env.Card
    implicitWidth: contentArea.childrenRect.width
    implicitHeight: contentArea.childrenRect.height
    scale: root.look.scale

    Behavior on scale {
        enabled: !V5Motion.reduce
        NumberAnimation {
            duration: V5Motion.pressDuration
            easing.type: Easing.BezierSpline
            easing.bezierCurve: V5Motion.standard
        }
    }

    V5DropShadow {
        anchors.fill: parent
        anchors.margins: -extent
        visible: root.look.hasShadow
        radius: root.radius
        blur: root.look.shadowBlur
        offsetX: root.look.shadowX
        offsetY: root.look.shadowY
        color: root.look.shadowColor
    }
    V5Shape {
        id: backgroundShape
        anchors.fill: parent
        radius: root.radius
        fill: root.look.fill
        gradientStops: root.look.gradientStops
        gradientStart: root.look.gradientStart
        gradientEnd: root.look.gradientEnd

        Behavior on fill {
            enabled: !V5Motion.reduce
            ColorAnimation {
                duration: V5Motion.pressDuration
                easing.type: Easing.BezierSpline
                easing.bezierCurve: V5Motion.standard
            }
        }
    }
    Item {
        id: contentArea
        anchors.fill: parent
    }
    V5Shape {
        anchors.fill: parent
        radius: root.radius
        stroke: root.look.stroke
    }
    HoverHandler {
        id: hover
        enabled: root.isInteractive
    }
}
