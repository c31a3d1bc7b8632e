// The body of a filled desk tile: its caption, figure (with its gauge 3 points under it, as wide as the text),
// media row, weather row, owl invitation or the time and day. The date ticks every 30 seconds on the clock given.
import QtQuick
import QtQuick.Layouts
import Orvanel

ColumnLayout {
    id: root
    required property V5ModeleDuBureau bureau
    required property int widget
    property bool sombre: true
    property OrvanelClockHandle horloge: null
    readonly property int cadence: 30000
    property real maintenant: V5HudLooks.secondes(root.horloge)
    readonly property var lignes: {
        root.bureau.revision;
        return root.bureau.corps(root.widget, root.sombre);
    }

    function relire() {
        root.maintenant = V5HudLooks.secondes(root.horloge);
    }

    spacing: 4

    component Legende: Text {
        textFormat: Text.PlainText
        font: root.bureau.legende()
        color: V5HudLooks.faible
        maximumLineCount: 1
        elide: Text.ElideRight
        Layout.fillWidth: true
    }
    component Valeur: Text {
        id: valeur
        property var jauge: undefined
        textFormat: Text.PlainText
        font: root.bureau.valeur()
        maximumLineCount: 1
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: Math.floor(font.pixelSize * 0.7)
        elide: Text.ElideRight
        Layout.fillWidth: true

        Item {
            objectName: "jauge"
            visible: valeur.jauge !== undefined && valeur.jauge !== null
            x: 0
            y: valeur.height - height + 3
            width: valeur.contentWidth
            height: 3

            V5Shape {
                anchors.fill: parent
                capsule: true
                continuous: true
                fill: V5HudLooks.releveDoux
            }
            V5Shape {
                objectName: "remplissage"
                width: parent.width * (valeur.jauge || 0)
                height: 3
                capsule: true
                continuous: true
                fill: V5HudLooks.moyenne
            }
        }
    }

    Repeater {
        model: root.lignes

        Loader {
            id: ligne
            required property var modelData
            required property int index
            objectName: "ligne_" + ligne.index
            Layout.fillWidth: true
            sourceComponent: {
                switch (ligne.modelData.sorte) {
                case "valeur": return valeur;
                case "media": return media;
                case "meteo": return meteo;
                case "chouette": return chouette;
                case "date": return date;
                default: return legende;
                }
            }

            Component {
                id: legende
                Legende {
                    objectName: "legende"
                    text: ligne.modelData.texte
                    Accessible.ignored: ligne.modelData.cacheeAuxAides
                }
            }
            Component {
                id: valeur
                Valeur {
                    objectName: "valeur"
                    text: ligne.modelData.texte
                    color: ligne.modelData.teinte
                    jauge: ligne.modelData.jauge
                }
            }
            Component {
                id: media
                RowLayout {
                    spacing: 7
                    V5IconeAjustee {
                        objectName: "pochette"
                        visible: ligne.modelData.pochette
                        fournisseur: root.bureau.pochette
                        identifiant: "pochette"
                        Layout.preferredWidth: 30
                        Layout.preferredHeight: 30
                        Layout.alignment: Qt.AlignTop
                        Accessible.ignored: true
                    }
                    ColumnLayout {
                        spacing: 4
                        Layout.fillWidth: true
                        Valeur {
                            objectName: "titre"
                            text: ligne.modelData.texte
                            color: ligne.modelData.teinte
                        }
                        Legende {
                            objectName: "legendeDuMedia"
                            text: ligne.modelData.legende
                        }
                    }
                }
            }
            Component {
                id: meteo
                RowLayout {
                    spacing: 6
                    Text {
                        objectName: "ciel"
                        visible: ligne.modelData.ciel !== ""
                        text: V5HudLooks.symbole(ligne.modelData.ciel)
                        font: root.bureau.ciel()
                        color: ligne.modelData.teinteDuCiel
                        Layout.alignment: Qt.AlignVCenter
                        Accessible.ignored: true
                    }
                    Valeur {
                        objectName: "degres"
                        text: ligne.modelData.texte
                        color: ligne.modelData.teinteDeTemperature !== undefined
                               && ligne.modelData.teinteDeTemperature !== null
                               ? ligne.modelData.teinteDeTemperature : ligne.modelData.teinte
                        Layout.fillWidth: false
                        Layout.alignment: Qt.AlignVCenter
                    }
                }
            }
            Component {
                id: chouette
                ColumnLayout {
                    spacing: 4
                    Accessible.role: Accessible.StaticText
                    Accessible.name: "Texte — résumer ou traduire un document"
                    Text {
                        text: ligne.modelData.texte
                        textFormat: Text.PlainText
                        font: root.bureau.invitation()
                        color: V5HudLooks.donnee
                        maximumLineCount: 1
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: Math.floor(font.pixelSize * 0.85)
                        Layout.fillWidth: true
                        Accessible.ignored: true
                    }
                    Legende {
                        text: ligne.modelData.legende
                        Accessible.ignored: true
                    }
                }
            }
            Component {
                id: date
                ColumnLayout {
                    spacing: 4
                    Valeur {
                        objectName: "heure"
                        text: root.bureau.heure(root.maintenant)
                        color: V5HudLooks.donnee
                    }
                    Legende {
                        objectName: "jour"
                        text: root.bureau.jour(root.maintenant)
                    }
                    Timer {
                        interval: root.cadence
                        repeat: true
                        running: true
                        onTriggered: root.relire()
                    }
                }
            }
        }
    }
}
