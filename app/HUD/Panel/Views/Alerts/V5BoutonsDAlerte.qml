// A row of the alert card's text buttons, each handing its own label to the controller; the key label's button is
// the filled one. With `aDroite` the buttons sit at the trailing edge. An empty list leaves the top margin alone.
import QtQuick
import Orvanel

Item {
    id: root
    required property V5HudSurface surface
    property var etiquettes: []
    property string clef
    property bool aDroite: false
    property real margeHaute: 0
    readonly property var carte: root.surface.carteDAlerte

    implicitWidth: rangee.implicitWidth
    implicitHeight: root.margeHaute + (root.etiquettes.length > 0 ? rangee.implicitHeight : 0)

    Row {
        id: rangee
        objectName: "rangee"
        y: root.margeHaute
        x: root.aDroite ? Math.max(0, root.width - rangee.implicitWidth) : 0
        spacing: 8
        Repeater {
            model: root.etiquettes
            V5HudBouton {
                required property string modelData
                objectName: "bouton:" + modelData
                texte: modelData
                estClef: modelData === root.clef
                look: estClef ? root.carte.boutonClef : root.carte.bouton
                onAction: {
                    if (root.surface.actions)
                        root.surface.actions.action(modelData);
                }
            }
        }
    }
}
