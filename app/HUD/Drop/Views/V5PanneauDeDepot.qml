// The notch's drop zone: the "Déposer" header with the batch's context line, then the destination tiles in rows;
// the folded first row may end with the more-destinations tile.
import QtQuick
import Orvanel

Item {
    id: root
    required property real hauteurBarre
    // Rows of destination numbers, in order.
    required property var rangees
    required property string contexte
    required property bool aUneSuite
    required property int reste
    property var surLacher: function (action, urls, tuile) { return false; }
    property var surDevelopper: function () {}

    Accessible.role: Accessible.Grouping
    Accessible.name: "Destinations du dépôt"

    Column {
        x: 16
        width: Math.max(0, root.width - 32)
        spacing: 0

        Item {
            width: 1
            height: root.hauteurBarre
        }
        V5EnTeteDeModule {
            objectName: "enTete"
            width: parent.width
            glyphe: V5DepotLooks.glypheDepot
            titre: "Déposer"
            contexte: root.contexte
        }
        Item {
            width: 1
            height: 12
        }
        Item {
            id: grille
            objectName: "grille"
            readonly property real largeurTuile: V5DepotLooks.largeurDeTuile(width)
            width: parent.width
            height: V5DepotLooks.hauteurDeGrille(root.rangees.length)

            Column {
                spacing: 8
                Repeater {
                    model: root.rangees.length
                    delegate: Row {
                        id: rangee
                        required property int index
                        spacing: 8
                        height: 64
                        Repeater {
                            model: root.rangees[rangee.index]
                            delegate: V5TuileDeDepot {
                                required property int modelData
                                objectName: "tuile-" + modelData
                                action: modelData
                                largeur: grille.largeurTuile
                                surLacher: (urls, tuile) => root.surLacher(modelData, urls, tuile)
                            }
                        }
                        Loader {
                            active: rangee.index === 0 && root.aUneSuite
                            visible: active
                            sourceComponent: V5TuileDeveloppe {
                                objectName: "suite"
                                largeur: grille.largeurTuile
                                reste: root.reste
                                surSurvol: () => root.surDevelopper()
                            }
                        }
                    }
                }
            }
        }
    }
}
