// The alert card's dial: the monitor's three-quarter gauge, its value arc in the alert's tint with its glow when a
// vital matches, and the severity glyph in the middle. Hidden from accessibility: the cause says it all.
import QtQuick
import Orvanel

Item {
    id: root
    property real arc: -1  // share of the circle, 0…0.75; below 0, the track alone
    property color teinte: "white"
    property int glyphe: 0

    width: 66
    height: 66
    Accessible.ignored: true

    V5ArcDuMoniteur {
        objectName: "arcDAlerte"
        anchors.fill: parent
        anchors.margins: -debord
        arc: root.arc
        couleur: root.teinte
    }
    V5IconView {
        objectName: "glyphe"
        anchors.centerIn: parent
        icon: root.glyphe
        box: 22
        glyph: 20
        tint: root.teinte
    }
}
