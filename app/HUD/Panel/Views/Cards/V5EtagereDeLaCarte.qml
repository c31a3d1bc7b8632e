// The file card's shelf strip: with no file on the shelf, the caption beside the drop tile; otherwise the caption
// with the clear button, then the first five files and the drop tile.
import QtQuick
import QtQuick.Controls.Basic
import Orvanel

Item {
    id: root
    required property V5HudSurface surface
    readonly property var etagere: root.surface.etagere
    readonly property QtObject actions: root.surface.actions

    component Legende: Text {
        text: "FICHIERS"
        font.family: V5HudSurfaceLooks.police(11, Font.DemiBold).family
        font.pixelSize: 11
        font.weight: Font.DemiBold
        font.letterSpacing: 0.5
        color: V5HudLooks.faible
    }

    Row {
        objectName: "vide"
        visible: root.etagere.vide
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12
        Legende {
            anchors.verticalCenter: parent.verticalCenter
        }
        V5ZoneDeDepot {
            objectName: "zoneDeDepot"
            width: 96
            height: Math.max(0, root.height)
            vif: root.etagere.vif
        }
    }

    Column {
        objectName: "pleine"
        visible: !root.etagere.vide
        width: root.width
        height: root.height
        spacing: 10

        Item {
            width: parent.width
            height: Math.max(legende.implicitHeight, retirer.height)
            Legende {
                id: legende
                anchors.verticalCenter: parent.verticalCenter
            }
            V5BoutonAPrise {
                id: retirer
                objectName: "toutRetirer"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                visible: root.etagere.boutonRetirer
                dessin: 16
                mot: "Tout retirer de la carte"
                aide: root.surface.etiquetteToutRetirer
                onAction: if (root.actions) root.actions.action(root.surface.etiquetteToutRetirer)
                Item {
                    implicitWidth: 16
                    implicitHeight: 16
                    Text {
                        anchors.centerIn: parent
                        text: V5HudSurfaceLooks.symbole("xmark.circle")
                        font: V5HudSurfaceLooks.symboles(12)
                        color: V5HudLooks.faible
                        Accessible.ignored: true
                    }
                }
            }
        }
        Row {
            spacing: 12
            height: Math.max(0, parent.height - 10 - retirer.height)
            // Followed in place: a placement touches only the tiles that changed.
            V5EntreesDeLEtagere {
                id: tuiles
                fichiers: root.etagere.vide ? [] : root.etagere.tuiles
            }
            Repeater {
                model: tuiles
                delegate: V5FichierPoseVue {
                    objectName: "tuile-" + fichier.chemin
                    anchors.verticalCenter: parent.verticalCenter
                    // A new function at each placement, so pictures that arrived since are asked for again.
                    icone: {
                        root.etagere;
                        return (f, cote) => root.actions ? root.actions.iconeDuFichier(f, cote) : undefined;
                    }
                    surFichier: (f, geste) => { if (root.actions) root.actions.fichier(f, geste); }
                    revelable: root.actions ? root.actions.fichiersRevelables() : false
                }
            }
            V5ZoneDeDepot {
                objectName: "zoneDeDepot"
                width: 96
                height: parent.height
                vif: root.etagere.vif
            }
        }
    }
}
