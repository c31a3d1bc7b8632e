// A one-line progress sentence in the persona's voice, faint, with a light band sweeping through its letters from
// before its start to past its end every 1.6 s, while it is on screen. Reduce Motion, read when it is built and when
// it is shown, leaves the plain sentence.
import QtQuick
import Orvanel

Item {
    id: root
    required property string text
    property bool isDark: false
    property real phase: -1
    // Decided when built and at each appearance.
    property bool sweeps: !V5Motion.reduce

    implicitWidth: base.implicitWidth
    implicitHeight: base.implicitHeight

    function appear() {
        if (root.ScreenPresence.shown) root.sweeps = !V5Motion.reduce;
    }
    Connections {
        target: root.ScreenPresence
        function onShownChanged() { root.appear(); }
    }

    Text {
        id: base
        objectName: "sentence"
        text: root.text
        textFormat: Text.PlainText
        font: Lumeno.bricolage(Font.DemiBold, 13)
        color: Lumeno.palette(root.isDark).inkFaint
    }
    LumenoShimmerBand {
        objectName: "band"
        visible: root.sweeps
        anchors.fill: base
        text: root.text
        font: base.font
        color: Qt.rgba(Lumeno.palette(root.isDark).ink.r, Lumeno.palette(root.isDark).ink.g,
                       Lumeno.palette(root.isDark).ink.b, 0.85)
        phase: root.phase
    }
    NumberAnimation on phase {
        running: root.sweeps && root.ScreenPresence.shown
        from: -1
        to: 1
        duration: 1600
        loops: Animation.Infinite
    }
}
