// The persona family's waiting indicator: the animated mascot inside a hairline three-quarter track with an amber
// arc that turns once every 1.5 s while shown, and the caption under it (also its accessible name). Under Reduce
// Motion, read when it appears, the amber arc lies still over the whole track and the mascot is still.
import QtQuick
import Orvanel

Column {
    id: root
    required property string label
    property real size: 148
    property bool isDark: false
    readonly property lumenoPalette palette: Lumeno.palette(root.isDark)
    // Decided at each appearance.
    property bool still: V5Motion.reduce

    spacing: 20
    Accessible.role: Accessible.Indicator
    Accessible.name: root.label

    function appear() {
        if (root.ScreenPresence.shown) root.still = V5Motion.reduce;
    }
    Component.onCompleted: root.appear()
    Connections {
        target: root.ScreenPresence
        function onShownChanged() { root.appear(); }
    }

    Item {
        objectName: "rings"
        anchors.horizontalCenter: parent.horizontalCenter
        width: root.size
        height: root.size

        LumenoArc {
            anchors.fill: parent
            lineWidth: 3
            color: root.palette.hairline
            startDegrees: 135
            trim: 0.75
        }
        LumenoArc {
            id: arc
            objectName: "arc"
            anchors.fill: parent
            lineWidth: 3
            color: root.palette.amber
            startDegrees: 135
            trim: root.still ? 0.75 : 0.18
            RotationAnimation on rotation {
                running: !root.still && root.ScreenPresence.shown
                from: 0
                to: 360
                duration: 1500
                loops: Animation.Infinite
                onRunningChanged: if (!running) arc.rotation = 0
            }
        }
        AnimatedGIFView {
            objectName: "mascot"
            anchors.centerIn: parent
            name: Lumeno.mascot(root.isDark, 128)
            size: Lumeno.waitingMascotSide(root.size)
            animates: !root.still
        }
    }
    Text {
        objectName: "caption"
        anchors.horizontalCenter: parent.horizontalCenter
        text: root.label
        textFormat: Text.PlainText
        font: Lumeno.bricolage(Font.DemiBold, 13)
        color: root.palette.inkSoft
        Accessible.ignored: true
    }
}
