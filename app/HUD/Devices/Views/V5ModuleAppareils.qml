// The devices module of the notch: the summary tile (connected devices, the one lowest on battery) beside one
// row per device with its gauge and reading; an empty state without any device. Both offer the Bluetooth
// settings where the desktop has a Bluetooth panel. Rows take no taps; names are shown as typed and never push the reading out of its 92 points.
import QtQuick
import QtQuick.Layouts
import Orvanel

Item {
    id: root
    required property V5ModeleDAppareils appareils
    readonly property var vue: {
        root.appareils.revision;
        return root.appareils.presentation(root.V5Env.v5IsDark);
    }

    function ouvrirLesReglagesBluetooth() {
        root.appareils.ouvrirLesReglagesBluetooth();
    }

    Layout.fillWidth: true
    Layout.fillHeight: true
    implicitWidth: 700
    implicitHeight: 200

    V5EtatVide {
        objectName: "vide"
        visible: root.vue.vide
        anchors.fill: parent
        glyphe: root.vue.glyphe
        mot: "Rien à recharger."
        precision: "Les niveaux apparaissent quand un appareil Bluetooth est allumé."
        gestes: root.vue.reglagesBluetooth ? [{id: "bluetooth", titre: "Paramètres Bluetooth"}] : []
        onGeste: (id) => {
            if (id === "bluetooth")
                root.ouvrirLesReglagesBluetooth();
        }
    }

    RowLayout {
        objectName: "tuiles"
        visible: !root.vue.vide
        anchors.fill: parent
        spacing: 16

        V5FondDeTuile {
            objectName: "essentiel"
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
                    titre: "Appareils"
                }
                V5Tuile.Heros {
                    objectName: "figure"
                    valeur: root.vue.figure
                    unite: "connectés"
                    teinte: V5HudLooks.donnee
                }
                V5Tuile.Legende {
                    objectName: "legende"
                    text: root.vue.legende
                }
                Item {
                    Layout.fillHeight: true
                }
                V5Tuile.EnTete {
                    objectName: "lePlusBas"
                    visible: root.vue.aUnDecisif
                    glyphe: root.vue.glypheDuDecisif
                    titre: "Le plus bas"
                }
                V5Tuile.Donnee {
                    objectName: "lectureDuDecisif"
                    visible: root.vue.aUnDecisif
                    valeur: root.vue.lectureDuDecisif
                    unite: ""
                    teinte: root.vue.teinteDuDecisif
                }
                V5Tuile.Legende {
                    objectName: "legendeDuDecisif"
                    text: root.vue.legendeDuDecisif
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                }
                Item {
                    Layout.fillHeight: true
                }
                V5BoutonDAgenda {
                    objectName: "reglagesBluetooth"
                    visible: root.vue.reglagesBluetooth
                    titre: "Paramètres Bluetooth"
                    plein: false
                    onAction: root.ouvrirLesReglagesBluetooth()
                }
            }
        }

        V5FondDeTuile {
            objectName: "liste"
            etirable: true
            Layout.alignment: Qt.AlignTop

            V5ListeQuiDefile {
                fondu: 34

                ColumnLayout {
                    spacing: 5
                    Layout.fillWidth: true

                    Repeater {
                        model: root.vue.lignes

                        Item {
                            id: appareil
                            required property var modelData
                            objectName: "appareil_" + appareil.modelData.nom
                            implicitHeight: 28
                            Layout.fillWidth: true
                            Accessible.role: Accessible.StaticText
                            Accessible.name: appareil.modelData.nom
                            Accessible.description: appareil.modelData.voix

                            V5Shape {
                                anchors.fill: parent
                                radius: 8
                                continuous: true
                                fill: V5HudLooks.releveDoux
                            }
                            RowLayout {
                                anchors.fill: parent
                                anchors.leftMargin: 12
                                anchors.rightMargin: 12
                                spacing: 12
                                Accessible.ignored: true

                                Text {
                                    objectName: "nom"
                                    text: appareil.modelData.nom
                                    textFormat: Text.PlainText
                                    font: V5AgendaLooks.hud(14, appareil.modelData.nomSemiGras ? Font.DemiBold
                                                                                              : Font.Medium)
                                    color: appareil.modelData.encreDuNom
                                    wrapMode: Text.NoWrap
                                    maximumLineCount: 1
                                    elide: Text.ElideRight
                                    Layout.fillWidth: true
                                    Layout.minimumWidth: 0
                                    Accessible.ignored: true
                                }
                                Text {
                                    objectName: "detail"
                                    visible: appareil.modelData.detail !== ""
                                    text: appareil.modelData.detail
                                    textFormat: Text.PlainText
                                    font: V5AgendaLooks.hud(11, Font.Normal)
                                    color: V5HudLooks.faible
                                    wrapMode: Text.NoWrap
                                    Accessible.ignored: true
                                }
                                Item {
                                    objectName: "jauge"
                                    visible: appareil.modelData.aJauge
                                    implicitWidth: 40
                                    implicitHeight: 12
                                    Accessible.ignored: true

                                    V5Shape {
                                        anchors.fill: parent
                                        capsule: true
                                        continuous: true
                                        fill: V5HudLooks.releve
                                    }
                                    V5Shape {
                                        objectName: "remplissage"
                                        width: appareil.modelData.jauge
                                        height: 12
                                        capsule: true
                                        continuous: true
                                        fill: appareil.modelData.teinte
                                    }
                                }
                                Text {
                                    objectName: "lecture"
                                    text: appareil.modelData.lecture
                                    textFormat: Text.PlainText
                                    font: V5AgendaLooks.hud(15, Font.DemiBold)
                                    color: appareil.modelData.teinte
                                    horizontalAlignment: Text.AlignRight
                                    wrapMode: Text.NoWrap
                                    Layout.preferredWidth: 92
                                    Layout.minimumWidth: 92
                                    Layout.maximumWidth: 92
                                    Accessible.ignored: true
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
