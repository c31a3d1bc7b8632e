// The settings page's switch: a 44 × 25 capsule, ochre when on and paperCool when off, pressed in and outlined in
// hairline, with an embossed paperWarm knob 2.5 inside either end. A click on the capsule asks for the other value
// through `toggled` (the owner writes it); the knob slides and the track's colour changes in 0.18 s ease-in-out
// after a click, at once after a change from elsewhere. An accessible button, never a Tab stop.
import QtQuick
import Orvanel

Item {
    id: root
    required property bool isOn
    property bool isDark: false
    property string accessibleName: ""
    readonly property lumenoPalette palette: Lumeno.palette(root.isDark)
    signal toggled(bool isOn)

    // True while a click's own write goes through.
    property bool clickMoves: false

    implicitWidth: 44
    implicitHeight: 25
    activeFocusOnTab: true
    containmentMask: track
    Accessible.role: Accessible.Button
    Accessible.name: root.accessibleName
    Accessible.checkable: true
    Accessible.checked: root.isOn
    Accessible.onPressAction: root.toggled(!root.isOn)

    V5Shape {
        id: track
        objectName: "track"
        width: 44
        height: 25
        capsule: true
        continuous: true
        fill: root.isOn ? root.palette.ochre : root.palette.paperCool
        stroke: root.palette.benchHairline
        strokeWidth: 1
        innerShadows: [{color: Qt.rgba(0, 0, 0, 0.25), radius: 1.5, x: 0, y: 1}]
        Behavior on fill {
            enabled: root.clickMoves && !V5Motion.reduce
            ColorAnimation { duration: 180; easing.type: Easing.BezierSpline; easing.bezierCurve: [0.42, 0, 0.58, 1, 1, 1] }
        }
    }
    Emboss {
        id: knob
        objectName: "knob"
        width: 20
        height: 20
        y: 2.5
        x: root.isOn ? 44 - 2.5 - 20 : 2.5
        radius: 10
        isDark: root.isDark
        Behavior on x {
            enabled: root.clickMoves && !V5Motion.reduce
            NumberAnimation { duration: 180; easing.type: Easing.BezierSpline; easing.bezierCurve: [0.42, 0, 0.58, 1, 1, 1] }
        }

        V5Shape {
            width: 20
            height: 20
            capsule: true
            fill: root.palette.paperWarm
            stroke: root.palette.benchHairline
            strokeWidth: 0.5
        }
    }
    TapHandler {
        onTapped: {
            // The owner's write, made in the handler, animates; the flag drops on the next turn.
            root.clickMoves = true;
            root.toggled(!root.isOn);
            Qt.callLater(() => root.clickMoves = false);
        }
    }
}
