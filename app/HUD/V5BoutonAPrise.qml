// A small drawn control that keeps its drawn size in the layout while its hit target is at least `cible` on each
// side: the target reaches outward over the neighbours instead of pushing them away. `mot` is its tool tip and its
// accessible name; the label is what the item holds.
import QtQuick
import Orvanel

Item {
    id: root
    readonly property real cible: 24
    // The drawn side of the label.
    required property real dessin
    // The wanted height of the target; without it the target is inset as much vertically as horizontally.
    property var verticale: undefined
    required property string mot
    default property alias etiquette: label.data
    readonly property real insetH: Math.max((root.cible - root.dessin) / 2, 0)
    readonly property real insetV: root.verticale === undefined || root.verticale === null
                                   ? root.insetH : Math.max((root.verticale - root.dessin) / 2, 0)
    readonly property bool hovered: zone.containsMouse
    signal action()

    implicitWidth: root.dessin
    implicitHeight: root.dessin
    Accessible.role: Accessible.Button
    Accessible.name: root.mot
    Accessible.focusable: true
    Accessible.onPressAction: root.action()

    Item {
        id: label
        anchors.fill: parent
    }
    MouseArea {
        id: zone
        objectName: "cible"
        x: -root.insetH
        y: -root.insetV
        width: root.width + 2 * root.insetH
        height: root.height + 2 * root.insetV
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: root.action()

        V5AideView {
            anchors.fill: parent
            texte: root.mot
        }
    }
}
