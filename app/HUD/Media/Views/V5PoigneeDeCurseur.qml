// The progress bar's knob: a white disc with a soft black shadow just below it. Hidden from screen readers.
import QtQuick
import Orvanel

Item {
    id: root
    property real cote: 11

    width: root.cote
    height: root.cote
    Accessible.ignored: true

    V5DropShadow {
        anchors.fill: parent
        anchors.margins: -extent
        capsule: true
        blur: 1.5
        offsetX: 0
        offsetY: 0.5
        color: V5MediaLooks.ombreDeLaPoignee
    }
    V5Shape {
        anchors.fill: parent
        capsule: true
        fill: "white"
    }
}
