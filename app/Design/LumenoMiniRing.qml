// The persona mini ring: a full track, the value's share of it from twelve o'clock in `color`, and the number with
// its faint suffix. Shown with `animated`, the arc sweeps from the top over 0.65 s; later values move the arc and
// roll the digits over 0.25 s; with `bandOnly` (a value that follows the machine's samples), only when the colour
// (its band) changes with it, any other change drawn at once. Reduce Motion, read when shown or changed, puts the
// final state at once.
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
    property bool bandOnly: false
    property color shownColor
    property real movedFrom: 0
    property bool moving: false

    implicitWidth: root.size
    implicitHeight: root.size

    Component.onCompleted: {
        root.shownColor = root.color;
        if (root.animated && !V5Motion.reduce) appear.start();
        else root.drawnFraction = 1;
    }
    onValueChanged: {
        if (root.bandOnly) {
            if (!root.moving) root.movedFrom = root.valueTrim;
            root.moving = true;
            root.valueMoves = false;
            move.stop();
            root.valueTrim = LumenoGauges.clamp(root.value / 100);
            Qt.callLater(root.settle);
            return;
        }
        root.valueMoves = !V5Motion.reduce;
        root.valueTrim = LumenoGauges.clamp(root.value / 100);
    }
    onColorChanged: if (root.bandOnly) Qt.callLater(root.settle)
    function settle() {
        const moves = root.moving && !V5Motion.reduce && !Qt.colorEqual(root.color, root.shownColor);
        root.moving = false;
        root.shownColor = root.color;
        if (!moves || root.movedFrom === root.valueTrim) return;
        move.from = root.movedFrom;
        move.to = root.valueTrim;
        root.valueTrim = root.movedFrom;
        move.start();
    }
    NumberAnimation {
        id: move
        target: root
        property: "valueTrim"
        duration: LumenoGauges.changeDuration
        easing.type: Easing.BezierSpline
        easing.bezierCurve: LumenoControls.curve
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
            bandOnly: root.bandOnly
            band: root.color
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
