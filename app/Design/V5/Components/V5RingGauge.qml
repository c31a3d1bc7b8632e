// A circular track with an arc of the measured share from twelve o'clock, clockwise. `fraction` is NaN when not
// measured: the empty track, never a zero arc. Only a change of `fraction` animates.
import QtQuick
import Orvanel

Item {
    id: root
    property real fraction: NaN
    property color tint: root.V5Env.tokens.ink
    required property real side
    required property real lineWidth
    property string accessibilityLabel
    property string accessibilityValue
    property bool reduceMotion: V5Motion.reduce
    readonly property v5RingGaugeLook look: V5MeasureLooks.ringGauge(root.fraction, root.V5Env.v5IsDark,
                                                                     root.accessibilityValue)

    implicitWidth: root.side
    implicitHeight: root.side
    Accessible.role: Accessible.ProgressBar
    Accessible.name: root.accessibilityLabel
    Accessible.description: root.look.accessibleValue

    V5RingArc {
        id: arc
        objectName: "arc"
        anchors.centerIn: parent
        width: root.side
        height: root.side
        lineWidth: root.lineWidth
        trackColor: root.look.trackColor
        tint: root.tint
        measured: root.look.isMeasured
        fraction: root.look.arcFraction
        Accessible.ignored: true

        Behavior on fraction {
            enabled: !root.reduceMotion
            NumberAnimation {
                duration: V5MeasureLooks.ringMs
                easing.type: Easing.BezierSpline
                easing.bezierCurve: V5Motion.entrance
            }
        }
    }
}
