// The persona absolute bar: a sunken capsule across the width offered, the fraction's share filled in `color` from
// the leading edge, and 1-point marks at reference positions reaching 4 points above it. Shown with `animated`, the
// fill grows over 0.65 s; a later fraction is drawn at once. Reduce Motion, read when shown, fills it at once.
import QtQuick
import Orvanel

Item {
    id: root
    property real fraction: 0
    property color color: Lumeno.palette(root.isDark).amber
    property real barHeight: 6
    property list<real> marks
    property bool animated: true
    property bool isDark: false
    readonly property lumenoPalette palette: Lumeno.palette(root.isDark)
    property real drawnFraction: 0

    implicitWidth: 160
    implicitHeight: root.barHeight

    Component.onCompleted: {
        if (root.animated && !V5Motion.reduce) appear.start();
        else root.drawnFraction = 1;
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

    V5Shape {
        anchors.fill: parent
        capsule: true
        continuous: true
        fill: root.palette.sunken
    }
    V5Shape {
        objectName: "fill"
        width: root.width * LumenoGauges.clamp(root.fraction) * root.drawnFraction
        height: root.height
        visible: width > 0
        capsule: true
        continuous: true
        fill: root.color
    }
    Repeater {
        model: LumenoGauges.marks(root.marks, root.width, root.height)
        delegate: Rectangle {
            required property rect modelData
            objectName: "mark"
            x: modelData.x
            y: modelData.y
            width: modelData.width
            height: modelData.height
            color: Qt.rgba(root.palette.inkFaint.r, root.palette.inkFaint.g, root.palette.inkFaint.b, 0.4)
        }
    }
}
