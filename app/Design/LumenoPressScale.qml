// The press of the persona buttons and chips: the button shrinks to 0.96 about its centre while pressed, over
// 0.12 s on the family's curve. Reduce Motion is read at each press and release, never bound: when on, the scale
// stays 1.
import QtQuick
import QtQuick.Templates as T
import Orvanel

QtObject {
    id: press
    required property T.AbstractButton target

    readonly property NumberAnimation animation: NumberAnimation {
        target: press.target
        property: "scale"
        duration: LumenoControls.pressDuration
        easing.type: Easing.BezierSpline
        easing.bezierCurve: LumenoControls.curve
    }
    readonly property Connections follows: Connections {
        target: press.target
        function onPressedChanged() {
            press.animation.stop();
            const to = press.target.pressed && !V5Motion.reduce ? LumenoControls.pressedScale : 1;
            if (V5Motion.reduce) {
                press.target.scale = to;
                return;
            }
            press.animation.from = press.target.scale;
            press.animation.to = to;
            press.animation.start();
        }
    }
}
