// The reminders module of the notch: on the left the figure left to do and the four tabs, on the right the chosen
// tab's reminders with their check buttons, inside the access frame. The chosen tab is the view's own state; every
// mark is computed at the `maintenant` the surface passed, and a tick only calls `surCocher`: nothing moves until
// the store publishes. Titles are shown as typed.
import QtQuick
import QtQuick.Layouts
import Orvanel

Item {
    id: root
    required property V5ModeleDAgenda etat
    required property real maintenant
    property bool autreDomaineAAccorder: false
    property int collection: 0
    readonly property var vue: {
        root.etat.revision;
        return root.etat.taches(root.maintenant, root.collection, root.V5Env.v5IsDark);
    }
    signal surAutoriser()
    signal surOuvrirLesReglages()
    signal surCocher(string id)

    Layout.fillWidth: true
    Layout.fillHeight: true
    implicitWidth: 640
    implicitHeight: 200

    V5AgendaCorps {
        objectName: "corps"
        anchors.fill: parent
        acces: root.etat.acces
        demandeEnCours: root.etat.demandeEnCours
        quoi: 1
        autreDomaineAAccorder: root.autreDomaineAAccorder
        onSurAutoriser: root.surAutoriser()
        onSurOuvrirLesReglages: root.surOuvrirLesReglages()

        RowLayout {
            anchors.fill: parent
            spacing: 16

            V5FondDeTuile {
                objectName: "collections"
                etirable: true
                Layout.fillWidth: false
                Layout.preferredWidth: 248
                Layout.alignment: Qt.AlignTop | Qt.AlignLeft

                ColumnLayout {
                    spacing: 4
                    Layout.fillWidth: true
                    Layout.fillHeight: true

                    V5Tuile.EnTete {
                        glyphe: root.vue.glyphe
                        titre: "Tâches"
                    }
                    V5Tuile.Heros {
                        objectName: "figure"
                        valeur: root.vue.figure
                        unite: "à faire"
                        teinte: V5HudLooks.donnee
                    }
                    Item {
                        Layout.fillHeight: true
                    }
                    Repeater {
                        model: root.vue.boutons

                        V5BoutonAPrise {
                            id: onglet
                            required property var modelData
                            objectName: "onglet_" + onglet.modelData.collection
                            dessin: 20
                            verticale: 24
                            mot: onglet.modelData.mot
                            // The tab spans the tile: its drawing follows the width the layout gives.
                            implicitWidth: 120
                            Layout.fillWidth: true
                            Accessible.selectable: true
                            Accessible.selected: onglet.modelData.choisi
                            onAction: root.collection = onglet.modelData.collection

                            Rectangle {
                                objectName: "fondDeLOnglet"
                                width: onglet.width
                                height: 20
                                radius: 5
                                color: onglet.modelData.fond ? V5HudLooks.releve : "transparent"

                                RowLayout {
                                    anchors.fill: parent
                                    anchors.leftMargin: 6
                                    anchors.rightMargin: 6
                                    spacing: 6

                                    V5IconView {
                                        icon: onglet.modelData.icone
                                        box: 14
                                        glyph: 11
                                        tint: onglet.modelData.encreDeLIcone
                                        Accessible.ignored: true
                                    }
                                    Text {
                                        text: onglet.modelData.nom
                                        textFormat: Text.PlainText
                                        font: V5AgendaLooks.hud(11, onglet.modelData.nomSemiGras ? Font.DemiBold
                                                                                                : Font.Normal)
                                        color: onglet.modelData.encreDuNom
                                        maximumLineCount: 1
                                        Accessible.ignored: true
                                    }
                                    Item {
                                        Layout.fillWidth: true
                                        Layout.minimumWidth: 4
                                    }
                                    Text {
                                        objectName: "compte"
                                        text: onglet.modelData.compte
                                        textFormat: Text.PlainText
                                        font: V5AgendaLooks.hud(11, Font.Medium)
                                        color: onglet.modelData.couleurDuCompte
                                        Accessible.ignored: true
                                    }
                                }
                            }
                        }
                    }
                }
            }

            V5FondDeTuile {
                objectName: "listeDesTaches"
                etirable: true
                Layout.alignment: Qt.AlignTop

                V5ListeQuiDefile {
                    objectName: "rangees"
                    visible: root.vue.lignes.length > 0
                    fondu: 14

                    ColumnLayout {
                        spacing: 8
                        Layout.fillWidth: true

                        Repeater {
                            model: root.vue.lignes

                            RowLayout {
                                id: rangee
                                required property var modelData
                                objectName: "tache_" + rangee.modelData.id
                                spacing: 8
                                Layout.fillWidth: true
                                Accessible.role: Accessible.Grouping
                                Accessible.name: rangee.modelData.titre

                                V5BoutonAPrise {
                                    objectName: "case"
                                    dessin: 16
                                    mot: rangee.modelData.mot
                                    aide: rangee.modelData.aide
                                    onAction: root.surCocher(rangee.modelData.id)

                                    Text {
                                        objectName: "symbole"
                                        width: 16
                                        height: 16
                                        horizontalAlignment: Text.AlignHCenter
                                        verticalAlignment: Text.AlignVCenter
                                        text: V5HudLooks.symbole(rangee.modelData.symbole)
                                        textFormat: Text.PlainText
                                        font: V5AgendaLooks.symboleDeCase()
                                        color: rangee.modelData.couleurDeLaCase
                                        Accessible.ignored: true
                                    }
                                }
                                Text {
                                    objectName: "titre"
                                    text: rangee.modelData.titre
                                    textFormat: Text.PlainText
                                    font.family: V5AgendaLooks.hud(13, Font.Normal).family
                                    font.pixelSize: V5AgendaLooks.hud(13, Font.Normal).pixelSize
                                    font.weight: rangee.modelData.titreSemiGras ? Font.DemiBold : Font.Normal
                                    font.strikeout: rangee.modelData.barre
                                    color: rangee.modelData.couleurDuTitre
                                    wrapMode: Text.NoWrap
                                    maximumLineCount: 1
                                    elide: Text.ElideRight
                                    Layout.fillWidth: true
                                    Accessible.ignored: true
                                }
                                Item {
                                    Layout.minimumWidth: 8
                                    Layout.preferredWidth: 8
                                }
                                Text {
                                    objectName: "droite"
                                    visible: rangee.modelData.droite !== ""
                                    text: rangee.modelData.droite
                                    textFormat: Text.PlainText
                                    font: V5AgendaLooks.hud(12, Font.Medium)
                                    color: rangee.modelData.couleurDeDroite
                                    wrapMode: Text.NoWrap
                                }
                            }
                        }
                    }
                }
                V5AgendaRienADire {
                    objectName: "tachesVides"
                    visible: root.vue.lignes.length === 0
                    glyphe: root.vue.vide.glyphe
                    mot: root.vue.vide.mot
                    precision: root.vue.vide.precision
                }
                Item {
                    visible: root.vue.lignes.length === 0
                    Layout.fillHeight: true
                }
            }
        }
    }
}
