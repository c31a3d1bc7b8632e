// The eye-rest module of the notch: at rest the rule and a way to start a rhythm; while a rhythm runs, the time to
// the next eye break or through the current one, its bar and the breaks offered so far. Only a running rhythm
// ticks: once a second it reads the date from `horloge`. Nothing moves between ticks: there is no animation.
import QtQuick
import QtQuick.Layouts
import Orvanel

Item {
    id: root
    required property V5ModeleDeSeance seance
    property OrvanelClockHandle horloge: null
    property real maintenant: V5HudLooks.secondes(root.horloge)
    readonly property var vue: {
        root.seance.revision;
        return root.seance.bienEtre(root.maintenant, root.V5Env.v5IsDark);
    }
    signal surDemarrer()
    signal surPauseMaintenant()
    signal surRepartir()
    signal surArreter()

    Layout.fillWidth: true
    Layout.fillHeight: true
    implicitWidth: 640
    implicitHeight: 220

    Timer {
        objectName: "cadence"
        // On the panel's tick dates, each wait to the next one.
        interval: V5HudLooks.attenteDuTic(root.horloge)
        repeat: true
        running: root.seance.aUnRythme
        onTriggered: {
            root.maintenant = V5HudLooks.secondes(root.horloge);
            interval = V5HudLooks.attenteDuTic(root.horloge);
        }
    }

    component Capsule: V5BoutonAPrise {
        id: capsule
        required property string titre
        dessin: 24
        mot: capsule.titre

        Item {
            implicitWidth: titre.implicitWidth + 24
            implicitHeight: titre.implicitHeight + 10

            V5Shape {
                anchors.fill: parent
                capsule: true
                continuous: true
                fill: V5HudLooks.releveDoux
            }
            Text {
                id: titre
                anchors.centerIn: parent
                text: capsule.titre
                textFormat: Text.PlainText
                font: V5AgendaLooks.hud(12, Font.DemiBold)
                color: V5HudLooks.forte
                Accessible.ignored: true
            }
        }
    }

    component Barre: Item {
        id: barre
        property real avancement
        property color teinte
        implicitHeight: 6
        Layout.fillWidth: true
        Accessible.ignored: true

        V5Shape {
            anchors.fill: parent
            capsule: true
            continuous: true
            fill: Qt.rgba(1, 1, 1, 0.10)
        }
        V5Shape {
            objectName: "remplissage"
            // Under a pixel the fill is not drawn at all: the painted shape cannot hold it.
            width: barre.width * barre.avancement < 1 ? 0 : barre.width * barre.avancement
            height: barre.height
            capsule: true
            continuous: true
            fill: barre.teinte
        }
    }

    component Pied: RowLayout {
        spacing: 6
        Layout.fillWidth: true

        Text {
            objectName: "compte"
            text: root.vue.compte
            textFormat: Text.PlainText
            font: V5AgendaLooks.grandeMesure()
            color: V5HudLooks.forte
            Layout.alignment: Qt.AlignBaseline
        }
        Text {
            objectName: "libelleDuCompte"
            text: root.vue.libelleDuCompte
            textFormat: Text.PlainText
            font: V5AgendaLooks.hud(12, Font.Normal)
            color: V5HudLooks.faible
            maximumLineCount: 1
            Layout.alignment: Qt.AlignBaseline
        }
        Item {
            Layout.fillWidth: true
            Layout.minimumWidth: 12
        }
        Text {
            objectName: "rythme"
            text: root.vue.rythme
            textFormat: Text.PlainText
            font: V5AgendaLooks.hud(11, Font.Normal)
            color: V5HudLooks.faible
            Layout.alignment: Qt.AlignBaseline
        }
    }

    // At rest: the rhythm column and the rule.
    RowLayout {
        objectName: "repos"
        visible: root.vue.etat === "repos"
        anchors.fill: parent
        spacing: 16

        V5FondDeTuile {
            etirable: true
            Layout.fillWidth: false
            Layout.preferredWidth: 248
            Layout.alignment: Qt.AlignTop

            ColumnLayout {
                spacing: 8
                Layout.fillWidth: true
                Layout.fillHeight: true

                V5Tuile.EnTete {
                    glyphe: root.vue.glyphe
                    titre: "Rythme"
                }
                V5Tuile.Heros {
                    objectName: "figureDuRythme"
                    valeur: root.vue.figureDuRythme
                    teinte: V5HudLooks.donnee
                }
                V5Tuile.Legende {
                    text: "minutes de travail, secondes de repos"
                }
                Item {
                    Layout.fillHeight: true
                }
                Text {
                    text: "Orvanel compte le temps et vous prévient. Il ne mesure rien de vous."
                    textFormat: Text.PlainText
                    font: V5AgendaLooks.hud(11, Font.Normal)
                    color: V5HudLooks.faible
                    wrapMode: Text.Wrap
                    maximumLineCount: 3
                    Layout.fillWidth: true
                }
                V5BoutonDAgenda {
                    objectName: "demarrer"
                    titre: "Démarrer le rythme"
                    plein: true
                    onAction: root.surDemarrer()
                }
            }
        }

        V5FondDeTuile {
            etirable: true
            Layout.alignment: Qt.AlignTop

            ColumnLayout {
                spacing: 12
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop

                Repeater {
                    // By position: the rows stay and take each second's values.
                    model: root.vue.regle.length

                    RowLayout {
                        id: regle
                        required property int index
                        readonly property var modelData: root.vue.regle[regle.index]
                        objectName: "regle_" + regle.index
                        spacing: 8
                        Layout.fillWidth: true
                        Accessible.role: Accessible.StaticText
                        Accessible.name: regle.modelData.libelle

                        V5IconView {
                            icon: regle.modelData.icone
                            box: 14
                            glyph: 11
                            tint: V5HudLooks.faible
                            Accessible.ignored: true
                            Layout.alignment: Qt.AlignVCenter
                        }
                        Text {
                            text: regle.modelData.titre
                            textFormat: Text.PlainText
                            font: V5AgendaLooks.hud(14, Font.Medium)
                            color: V5HudLooks.forte
                            Layout.alignment: Qt.AlignBaseline
                            Accessible.ignored: true
                        }
                        Text {
                            text: regle.modelData.detail
                            textFormat: Text.PlainText
                            font: V5AgendaLooks.hud(11, Font.Normal)
                            color: V5HudLooks.faible
                            maximumLineCount: 1
                            Layout.alignment: Qt.AlignBaseline
                            Accessible.ignored: true
                        }
                        Item {
                            Layout.fillWidth: true
                            Layout.minimumWidth: 8
                        }
                        V5Tuile.Donnee {
                            valeur: regle.modelData.valeur
                            unite: regle.modelData.unite
                            teinte: regle.modelData.teinte
                            Layout.fillWidth: false
                            Accessible.ignored: true
                        }
                    }
                }
            }
        }
    }

    // Working: the time to the next break.
    ColumnLayout {
        objectName: "travail"
        visible: root.vue.etat === "travail"
        anchors.fill: parent
        spacing: 0

        RowLayout {
            spacing: 16
            Layout.fillWidth: true

            ColumnLayout {
                spacing: 0
                Layout.alignment: Qt.AlignTop

                Text {
                    text: "PROCHAINE PAUSE"
                    textFormat: Text.PlainText
                    font: V5AgendaLooks.etiquetteEspacee()
                    color: V5HudLooks.moyenne
                }
                Text {
                    objectName: "restant"
                    text: root.vue.restant ?? ""
                    textFormat: Text.PlainText
                    font: V5HudLooks.herosValeur
                    color: root.vue.couleurDuRestant ?? "transparent"
                }
                Text {
                    objectName: "puis"
                    text: root.vue.puis
                    textFormat: Text.PlainText
                    font: V5AgendaLooks.hud(12, Font.Normal)
                    color: V5HudLooks.faible
                }
            }
            Item {
                Layout.fillWidth: true
                Layout.minimumWidth: 12
            }
            RowLayout {
                spacing: 6
                Layout.alignment: Qt.AlignTop

                Capsule {
                    objectName: "pauseMaintenant"
                    titre: "Pause maintenant"
                    onAction: root.surPauseMaintenant()
                }
                Capsule {
                    objectName: "arreter"
                    titre: "Arrêter"
                    onAction: root.surArreter()
                }
            }
        }
        Barre {
            objectName: "barreDeTravail"
            Layout.topMargin: 12
            avancement: root.vue.avancement ?? 0
            teinte: root.vue.couleurDuRestant ?? "transparent"
        }
        Item {
            Layout.fillHeight: true
            Layout.minimumHeight: 12
        }
        Item {
            implicitHeight: 16
        }
        Pied {
        }
    }

    // In a break: look away.
    Item {
        objectName: "pause"
        visible: root.vue.etat === "pause"
        anchors.fill: parent

        V5Shape {
            anchors.fill: parent
            radius: 17
            continuous: true
            fill: Qt.rgba(V5HudLooks.respiration.r, V5HudLooks.respiration.g, V5HudLooks.respiration.b, 0.07)
        }
        ColumnLayout {
            anchors.fill: parent
            anchors.margins: 12
            spacing: 0

            RowLayout {
                spacing: 24
                Layout.fillWidth: true

                ColumnLayout {
                    spacing: 0
                    Layout.alignment: Qt.AlignTop

                    Text {
                        text: "PAUSE EN COURS"
                        textFormat: Text.PlainText
                        font: V5AgendaLooks.etiquetteEspacee()
                        color: V5HudLooks.moyenne
                    }
                    Text {
                        objectName: "restantDeLaPause"
                        text: root.vue.restant ?? ""
                        textFormat: Text.PlainText
                        font: V5HudLooks.herosValeur
                        color: V5HudLooks.respiration
                    }
                }
                ColumnLayout {
                    spacing: 2
                    Layout.alignment: Qt.AlignTop
                    Layout.fillWidth: true

                    Text {
                        text: "Regardez au loin"
                        textFormat: Text.PlainText
                        font: V5AgendaLooks.titreDeRepos()
                        color: V5HudLooks.forte
                    }
                    Text {
                        text: "Un point à six mètres au moins — une fenêtre, le fond de la pièce."
                        textFormat: Text.PlainText
                        font: V5AgendaLooks.hud(13, Font.Normal)
                        color: V5HudLooks.moyenne
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        Layout.fillWidth: true
                    }
                }
                Item {
                    Layout.minimumWidth: 12
                }
                Capsule {
                    objectName: "passer"
                    titre: "Passer"
                    Layout.alignment: Qt.AlignTop
                    onAction: root.surRepartir()
                }
            }
            Barre {
                objectName: "barreDePause"
                Layout.topMargin: 12
                avancement: root.vue.avancement ?? 0
                teinte: V5HudLooks.respiration
            }
            Item {
                Layout.fillHeight: true
                Layout.minimumHeight: 12
            }
            Item {
                implicitHeight: 16
            }
            Pied {
            }
        }
    }
}
