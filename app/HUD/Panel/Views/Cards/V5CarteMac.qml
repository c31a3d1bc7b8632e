// The computer card, first of the history column: the health score out of 100 with its freshness dot and the
// product button, the five-segment meter, and the row of instruments. The whole card is one tap that opens the
// overview page, and one accessible button.
import QtQuick
import QtQuick.Controls.Basic
import Orvanel

V5CommeUnBouton {
    id: root
    required property V5HudSurface surface
    readonly property var carte: root.surface.carteMac

    mot: "État de l’ordinateur"
    Accessible.description: "Ouvre l’Aperçu dans Orvanel"
    width: root.carte.largeur >= 0 ? root.carte.largeur : (parent ? parent.width : 0)
    height: 12 + 148 + 12 + 76 + 12
    onAction: root.ouvrir()

    function ouvrir() {
        if (root.surface.actions)
            root.surface.actions.action(root.surface.etiquetteVoirLApercu);
    }

    V5CarteHud {
        objectName: "fond"
        width: root.width
        height: root.height
        rayon: 16
        accent: root.carte.teinte

        Column {
            x: 12
            y: 12
            width: Math.max(0, root.width - 24)
            spacing: 12

            Column {
                width: parent.width
                height: 148
                spacing: 8

                // The header: the score, then the freshness dot and the product button at the trailing end.
                Item {
                    width: parent.width
                    height: Math.max(score.implicitHeight - 6, bouton.implicitHeight)
                    Text {
                        id: score
                        objectName: "score"
                        y: -6
                        text: root.carte.score
                        textFormat: Text.PlainText
                        font: V5HudSurfaceLooks.police(34, Font.DemiBold)
                        color: root.carte.teinte
                        Accessible.ignored: true
                    }
                    Text {
                        anchors.left: score.right
                        anchors.leftMargin: 6
                        anchors.baseline: score.baseline
                        text: "/ 100"
                        font: V5HudSurfaceLooks.police(12, Font.DemiBold)
                        color: V5HudLooks.faible
                        Accessible.ignored: true
                    }
                    Row {
                        anchors.right: parent.right
                        spacing: 6
                        Rectangle {
                            objectName: "pointDeFraicheur"
                            anchors.verticalCenter: parent.verticalCenter
                            visible: root.carte.point
                            width: 6
                            height: 6
                            radius: 3
                            color: root.carte.couleurDuPoint
                            Accessible.role: Accessible.StaticText
                            Accessible.name: root.carte.motDuPoint
                            ToolTip.visible: survolDuPoint.hovered
                            ToolTip.text: root.carte.motDuPoint
                            HoverHandler {
                                id: survolDuPoint
                            }
                        }
                        V5BoutonOrvanel {
                            id: bouton
                            objectName: "boutonOrvanel"
                        }
                    }
                }
                // The meter: five segments sharing the width.
                Row {
                    objectName: "metre"
                    width: parent.width
                    height: 5
                    Accessible.ignored: true
                    Repeater {
                        model: root.carte.metre
                        delegate: Item {
                            required property real modelData
                            required property int index
                            objectName: "segment-" + index
                            width: parent.width / 5
                            height: 5
                            V5Shape {
                                x: 2
                                width: Math.max(0, parent.width - 4)
                                height: 5
                                capsule: true
                                continuous: true
                                fill: Qt.rgba(1, 1, 1, 0.12)
                            }
                            V5Shape {
                                objectName: "remplissage"
                                x: 2
                                width: Math.max(0, (parent.width - 4) * modelData)
                                height: 5
                                visible: width > 0
                                capsule: true
                                continuous: true
                                fill: root.carte.teinte
                            }
                        }
                    }
                }
            }
            Item {
                width: parent.width
                height: 76
                V5Instruments {
                    objectName: "instruments"
                    anchors.bottom: parent.bottom
                    width: parent.width
                    instruments: root.surface.instruments
                }
            }
        }
    }
    TapHandler {
        objectName: "toucher"
        onTapped: root.ouvrir()
    }
}
