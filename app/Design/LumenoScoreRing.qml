// The persona score ring: a 270° track open at the bottom, the score's share of it in `color`, and the number over
// its capitalised label. Shown with `animated`, the arc sweeps in over 0.65 s while the number counts up from 0;
// later scores move the arc and roll the digits over 0.25 s. Reduce Motion, read when the ring is shown or its
// score changes, puts the final state at once. Shown again after being hidden, the number counts up again. With
// `bandOnly` (a score that follows the machine's samples), a later score moves the arc and rolls the digits only
// when the colour (its band) changes with it; any other change is drawn at once.
import QtQuick
import Orvanel

Item {
    id: root
    property int value: 0
    property real size: 120
    property real stroke: 10
    property color color: Lumeno.palette(root.isDark).good
    property string label: ""
    property bool animated: true
    property bool isDark: false
    readonly property lumenoPalette palette: Lumeno.palette(root.isDark)

    property real appearedFraction: 0
    property int shown: 0
    // The score's end on the arc, moving over 0.25 s once the ring has appeared.
    property real valueEnd: LumenoGauges.scoreFillEnd(root.value, 1)
    property bool valueMoves: false
    property bool bandOnly: false
    property color shownColor
    property real movedFrom: 0
    property bool moving: false
    property real countSeconds: 0
    property int countTarget: 0
    readonly property bool counting: countUp.running

    implicitWidth: root.size
    implicitHeight: root.size

    function firstDraw() {
        if (root.animated && !V5Motion.reduce) {
            if (root.appearedFraction < 1) appear.restart();
            root.countTarget = root.value;
            root.shown = 0;
            root.countSeconds = 0;
            countUp.restart();
        } else {
            appear.stop();
            countUp.stop();
            root.appearedFraction = 1;
            root.shown = root.value;
        }
    }
    // Without motion the final state needs no appearance to wait for.
    Component.onCompleted: {
        root.shownColor = root.color;
        if (root.ScreenPresence.shown || !root.animated || V5Motion.reduce) root.firstDraw();
    }
    Connections {
        target: root.ScreenPresence
        function onShownChanged() { if (root.ScreenPresence.shown) root.firstDraw(); }
    }
    onValueChanged: {
        if (!countUp.running) root.shown = root.value;
        if (root.bandOnly) {
            if (!root.moving) root.movedFrom = root.valueEnd;
            root.moving = true;
            root.valueMoves = false;
            move.stop();
            root.valueEnd = LumenoGauges.scoreFillEnd(root.value, 1);
            Qt.callLater(root.settle);
            return;
        }
        root.valueMoves = !V5Motion.reduce;
        root.valueEnd = LumenoGauges.scoreFillEnd(root.value, 1);
    }
    onColorChanged: if (root.bandOnly) Qt.callLater(root.settle)
    function settle() {
        const moves = root.moving && !V5Motion.reduce && !Qt.colorEqual(root.color, root.shownColor);
        root.moving = false;
        root.shownColor = root.color;
        if (!moves || root.movedFrom === root.valueEnd) return;
        move.from = root.movedFrom;
        move.to = root.valueEnd;
        root.valueEnd = root.movedFrom;
        move.start();
    }
    NumberAnimation {
        id: move
        target: root
        property: "valueEnd"
        duration: LumenoGauges.changeDuration
        easing.type: Easing.BezierSpline
        easing.bezierCurve: LumenoControls.curve
    }
    onCountSecondsChanged: if (countUp.running) root.shown = LumenoGauges.countUp(root.countTarget, root.countSeconds)
    Behavior on valueEnd {
        enabled: root.valueMoves
        NumberAnimation { duration: LumenoGauges.changeDuration; easing.type: Easing.BezierSpline; easing.bezierCurve: LumenoControls.curve }
    }
    NumberAnimation {
        id: appear
        target: root
        property: "appearedFraction"
        from: 0
        to: 1
        duration: LumenoGauges.appearDuration
        easing.type: Easing.BezierSpline
        easing.bezierCurve: LumenoControls.curve
    }
    // On the animation clock: the count-up steps with every frame and ends at 0.65 s on the larger of the two.
    NumberAnimation {
        id: countUp
        target: root
        property: "countSeconds"
        from: 0
        to: LumenoGauges.appearDuration / 1000
        duration: LumenoGauges.appearDuration
        onFinished: root.shown = root.value === root.countTarget ? Math.max(root.shown, root.countTarget) : root.value
    }

    LumenoArc {
        anchors.centerIn: parent
        width: root.size
        height: root.size
        lineWidth: root.stroke
        color: root.palette.sunken
        startDegrees: 135
        trim: 0.75
    }
    LumenoArc {
        objectName: "fill"
        anchors.centerIn: parent
        width: root.size
        height: root.size
        lineWidth: root.stroke
        color: root.color
        startDegrees: 135
        trim: root.valueEnd * root.appearedFraction
    }
    Column {
        anchors.centerIn: parent
        spacing: 2
        LumenoRollingNumber {
            objectName: "number"
            anchors.horizontalCenter: parent.horizontalCenter
            text: String(root.shown)
            rolls: !root.counting
            bandOnly: root.bandOnly
            band: root.color
            duration: LumenoGauges.changeDuration
            font: Lumeno.spline(Font.Bold, root.size * 0.26)
            color: root.palette.ink
        }
        Text {
            objectName: "label"
            visible: root.label.length > 0
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.label.toUpperCase()
            textFormat: Text.PlainText
            font: Lumeno.bricolage(Font.Bold, root.size * 0.072, 2)
            color: root.palette.inkFaint
        }
    }
}
