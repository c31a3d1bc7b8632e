// The persona tick gauge: `ticks` radial ticks on the 270° arc, the fraction's share of them lit in `color`, with
// an optional centre text. Shown with `animated`, the lit count grows over 0.65 s, lighting each count in turn;
// a later fraction is drawn at once. Reduce Motion, read when shown, lights the final count at once.
import QtQuick
import Orvanel

Item {
    id: root
    property real fraction: 0
    property int ticks: 36
    property real size: 120
    property color color: Lumeno.palette(root.isDark).good
    property string centerText: ""
    property bool animated: true
    property bool isDark: false
    readonly property lumenoPalette palette: Lumeno.palette(root.isDark)
    property real progress: 0

    implicitWidth: root.size
    implicitHeight: root.size

    Component.onCompleted: {
        if (root.animated && !V5Motion.reduce) appear.start();
        else root.progress = 1;
    }
    NumberAnimation {
        id: appear
        target: root
        property: "progress"
        from: 0
        to: 1
        duration: LumenoGauges.appearDuration
        easing.type: Easing.BezierSpline
        easing.bezierCurve: LumenoControls.curve
    }

    LumenoTicks {
        objectName: "tickMarks"
        anchors.centerIn: parent
        width: root.size
        height: root.size
        ticks: Math.max(0, root.ticks)
        lit: LumenoGauges.litTicks(root.fraction, root.progress, root.ticks)
        color: root.color
        trackColor: root.palette.sunken
    }
    Text {
        objectName: "centre"
        visible: root.centerText.length > 0
        anchors.centerIn: parent
        text: root.centerText
        textFormat: Text.PlainText
        font: Lumeno.spline(Font.DemiBold, root.size * 0.19)
        color: root.palette.ink
    }
}
