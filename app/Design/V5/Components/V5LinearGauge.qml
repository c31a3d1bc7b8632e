// A horizontal capsule track with a fill of the measured share and an optional threshold mark. `fraction` and
// `threshold` are NaN when absent: no fill means "not measured", never zero. Only a change of `fraction` animates,
// and only one the eye can see: a move of the fill's end under a point is drawn at once.
import QtQuick
import Orvanel

Item {
    id: root
    property real fraction: NaN
    property real threshold: NaN
    property color tint: root.V5Env.tokens.ink
    property string accessibilityLabel
    property string accessibilityValue
    property bool reduceMotion: V5Motion.reduce
    readonly property v5LinearGaugeLook look: V5MeasureLooks.linearGauge(root.width, root.height, root.fraction,
        root.threshold, Screen.devicePixelRatio, root.V5Env.v5IsDark, root.accessibilityValue)
    property real shownFraction: root.look.fillFraction

    implicitHeight: 8
    Accessible.role: Accessible.ProgressBar
    Accessible.name: root.accessibilityLabel
    Accessible.description: root.look.accessibleValue

    Behavior on shownFraction {
        id: fillMotion
        enabled: !root.reduceMotion
        NumberAnimation {
            duration: V5MeasureLooks.fillChangeMs(root.shownFraction, fillMotion.targetValue, root.width)
            easing.type: Easing.BezierSpline
            easing.bezierCurve: V5Motion.standard
        }
    }

    V5Shape {
        id: track
        width: root.width
        height: root.height
        capsule: true
        fill: root.look.trackColor
        Accessible.ignored: true
    }
    V5Shape {
        id: fill
        objectName: "fill"
        visible: root.look.hasFill
        // Under half a logical pixel the painted texture rounds to nothing and painting it fails, hidden or not;
        // such a sliver (a few pages of swap, the first frames of an animation) would not show anyway.
        width: root.width * root.shownFraction >= 0.5 ? root.width * root.shownFraction : 0
        height: root.height
        capsule: true
        fill: root.tint
        Accessible.ignored: true
    }
    Rectangle {
        id: mark
        objectName: "mark"
        visible: root.look.hasMark
        x: root.look.markX
        y: root.look.markY
        width: root.look.markWidth
        height: root.look.markHeight
        color: root.look.markColor
        Accessible.ignored: true
    }
}
