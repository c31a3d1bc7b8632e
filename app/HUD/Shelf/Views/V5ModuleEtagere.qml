// The shelf module: empty, only the drop zone; otherwise the count and total size beside two rows of five entries
// and the drop zone under them. It keeps nothing: the entries, the size and every gesture belong to the caller.
import QtQuick
import QtQuick.Layouts
import Orvanel

Item {
    id: root
    required property var fichiers  // [{chemin, poseLe}], newest first
    required property bool depotEnCours
    required property var icone  // function (fichier, cote) → image
    required property var surFichier  // function (fichier, geste)
    required property bool revelable  // a file manager can show an entry
    required property real poidsTotal  // bytes
    readonly property string ligneDePoids: V5EtagereLooks.ligneDePoids(root.poidsTotal)

    V5ZoneDeDepot {
        objectName: "zoneSeule"
        visible: root.fichiers.length === 0
        anchors.fill: parent
        vif: root.depotEnCours
    }

    RowLayout {
        visible: root.fichiers.length > 0
        anchors.fill: parent
        spacing: 16

        V5FondDeTuile {
            objectName: "colonneDeLEssentiel"
            etirable: true
            Layout.fillWidth: false
            Layout.preferredWidth: 248
            Layout.alignment: Qt.AlignTop

            ColumnLayout {
                spacing: 8
                Layout.fillWidth: true
                Layout.fillHeight: true

                V5Tuile.EnTete {
                    glyphe: V5EtagereLooks.glypheDEnTete
                    titre: "Gardé sous la main"
                }
                V5Tuile.Heros {
                    objectName: "nombre"
                    valeur: String(root.fichiers.length)
                    unite: V5EtagereLooks.unite(root.fichiers.length)
                    teinte: V5HudLooks.donnee
                }
                V5Tuile.Donnee {
                    objectName: "poids"
                    visible: root.ligneDePoids !== ""
                    valeur: root.ligneDePoids
                    unite: ""
                    teinte: V5HudLooks.donnee
                }
                V5Tuile.Legende {
                    visible: root.ligneDePoids !== ""
                    text: "en tout"
                }
                Item {
                    Layout.fillHeight: true
                }
            }
        }

        ColumnLayout {
            spacing: 12
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.alignment: Qt.AlignTop

            Item {
                objectName: "grille"
                clip: true
                Layout.fillWidth: true
                Layout.preferredHeight: Math.min(162, rangees.implicitHeight)
                Layout.maximumHeight: 162

                Column {
                    id: rangees
                    spacing: 12

                    // Two rows of five; a row whose first entry is beyond the shelf is absent. Each row follows
                    // the shelf in place, so a new placement touches only the entries that changed.
                    Repeater {
                        model: V5EtagereLooks.nombreDeRangees
                        delegate: Row {
                            id: ligne
                            required property int index
                            objectName: "rangee-" + index
                            visible: entrees.count > 0
                            spacing: 12

                            V5EntreesDeLEtagere {
                                id: entrees
                                fichiers: root.fichiers
                                rangee: ligne.index
                            }
                            Repeater {
                                model: entrees
                                delegate: V5FichierPoseVue {
                                    objectName: "entree-" + fichier.chemin
                                    icone: root.icone
                                    surFichier: root.surFichier
                                    revelable: root.revelable
                                }
                            }
                        }
                    }
                }
            }
            V5ZoneDeDepot {
                objectName: "zone"
                vif: root.depotEnCours
                Layout.fillWidth: true
                Layout.preferredHeight: 58
            }
            Item {
                Layout.fillHeight: true
            }
        }
    }
}
