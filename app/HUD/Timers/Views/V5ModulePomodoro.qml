// The running focus session of the notch: the phase tile (name, remaining time, bar, the three buttons) beside
// the series tile (series, rank dots, caption, cadence). Once a second it reads the date from `horloge` and draws
// the session at that date, for both tiles at once. Nothing moves between ticks: there is no animation.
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
        return root.seance.pomodoro(root.maintenant, root.V5Env.v5IsDark);
    }
    readonly property bool aUneVue: root.vue.phase !== undefined
    signal surPause()
    signal surArreter()
    signal surSuite()

    Layout.fillWidth: true
    Layout.fillHeight: true
    implicitWidth: 640
    implicitHeight: 220

    Timer {
        objectName: "cadence"
        // On the panel's tick dates, each wait to the next one.
        interval: V5HudLooks.attenteDuTic(root.horloge)
        repeat: true
        running: root.seance.aUneSeance
        onTriggered: {
            root.maintenant = V5HudLooks.secondes(root.horloge);
            interval = V5HudLooks.attenteDuTic(root.horloge);
        }
    }

    component Capsule: V5BoutonAPrise {
        id: capsule
        required property string titre
        dessin: 22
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
                font: V5AgendaLooks.hud(11, Font.DemiBold)
                color: V5HudLooks.moyenne
                Accessible.ignored: true
            }
        }
    }

    RowLayout {
        visible: root.aUneVue
        anchors.fill: parent
        spacing: 16

        V5FondDeTuile {
            objectName: "tuileDeLaPhase"
            etirable: true
            Layout.fillWidth: false
            Layout.preferredWidth: 248
            Layout.alignment: Qt.AlignTop

            ColumnLayout {
                spacing: 8
                Layout.fillWidth: true
                Layout.fillHeight: true

                V5Tuile.EnTete {
                    glyphe: root.vue.glypheDeLaPhase ?? 0
                    titre: root.vue.phase ?? ""
                }
                Text {
                    objectName: "figure"
                    text: root.vue.figure ?? ""
                    textFormat: Text.PlainText
                    font: V5HudLooks.herosValeur
                    color: root.vue.couleur ?? "transparent"
                    wrapMode: Text.NoWrap
                }
                Item {
                    objectName: "barre"
                    implicitHeight: 4
                    Layout.fillWidth: true
                    Accessible.role: Accessible.ProgressBar
                    Accessible.name: root.vue.libelleDeLaBarre ?? ""

                    V5Shape {
                        anchors.fill: parent
                        capsule: true
                        continuous: true
                        fill: Qt.rgba(1, 1, 1, 0.10)
                    }
                    V5Shape {
                        objectName: "remplissage"
                        // Under a pixel the fill is not drawn at all: the painted shape cannot hold it.
                        width: parent.width * (root.vue.avancement ?? 0) < 1 ? 0
                               : parent.width * (root.vue.avancement ?? 0)
                        height: parent.height
                        capsule: true
                        continuous: true
                        fill: root.vue.couleur ?? "transparent"
                    }
                }
                V5Tuile.Legende {
                    objectName: "suspendue"
                    visible: root.vue.suspendue === true
                    text: "Suspendue"
                }
                Item {
                    Layout.fillHeight: true
                }
                RowLayout {
                    spacing: 8

                    Capsule {
                        objectName: "pause"
                        titre: root.vue.boutonPause ?? ""
                        onAction: root.surPause()
                    }
                    Capsule {
                        objectName: "passer"
                        titre: "Passer"
                        onAction: root.surSuite()
                    }
                    Capsule {
                        objectName: "arreter"
                        titre: "Arrêter"
                        onAction: root.surArreter()
                    }
                }
            }
        }

        V5FondDeTuile {
            objectName: "tuileDeLaSerie"
            etirable: true
            Layout.alignment: Qt.AlignTop

            ColumnLayout {
                spacing: 12
                Layout.fillWidth: true
                Layout.fillHeight: true

                V5Tuile.EnTete {
                    glyphe: root.vue.glypheDeLaSerie ?? 0
                    titre: root.vue.serie ?? ""
                }
                Row {
                    objectName: "rangs"
                    spacing: 6

                    Repeater {
                        model: (root.vue.points ?? []).length

                        Rectangle {
                            required property int index
                            width: 7
                            height: 7
                            radius: 3.5
                            color: root.vue.points[index] ?? "transparent"
                        }
                    }
                }
                V5Tuile.Legende {
                    objectName: "rangDansLaSerie"
                    text: root.vue.legende ?? ""
                }
                ColumnLayout {
                    spacing: 12
                    Layout.topMargin: 8
                    Layout.fillWidth: true

                    Repeater {
                        // By position: the rows stay and take each second's values.
                        model: (root.vue.cadence ?? []).length

                        RowLayout {
                            id: rangee
                            required property int index
                            readonly property var modelData: root.vue.cadence[rangee.index] ?? ({})
                            spacing: 8
                            Layout.fillWidth: true

                            V5IconView {
                                icon: rangee.modelData.icone
                                box: 14
                                glyph: 11
                                tint: V5HudLooks.faible
                                Accessible.ignored: true
                                Layout.alignment: Qt.AlignVCenter
                            }
                            Text {
                                text: rangee.modelData.libelle
                                textFormat: Text.PlainText
                                font: V5AgendaLooks.hud(11, Font.Normal)
                                color: V5HudLooks.moyenne
                                maximumLineCount: 1
                                Layout.alignment: Qt.AlignBaseline
                            }
                            Item {
                                Layout.fillWidth: true
                                Layout.minimumWidth: 8
                            }
                            V5Tuile.Donnee {
                                valeur: rangee.modelData.valeur
                                unite: rangee.modelData.unite
                                teinte: V5HudLooks.donnee
                                Layout.fillWidth: false
                            }
                        }
                    }
                }
                Item {
                    Layout.fillHeight: true
                }
            }
        }
    }
}
