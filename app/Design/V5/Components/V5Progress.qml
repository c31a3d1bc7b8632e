// A bar with a known fraction, announced as a percentage, or a moving indeterminate bar when `fraction` is NaN
// (absent, or not a finite number).
import QtQuick
import Orvanel

Item {
    id: root
    property real fraction: NaN
    property color tint: root.V5Env.tokens.ink
    required property string accessibilityLabel
    property bool reduceMotion: V5Motion.reduce
    readonly property v5ProgressLook look: V5MeasureLooks.progress(root.fraction, root.V5Env.v5IsDark)

    implicitHeight: root.look.height
    Accessible.role: Accessible.ProgressBar
    Accessible.name: root.accessibilityLabel
    Accessible.description: root.look.accessibleValue

    V5LinearGauge {
        id: gauge
        visible: root.look.isDeterminate
        width: root.width
        height: root.height
        fraction: root.look.fraction
        tint: root.tint
        reduceMotion: root.reduceMotion
        Accessible.ignored: true
    }
    V5Shape {
        id: indeterminate
        objectName: "indeterminate"
        visible: !root.look.isDeterminate
        width: root.width
        height: root.height
        capsule: true
        fill: root.look.trackColor
        clip: true
        Accessible.ignored: true

        V5Shape {
            id: runner
            objectName: "runner"
            width: indeterminate.width / 3
            height: indeterminate.height
            capsule: true
            fill: root.tint

            NumberAnimation on x {
                running: indeterminate.ScreenPresence.shown
                loops: Animation.Infinite
                from: -runner.width
                to: indeterminate.width
                duration: 1200
            }
        }
    }
}
