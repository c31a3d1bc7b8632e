// The screen-time module of the notch: today's total, the comparison with yesterday, the day's distribution and
// the switches beside one row per application and one for the rest. It keeps nothing and takes no click.
import QtQuick
import QtQuick.Layouts
import Orvanel

Item {
    id: root
    required property V5ModeleDeTempsDEcran tempsDEcran
    readonly property var vue: {
        root.tempsDEcran.revision;
        return root.tempsDEcran.presentation();
    }

    Layout.fillWidth: true
    Layout.fillHeight: true
    implicitWidth: 700
    implicitHeight: 236

    V5EtatVide {
        objectName: "vide"
        visible: root.vue.vide
        anchors.fill: parent
        glyphe: root.vue.glyphe
        mot: root.vue.mot
        precision: root.vue.precision
    }

    RowLayout {
        objectName: "contenu"
        visible: !root.vue.vide
        anchors.fill: parent
        spacing: 16

        V5FondDeTuile {
            objectName: "chiffres"
            etirable: true
            Layout.fillWidth: false
            Layout.preferredWidth: 248
            Layout.alignment: Qt.AlignTop | Qt.AlignLeft
            Accessible.role: Accessible.Grouping
            Accessible.name: root.vue.voix || ""

            ColumnLayout {
                spacing: 8
                Layout.fillWidth: true
                Layout.fillHeight: true

                V5Tuile.EnTete {
                    glyphe: root.vue.glyphe
                    titre: "Aujourd’hui"
                }
                ColumnLayout {
                    spacing: 4
                    Layout.fillWidth: true

                    Text {
                        objectName: "total"
                        text: root.vue.total || ""
                        textFormat: Text.PlainText
                        font: root.tempsDEcran.total()
                        color: V5HudLooks.forte
                        wrapMode: Text.NoWrap
                    }
                    V5Tuile.Legende {
                        objectName: "ecart"
                        visible: (root.vue.ecart || "") !== ""
                        text: root.vue.ecart || ""
                    }
                    Item {
                        id: barre
                        objectName: "repartition"
                        clip: true
                        implicitHeight: 10
                        Layout.fillWidth: true
                        Accessible.ignored: true

                        Row {
                            spacing: 2
                            Repeater {
                                model: {
                                    root.tempsDEcran.revision;
                                    return root.tempsDEcran.repartition(barre.width);
                                }
                                V5Shape {
                                    required property var modelData
                                    required property int index
                                    objectName: "segment_" + index
                                    width: modelData.largeur
                                    height: 10
                                    radius: 3
                                    continuous: true
                                    fill: modelData.teinte
                                }
                            }
                        }
                    }
                }
                Item {
                    Layout.fillHeight: true
                }
                ColumnLayout {
                    objectName: "changements"
                    spacing: 0
                    Layout.fillWidth: true
                    Accessible.role: Accessible.StaticText
                    Accessible.name: (root.vue.changements || "") + " changements d’application"

                    V5Tuile.Donnee {
                        valeur: root.vue.changements || ""
                        unite: ""
                        teinte: V5HudLooks.donnee
                    }
                    V5Tuile.Legende {
                        text: "changements d’application"
                    }
                }
            }
        }

        V5FondDeTuile {
            objectName: "lignes"
            etirable: true
            Layout.alignment: Qt.AlignTop

            V5ListeQuiDefile {
                fondu: 14

                ColumnLayout {
                    spacing: 8
                    Layout.fillWidth: true

                    Repeater {
                        model: root.vue.lignes || []

                        Item {
                            id: ligne
                            required property var modelData
                            required property int index
                            objectName: "application_" + ligne.modelData.identifiant
                            implicitHeight: 22
                            Layout.fillWidth: true
                            Accessible.role: Accessible.StaticText
                            Accessible.name: ligne.modelData.voix

                            V5Shape {
                                anchors.fill: parent
                                radius: 5
                                continuous: true
                                fill: Qt.rgba(1, 1, 1, 0.05)
                            }
                            Item {
                                objectName: "piste"
                                x: 1
                                width: ligne.width - 2
                                height: 3
                                y: ligne.height - 1 - height
                                clip: true
                                Accessible.ignored: true

                                V5Shape {
                                    anchors.fill: parent
                                    capsule: true
                                    continuous: true
                                    fill: Qt.rgba(1, 1, 1, 0.06)
                                }
                                V5Shape {
                                    objectName: "barre"
                                    width: root.tempsDEcran.barreDeLigne(ligne.modelData.part, ligne.width)
                                    height: 3
                                    capsule: true
                                    continuous: true
                                    fill: ligne.modelData.teinte
                                }
                            }
                            RowLayout {
                                anchors.fill: parent
                                anchors.leftMargin: 7
                                anchors.rightMargin: 7
                                spacing: 7
                                Accessible.ignored: true

                                Item {
                                    Layout.preferredWidth: 16
                                    Layout.preferredHeight: 16

                                    V5IconeAjustee {
                                        id: icone
                                        objectName: "icone"
                                        anchors.fill: parent
                                        fournisseur: root.tempsDEcran.icones
                                        identifiant: ligne.modelData.avecIcone ? ligne.modelData.identifiant : ""
                                        visible: icone.aUneImage
                                    }
                                    Rectangle {
                                        objectName: "point"
                                        visible: !icone.aUneImage
                                        anchors.centerIn: parent
                                        width: 8
                                        height: 8
                                        radius: 4
                                        color: ligne.modelData.teinte
                                    }
                                }
                                Text {
                                    objectName: "nom"
                                    text: ligne.modelData.nom
                                    textFormat: Text.PlainText
                                    font: V5AgendaLooks.hud(12, Font.Medium)
                                    color: V5HudLooks.forte
                                    maximumLineCount: 1
                                    elide: Text.ElideRight
                                    Layout.fillWidth: true
                                    Layout.minimumWidth: 0
                                }
                                Text {
                                    objectName: "duree"
                                    text: ligne.modelData.duree
                                    textFormat: Text.PlainText
                                    font: root.tempsDEcran.duree()
                                    color: V5HudLooks.forte
                                    Layout.leftMargin: 8
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
