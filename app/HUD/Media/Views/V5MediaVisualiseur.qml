// Level bars that swing while something plays, bottom-aligned in a 16-point frame, redrawn twelve times a second
// from the shared clock and only while `anime`; still, each bar stands at half its swing. Hidden from screen
// readers.
import QtQuick
import Orvanel

Item {
    id: root
    property bool anime: true
    property color teinte: V5HudLooks.forte
    property var hauteurs: []
    property OrvanelClockHandle horloge: null
    property real t: V5HudLooks.secondes(root.horloge)
    readonly property int barres: Array.isArray(root.hauteurs) ? root.hauteurs.length : 0

    implicitWidth: Math.max(0, root.barres * 2.5 + (root.barres - 1) * 2.5)
    implicitHeight: 16
    Accessible.ignored: true

    Row {
        anchors.bottom: parent.bottom
        height: 16
        spacing: 2.5

        Repeater {
            model: root.barres
            V5Shape {
                required property int index
                objectName: "barre" + index
                width: 2.5
                height: V5HudLooks.hauteurDeBarre(index, Number(root.hauteurs[index]), root.t, root.anime)
                y: 16 - height
                capsule: true
                fill: root.teinte
            }
        }
    }

    Timer {
        objectName: "cadence"
        interval: V5HudLooks.intervalleDImage
        repeat: true
        running: root.anime && root.visible
        onTriggered: root.t = V5HudLooks.secondes(root.horloge)
    }
}
