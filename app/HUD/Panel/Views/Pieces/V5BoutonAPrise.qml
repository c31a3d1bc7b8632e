// A small drawn control that keeps its drawn size in the layout while its hit target reaches at least 24 points
// on each side, overlapping its neighbours instead of pushing them away. `mot` is its accessible name and its tool
// tip, unless `aide` gives the tip a text of its own; `verticale` (NaN: none) sets the target's height.
import QtQuick
import Orvanel

Item {
    id: root
    required property real dessin
    property real verticale: NaN
    required property string mot
    property string aide: root.mot
    default property alias etiquette: dessinDuBouton.data
    readonly property real margeHorizontale: V5HudLooks.margeHorizontale(root.dessin)
    readonly property real margeVerticale: V5HudLooks.margeVerticale(root.dessin, root.verticale)
    readonly property alias appuye: cible.pressed
    // The pointer is over the hit target.
    readonly property alias survole: aideDuBouton.hovered
    signal action()

    implicitWidth: dessinDuBouton.childrenRect.width
    implicitHeight: dessinDuBouton.childrenRect.height
    Accessible.role: Accessible.Button
    Accessible.name: root.mot
    Accessible.focusable: true
    Accessible.onPressAction: root.action()

    Item {
        id: dessinDuBouton
        anchors.fill: parent
    }

    MouseArea {
        id: cible
        objectName: "cible"
        x: -root.margeHorizontale
        y: -root.margeVerticale
        width: root.width + 2 * root.margeHorizontale
        height: root.height + 2 * root.margeVerticale
        onClicked: root.action()
    }

    V5AideView {
        id: aideDuBouton
        objectName: "aide"
        texte: root.aide
        x: cible.x
        y: cible.y
        width: cible.width
        height: cible.height
    }
}
