// The persona mini ring: a full track, the value's share of it from twelve o'clock in `color`, and the number with
// its faint suffix. Shown with `animated`, the arc sweeps from the top over 0.65 s; later values move the arc and
// roll the digits over 0.25 s. Reduce Motion, read when shown or changed, puts the final state at once.
import QtQuick
import Orvanel

Item {
    id: root
    property int value: 0
    property string suffix: "%"
    property color color: Lumeno.palette(root.isDark).good
    property real size: 44
    property real stroke: 4
    property bool animated: true
    property bool isDark: false
    readonly property lumenoPalette palette: Lumeno.palette(root.isDark)

    property real drawnFraction: 0
    property real valueTrim: LumenoGauges.clamp(root.value / 100)
    property bool valueMoves: false

    implicitWidth: root.size
    implicitHeight: root.size

    Component.onCompleted: {
        if (root.animated && !V5Motion.reduce) appear.start();
        else root.drawnFraction = 1;
    }
    onValueChanged: {
        root.valueMoves = !V5Motion.reduce;
        root.valueTrim = LumenoGauges.clamp(root.value / 100);
    }
    Behavior on valueTrim {
        enabled: root.valueMoves
        NumberAnimation { duration: LumenoGauges.changeDuration; easing.type: Easing.BezierSpline; easing.bezierCurve: LumenoControls.curve }
    }
    NumberAnimation {
        id: appear
        target: root
        property: "drawnFraction"
        from: 0
        to: 1
        duration: LumenoGauges.appearDuration
        easing.type: Easing.BezierSpline
        easing.bezierCurve: LumenoControls.curve
    }

    LumenoArc {
        anchors.centerIn: parent
        width: root.size
        height: root.size
        lineWidth: root.stroke
        color: root.palette.sunken
        trim: 1
    }
    LumenoArc {
        objectName: "fill"
        anchors.centerIn: parent
        width: root.size
        height: root.size
        lineWidth: root.stroke
        color: root.color
        startDegrees: -90
        trim: root.valueTrim * root.drawnFraction
    }
    Row {
        anchors.centerIn: parent
        LumenoRollingNumber {
            id: number
            objectName: "number"
            text: String(root.value)
            duration: LumenoGauges.changeDuration
            font: Lumeno.spline(Font.DemiBold, root.size * 0.22)
            color: root.palette.ink
        }
        Text {
            objectName: "suffix"
            anchors.baseline: number.baseline
            text: root.suffix
            textFormat: Text.PlainText
            font: Lumeno.spline(Font.DemiBold, root.size * 0.15)
            color: root.palette.inkFaint
        }
    }
}
