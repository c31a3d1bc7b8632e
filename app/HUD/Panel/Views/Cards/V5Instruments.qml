// The computer card's row of gauges, one per vital, sharing the row equally: a 270° arc in the vital's tint with
// its glow over a faint track, the reading in its middle and the vital's icon under it.
import QtQuick
import QtQuick.Controls.Basic
import Orvanel

Row {
    id: root
    required property var instruments

    Repeater {
        model: root.instruments
        delegate: Item {
            id: instrument
            required property var modelData
            required property int index
            objectName: "instrument-" + index
            width: root.instruments.length > 0 ? root.width / root.instruments.length : 0
            height: colonne.implicitHeight
            Accessible.role: Accessible.Indicator
            Accessible.name: modelData.titre
            Accessible.description: modelData.valeurAccessible
            ToolTip.visible: survol.hovered
            ToolTip.text: modelData.titre

            HoverHandler {
                id: survol
            }
            Column {
                id: colonne
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 6

                Item {
                    width: 48
                    height: 48
                    V5ArcDuMoniteur {
                        objectName: "arc"
                        anchors.fill: parent
                        anchors.margins: -debord
                        trait: 4
                        arc: instrument.modelData.arc
                        couleur: instrument.modelData.couleurArc
                    }
                    Row {
                        anchors.centerIn: parent
                        spacing: 1
                        Text {
                            id: valeur
                            objectName: "valeur"
                            text: instrument.modelData.valeur
                            textFormat: Text.PlainText
                            font: V5HudSurfaceLooks.police(17, Font.DemiBold)
                            color: V5HudLooks.forte
                            Accessible.ignored: true
                        }
                        Text {
                            objectName: "unite"
                            anchors.baseline: valeur.baseline
                            visible: instrument.modelData.unite !== ""
                            text: instrument.modelData.unite
                            textFormat: Text.PlainText
                            font: V5HudSurfaceLooks.police(10, Font.Medium)
                            color: V5HudLooks.moyenne
                            Accessible.ignored: true
                        }
                    }
                }
                V5IconView {
                    objectName: "icone"
                    anchors.horizontalCenter: parent.horizontalCenter
                    icon: instrument.modelData.icone
                    box: 15
                    glyph: 14
                    tint: instrument.modelData.teinteDeLIcone
                }
            }
        }
    }
}
