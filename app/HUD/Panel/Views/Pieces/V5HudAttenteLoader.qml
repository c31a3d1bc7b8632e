// Three dots that pulse in turn while something is on its way, redrawn twelve times a second from the shared
// clock and only while `anime`; still, they rest at one opacity.
import QtQuick
import Orvanel

Item {
    id: root
    property bool anime: true
    property OrvanelClockHandle horloge: null
    property real t: V5HudLooks.secondes(root.horloge)

    implicitWidth: 3 * 5 + 2 * 4
    implicitHeight: 5
    Accessible.role: Accessible.Animation

    Row {
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4
        Accessible.ignored: true

        Repeater {
            model: 3
            Rectangle {
                required property int index
                width: 5
                height: 5
                radius: 2.5
                color: "white"
                opacity: V5HudLooks.opaciteDuPoint(index, root.t, root.anime)
                Accessible.ignored: true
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
