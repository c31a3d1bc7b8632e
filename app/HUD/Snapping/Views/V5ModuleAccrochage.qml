// The window-snapping module of the notch: the applications that can be arranged beside a grid of ten zones, or
// only the permission prompt while snapping is not allowed. The picked application is the view's own state: a
// row tap picks it, a zone tap moves its window (the frontmost one without rows). Names are shown as typed.
import QtQuick
import QtQuick.Layouts
import Orvanel

Item {
    id: root
    required property V5ModeleDAccrochage etat
    property var visee: undefined
    readonly property var vue: {
        root.etat.revision;
        return root.etat.presentation(root.visee);
    }
    signal surAccrocher(int zone)
    signal surDemander()
    signal surAccrocherApplication(int zone, int pid)

    Layout.fillWidth: true
    Layout.fillHeight: true
    implicitWidth: 700
    implicitHeight: 180

    function toucher(zone) {
        const appel = root.etat.toucher(zone, root.visee);
        if (appel.quoi === 1)
            root.surAccrocher(appel.zone);
        else if (appel.quoi === 2)
            root.surAccrocherApplication(appel.zone, appel.pid);
    }

    V5EtatVide {
        objectName: "amorce"
        visible: root.vue.amorce
        anchors.fill: parent
        glyphe: root.vue.glypheDeLAmorce
        mot: root.vue.motDeLAmorce
        precision: root.vue.precisionDeLAmorce
        gestes: root.vue.gestes
        onGeste: (id) => {
            if (id === "autoriser")
                root.surDemander();
        }
    }

    RowLayout {
        objectName: "colonnes"
        visible: !root.vue.amorce
        anchors.fill: parent
        spacing: 16

        V5FondDeTuile {
            objectName: "colonneDesFenetres"
            etirable: true
            Layout.fillWidth: false
            Layout.preferredWidth: 248
            Layout.alignment: Qt.AlignTop

            ColumnLayout {
                spacing: 8
                Layout.fillWidth: true
                Layout.fillHeight: true

                V5Tuile.EnTete {
                    glyphe: root.vue.glypheDeLaColonne
                    titre: "Fenêtre à ranger"
                }
                V5Tuile.Legende {
                    objectName: "legende"
                    visible: root.vue.lignes.length === 0
                    text: root.vue.legende
                }
                V5ListeQuiDefile {
                    visible: root.vue.lignes.length > 0
                    fondu: 18

                    ColumnLayout {
                        spacing: 3
                        Layout.fillWidth: true

                        Repeater {
                            model: root.vue.lignes

                            Item {
                                id: rangee
                                required property var modelData
                                objectName: "application_" + rangee.modelData.pid
                                implicitHeight: 24
                                Layout.fillWidth: true
                                Accessible.role: Accessible.Button
                                Accessible.name: rangee.modelData.libelle
                                Accessible.selectable: true
                                Accessible.selected: rangee.modelData.choisie
                                Accessible.onPressAction: root.visee = rangee.modelData.pid

                                V5Shape {
                                    anchors.fill: parent
                                    radius: 7
                                    continuous: true
                                    fill: rangee.modelData.fond
                                }
                                RowLayout {
                                    anchors.fill: parent
                                    anchors.leftMargin: 8
                                    anchors.rightMargin: 8
                                    spacing: 6

                                    Rectangle {
                                        implicitWidth: 7
                                        implicitHeight: 7
                                        radius: 3.5
                                        color: rangee.modelData.point
                                        Accessible.ignored: true
                                    }
                                    Text {
                                        objectName: "nom"
                                        text: rangee.modelData.nom
                                        textFormat: Text.PlainText
                                        font: V5AgendaLooks.hud(12, rangee.modelData.nomSemiGras ? Font.DemiBold
                                                                                                : Font.Normal)
                                        color: rangee.modelData.encreDuNom
                                        wrapMode: Text.NoWrap
                                        maximumLineCount: 1
                                        elide: Text.ElideMiddle
                                        Layout.fillWidth: true
                                        Accessible.ignored: true
                                    }
                                    Rectangle {
                                        visible: rangee.modelData.auPremierPlan
                                        implicitWidth: 4
                                        implicitHeight: 4
                                        radius: 2
                                        color: rangee.modelData.pointDuPremierPlan
                                        Accessible.ignored: true
                                    }
                                }
                                MouseArea {
                                    anchors.fill: parent
                                    onClicked: root.visee = rangee.modelData.pid
                                }
                                V5AideView {
                                    anchors.fill: parent
                                    texte: rangee.modelData.aide
                                }
                            }
                        }
                    }
                }
                Item {
                    Layout.fillHeight: true
                }
            }
        }

        V5FondDeTuile {
            objectName: "grilleDesZones"
            etirable: true
            Layout.alignment: Qt.AlignTop

            ColumnLayout {
                spacing: 8
                Layout.alignment: Qt.AlignTop | Qt.AlignLeft

                Repeater {
                    model: root.vue.rangees

                    RowLayout {
                        id: ligneDeZones
                        required property var modelData
                        spacing: 8

                        Repeater {
                            model: ligneDeZones.modelData

                            Item {
                                id: zone
                                required property var modelData
                                objectName: "zone_" + zone.modelData.nomDeZone
                                enabled: zone.modelData.active
                                implicitWidth: 87
                                implicitHeight: 54 + 5 + mot.implicitHeight
                                Accessible.role: Accessible.Button
                                Accessible.name: zone.modelData.titre
                                Accessible.onPressAction: root.toucher(zone.modelData.zone)

                                Item {
                                    objectName: "miniature"
                                    width: 87
                                    height: 54
                                    Accessible.ignored: true

                                    V5Shape {
                                        anchors.fill: parent
                                        radius: 5
                                        continuous: true
                                        fill: V5HudLooks.releveDoux
                                    }
                                    V5Shape {
                                        objectName: "zoneEclairee"
                                        x: zone.modelData.rectangle.x
                                        y: zone.modelData.rectangle.y
                                        width: zone.modelData.rectangle.width
                                        height: zone.modelData.rectangle.height
                                        radius: 3
                                        continuous: true
                                        fill: zone.modelData.couleur
                                    }
                                    V5Shape {
                                        anchors.fill: parent
                                        radius: 5
                                        continuous: true
                                        fill: "transparent"
                                        stroke: Qt.rgba(V5HudLooks.faible.r, V5HudLooks.faible.g, V5HudLooks.faible.b,
                                                        V5HudLooks.faible.a * 0.28)
                                        strokeWidth: 1
                                    }
                                }
                                Text {
                                    id: mot
                                    objectName: "motCourt"
                                    y: 54 + 5
                                    width: 87
                                    horizontalAlignment: Text.AlignHCenter
                                    text: zone.modelData.motCourt
                                    textFormat: Text.PlainText
                                    font: V5AgendaLooks.hud(11, Font.Medium)
                                    color: zone.modelData.couleurDuMot
                                    wrapMode: Text.NoWrap
                                    maximumLineCount: 1
                                    fontSizeMode: Text.HorizontalFit
                                    minimumPixelSize: Math.floor(font.pixelSize * 0.8)
                                    elide: Text.ElideRight
                                    Accessible.ignored: true
                                }
                                MouseArea {
                                    anchors.fill: parent
                                    onClicked: root.toucher(zone.modelData.zone)
                                }
                                V5AideView {
                                    anchors.fill: parent
                                    texte: zone.modelData.titre
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
