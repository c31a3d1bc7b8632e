// A pulsing 8-point dot with an optional label: the dot fades to 30 % over 1.2 s and back while its window is on
// screen, the active one and its user there (ScreenPresence.active), as every decorative loop; the label stays
// steady. Reduce Motion is read when the dot appears: on, it stays still until it is shown anew.
import QtQuick
import Orvanel

Row {
    id: root
    property string label: ""
    property color color: Lumeno.palette(root.isDark).good
    property bool isDark: false
    // Decided at each appearance.
    property bool pulses: false

    spacing: 7

    function appear() {
        if (root.ScreenPresence.shown) root.pulses = !V5Motion.reduce;
    }
    Component.onCompleted: root.appear()
    Connections {
        target: root.ScreenPresence
        function onShownChanged() { root.appear(); }
    }

    Rectangle {
        id: dot
        objectName: "dot"
        anchors.verticalCenter: parent.verticalCenter
        width: 8
        height: 8
        radius: 4
        color: root.color
        opacity: 1
        SequentialAnimation on opacity {
            running: root.pulses && root.ScreenPresence.active
            loops: Animation.Infinite
            alwaysRunToEnd: false
            NumberAnimation { from: 1; to: 0.3; duration: 1200; easing.type: Easing.InOutQuad }
            NumberAnimation { from: 0.3; to: 1; duration: 1200; easing.type: Easing.InOutQuad }
            onRunningChanged: if (!running) dot.opacity = 1
        }
    }
    Text {
        objectName: "label"
        visible: root.label.length > 0
        anchors.verticalCenter: parent.verticalCenter
        text: root.label
        textFormat: Text.PlainText
        font: Lumeno.bricolage(Font.Bold, 10.5, 1.2)
        color: root.color
    }
}
