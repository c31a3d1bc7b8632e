// The calendar module of the notch: the month's grid on the left, the next events or the chosen day's on the
// right, inside the access frame; an open event shows only its detail sheet. Once a second it reads the date from
// `horloge` and rebuilds title, grid, rows and timing texts, so it moves on to a new day on its own. The chosen
// day is the view's own state. Titles and places are shown as typed.
import QtQuick
import QtQuick.Layouts
import Orvanel

Item {
    id: root
    required property V5ModeleDAgenda etat
    property OrvanelClockHandle horloge: null
    property string ouvert
    property bool autreDomaineAAccorder: false
    property var jourChoisi: undefined
    property real maintenant: V5HudLooks.secondes(root.horloge)
    readonly property var vue: {
        root.etat.revision;
        return root.etat.calendrier(root.maintenant, root.jourChoisi, root.ouvert, root.V5Env.v5IsDark);
    }
    readonly property bool ficheOuverte: root.vue.fiche !== null
    signal surAutoriser()
    signal surOuvrirLesReglages()
    signal surOuvrir(string id)

    Layout.fillWidth: true
    Layout.fillHeight: true
    implicitWidth: 640
    implicitHeight: 200

    Timer {
        objectName: "cadence"
        interval: 1000
        repeat: true
        running: root.etat.acces === 1 && !root.ficheOuverte
        onTriggered: root.maintenant = V5HudLooks.secondes(root.horloge)
    }

    V5FicheDeDetail {
        objectName: "fiche"
        visible: root.ficheOuverte
        anchors.fill: parent
        champs: root.ficheOuverte ? root.vue.fiche : []
        colonnes: 2
        texteLong: ""
    }

    V5AgendaCorps {
        objectName: "corps"
        visible: !root.ficheOuverte
        anchors.fill: parent
        acces: root.etat.acces
        demandeEnCours: root.etat.demandeEnCours
        quoi: 0
        autreDomaineAAccorder: root.autreDomaineAAccorder
        onSurAutoriser: root.surAutoriser()
        onSurOuvrirLesReglages: root.surOuvrirLesReglages()

        RowLayout {
            anchors.fill: parent
            spacing: 16

            V5Tuile {
                objectName: "tuileDuMois"
                glyphe: V5AgendaLooks.glypheDuCalendrier()
                titre: root.vue.titreDuMois
                ancre: "haut"
                Layout.fillWidth: false
                Layout.preferredWidth: 248
                Layout.alignment: Qt.AlignTop

                V5VueDeLaGrilleDuMois {
                    objectName: "grilleDuMois"
                    enTetes: root.vue.enTetes
                    cases: root.vue.cases
                    couleurDuPoint: root.vue.couleurDuPoint
                    onSurChoisirLeJour: (date) => root.jourChoisi = root.etat.choisir(root.jourChoisi, date)
                }
            }

            V5FondDeTuile {
                objectName: "prochains"
                visible: root.vue.journee === null
                etirable: true
                Layout.alignment: Qt.AlignTop

                V5AgendaRienADire {
                    objectName: "agendaLibre"
                    visible: root.vue.prochains.length === 0
                    glyphe: root.vue.vide.glyphe
                    mot: root.vue.vide.mot
                    precision: root.vue.vide.precision
                }
                ColumnLayout {
                    visible: root.vue.prochains.length > 0
                    spacing: 8
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop

                    Repeater {
                        model: root.vue.prochains

                        Rangee {
                        }
                    }
                }
                Item {
                    Layout.fillHeight: true
                }
            }

            ColumnLayout {
                objectName: "journee"
                visible: root.vue.journee !== null
                spacing: 8
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.alignment: Qt.AlignTop

                RowLayout {
                    spacing: 8
                    Layout.fillWidth: true
                    Layout.preferredHeight: 24

                    Text {
                        objectName: "jourDuTitre"
                        text: root.vue.journee ? root.vue.journee.jour : ""
                        textFormat: Text.PlainText
                        font: V5AgendaLooks.hud(13, Font.DemiBold)
                        color: V5HudLooks.forte
                        wrapMode: Text.NoWrap
                        maximumLineCount: 1
                    }
                    Text {
                        objectName: "compte"
                        visible: text !== ""
                        text: root.vue.journee ? root.vue.journee.compte : ""
                        textFormat: Text.PlainText
                        font: V5AgendaLooks.hud(11, Font.Normal)
                        color: V5HudLooks.faible
                        wrapMode: Text.NoWrap
                    }
                    Item {
                        Layout.fillWidth: true
                        Layout.minimumWidth: 8
                    }
                    V5BoutonDAgenda {
                        objectName: "revenirAuxProchains"
                        titre: "Prochains"
                        plein: false
                        onAction: root.jourChoisi = undefined
                    }
                }
                V5ListeQuiDefile {
                    objectName: "lignesDuJour"
                    visible: root.vue.journee !== null && root.vue.journee.lignes.length > 0
                    fondu: 14
                    fond: V5HudLooks.fondDuPanneau

                    ColumnLayout {
                        spacing: 8
                        Layout.fillWidth: true

                        Repeater {
                            model: root.vue.journee ? root.vue.journee.lignes : []

                            Rangee {
                            }
                        }
                    }
                }
                V5AgendaRienADire {
                    objectName: "journeeLibre"
                    visible: root.vue.journee !== null && root.vue.journee.lignes.length === 0
                    glyphe: root.vue.journee ? root.vue.journee.vide.glyphe : 0
                    mot: root.vue.journee ? root.vue.journee.vide.mot : ""
                    precision: root.vue.journee ? root.vue.journee.vide.precision : ""
                }
                Item {
                    Layout.fillHeight: true
                }
            }
        }
    }

    // One event: its dot, title, place (which gives way first), and the timing on the right. One button named
    // after the event; a tap opens its sheet.
    component Rangee: V5CommeUnBouton {
        id: rangee
        required property var modelData
        objectName: "evenement_" + rangee.modelData.id
        // The room the title and the place share; the title takes its own first, the place what is left.
        readonly property real libre: Math.max(0, ligne.width - 6 - droite.implicitWidth - 8
                                                  - ligne.spacing * (lieu.visible ? 4 : 3))
        mot: rangee.modelData.titre
        implicitHeight: Math.max(24, ligne.implicitHeight)
        Layout.fillWidth: true
        Layout.minimumHeight: 24
        Accessible.description: "Ouvrir la fiche"
        onAction: root.surOuvrir(rangee.modelData.id)

        RowLayout {
            id: ligne
            anchors.fill: parent
            spacing: 8

            V5PastilleDeCalendrier {
                teinte: rangee.modelData.pastille
                Layout.alignment: Qt.AlignVCenter
            }
            Text {
                id: titre
                objectName: "titre"
                text: rangee.modelData.titre
                textFormat: Text.PlainText
                font: V5AgendaLooks.hud(13, rangee.modelData.titreSemiGras ? Font.DemiBold : Font.Normal)
                color: rangee.modelData.couleurDuTitre
                wrapMode: Text.NoWrap
                maximumLineCount: 1
                elide: Text.ElideRight
                Layout.preferredWidth: Math.min(implicitWidth, rangee.libre)
            }
            Text {
                id: lieu
                objectName: "lieu"
                visible: rangee.modelData.aLieu
                text: rangee.modelData.lieu
                textFormat: Text.PlainText
                font: V5AgendaLooks.label()
                color: V5HudLooks.faible
                wrapMode: Text.NoWrap
                maximumLineCount: 1
                elide: Text.ElideRight
                Layout.preferredWidth: Math.max(0, Math.min(implicitWidth, rangee.libre - titre.implicitWidth))
            }
            Item {
                Layout.fillWidth: true
                Layout.minimumWidth: 8
            }
            Text {
                id: droite
                objectName: "droite"
                text: rangee.modelData.droite
                textFormat: Text.PlainText
                font: V5AgendaLooks.hud(12, Font.Medium)
                color: rangee.modelData.couleurDeDroite
                wrapMode: Text.NoWrap
            }
        }
        MouseArea {
            anchors.fill: parent
            onClicked: root.surOuvrir(rangee.modelData.id)
        }
    }
}
