// The drawn owl: its silhouette in `hull`, amber eyes that the mood opens or half-closes, and, when `blinks` is on,
// motion is not reduced and the owl is on screen in the active window, a blink every 6.32 s (the first 6 s after
// it is shown), a few times: a window left alone then rests (ScreenPresence.active). Coming back to the window
// starts a new series. The rhythm comes from a blink timer on the views' clock; each blink is one short animation,
// driven as the window's animations are. (A long pause animation would run on a timer of its own, out of reach of
// the window's animation driver.)
import QtQuick
import Orvanel

Item {
    id: root
    required property real size
    property string mood: "normal"  // "normal", "calm" or "wide"
    required property color hull
    property bool blinks: true
    property bool isDark: false
    // How open the eyes are: 1 open, 0.12 at the bottom of a blink.
    property real lid: 1
    readonly property bool isBlinking: rhythm.running

    implicitWidth: root.size
    implicitHeight: root.size * 315 / 352
    width: root.implicitWidth
    height: root.implicitHeight
    Accessible.ignored: true

    // A new mood opens the eyes at once; the blink rhythm starts over.
    onMoodChanged: {
        blink.stop();
        rhythm.restart();
        root.lid = 1;
    }

    LumenoOwlDrawing {
        objectName: "owlDrawing"
        anchors.fill: parent
        hull: root.hull
        iris: Lumeno.palette(root.isDark).amber
        eyeScale: root.lid * Lumeno.owlEyeScale(root.mood)
    }

    LumenoBlinkTimer {
        id: rhythm
        running: root.blinks && !V5Motion.reduce && root.ScreenPresence.active
        onBlink: blink.restart()
        onRunningChanged: if (!running) {
            blink.stop();
            root.lid = 1;
        }
    }

    // Closing 90 ms, closed 110 ms (held by an animation, so the driver keeps the time), opening 120 ms.
    SequentialAnimation {
        id: blink
        NumberAnimation {
            target: root; property: "lid"; to: 0.12; duration: 90
            easing.type: Easing.BezierSpline; easing.bezierCurve: LumenoControls.curve
        }
        NumberAnimation { target: root; property: "lid"; from: 0.12; to: 0.12; duration: 110 }
        NumberAnimation {
            target: root; property: "lid"; to: 1; duration: 120
            easing.type: Easing.BezierSpline; easing.bezierCurve: LumenoControls.curve
        }
    }
}
