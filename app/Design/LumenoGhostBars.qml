// The persona ghost bars: one slot per value, a full-height ghost in the sunken colour and the value's bar over it.
// Shown with `animated`, the value bars rise from the baseline over 0.4 s; later values are drawn at once. Reduce
// Motion, read when shown, stands them at once.
import QtQuick
import Orvanel

Item {
    id: root
    property list<real> values
    property color color: Lumeno.palette(root.isDark).amber
    property bool animated: true
    property bool isDark: false
    readonly property lumenoPalette palette: Lumeno.palette(root.isDark)
    property real growth: 0.001

    implicitWidth: 120
    implicitHeight: 32

    Component.onCompleted: {
        if (root.animated && !V5Motion.reduce) appear.start();
        else root.growth = 1;
    }
    NumberAnimation {
        id: appear
        target: root
        property: "growth"
        from: 0.001
        to: 1
        duration: LumenoGauges.barsAppearDuration
        easing.type: Easing.BezierSpline
        easing.bezierCurve: LumenoControls.curve
    }

    LumenoBars {
        objectName: "ghosts"
        anchors.fill: parent
        values: root.values
        color: root.palette.sunken
        full: true
    }
    LumenoBars {
        objectName: "bars"
        anchors.fill: parent
        values: root.values
        color: root.color
        transform: Scale { origin.y: root.height; yScale: root.growth }
    }
}
