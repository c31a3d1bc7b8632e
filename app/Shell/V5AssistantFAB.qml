// The floating button that opens the assistant while its panel is closed: the animated owl, still under Reduce
// Motion, rounded, with its shadow, grown slightly under the pointer.
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Orvanel

T.AbstractButton {
    id: root
    signal openRequested()
    readonly property var metrics: V5ShellLooks.metrics

    implicitWidth: root.metrics.fabSide
    implicitHeight: root.metrics.fabSide
    hoverEnabled: true
    focusPolicy: Qt.TabFocus
    scale: root.hovered && !V5Motion.reduce ? root.metrics.fabHoverScale : 1
    onClicked: root.openRequested()
    Accessible.role: Accessible.Button
    Accessible.name: V5ShellLooks.floatingButtonLabel
    ToolTip.visible: root.hovered
    ToolTip.text: V5ShellLooks.floatingButtonTooltip

    Behavior on scale {
        enabled: !V5Motion.reduce
        NumberAnimation {
            duration: V5Motion.pressDuration
            easing.type: Easing.BezierSpline
            easing.bezierCurve: V5Motion.standard
        }
    }

    background: Item {
        V5DropShadow {
            anchors.fill: parent
            anchors.margins: -extent
            radius: root.metrics.fabRadius
            blur: root.metrics.fabShadowBlur
            offsetY: root.metrics.fabShadowOffsetY
            color: root.V5Env.tokens.shadowColor
        }
        V5Shape {
            anchors.fill: parent
            radius: root.metrics.fabRadius
            fill: root.V5Env.tokens.raised
            stroke: root.V5Env.tokens.stroke
        }
    }
    contentItem: Item {
        AnimatedGIFView {
            id: owl
            objectName: "owl"
            anchors.centerIn: parent
            name: V5AssistantLooks.owlName(root.V5Env.v5IsDark)
            size: root.metrics.fabSide
            animates: !V5Motion.reduce
            cornerRadius: root.metrics.fabRadius
        }
    }
}
