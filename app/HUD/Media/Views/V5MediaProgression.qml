// Where the current track stands: a thin bar with its knob, and under it the elapsed and remaining times (only with
// a length). The position moves on between two reports, redrawn every second while playing and every minute
// otherwise, on the shared clock. Pressing or dragging shows the position under the finger; releasing asks for it
// once through surPosition, and the dragged position stays 0.6 s. Screen readers adjust it by ten seconds.
import QtQuick
import Orvanel

Item {
    id: root
    property var duree: undefined
    property var positionRelevee: undefined
    property var releveA: undefined  // seconds since 2001
    property real vitesse: 0
    property color accent: "white"
    property OrvanelClockHandle horloge: null
    property var tiree: undefined

    signal surPosition(real secondes)

    readonly property var etat: V5MediaLooks.etat(root.duree, root.positionRelevee, root.releveA, root.vitesse,
                                                  cadence.maintenant, root.tiree)
    readonly property string value: root.etat.ecoule

    implicitWidth: 200
    implicitHeight: colonne.implicitHeight

    Accessible.role: Accessible.Slider
    Accessible.name: "Position dans le morceau"
    Accessible.onIncreaseAction: root.ajuster(1)
    Accessible.onDecreaseAction: root.ajuster(-1)

    function ajuster(pas) {
        const position = V5MediaLooks.ajuste(root.etat.position, root.duree, pas);
        if (position !== undefined)
            root.surPosition(position);
    }

    V5CadenceDeLecture {
        id: cadence
        objectName: "cadence"
        horloge: root.horloge
        intervalle: V5MediaLooks.intervalle(root.vitesse)
        onEchu: root.tiree = undefined
    }

    Column {
        id: colonne
        width: root.width
        spacing: 3

        Item {
            id: zone
            objectName: "zone"
            width: parent.width
            height: 22

            Item {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width
                height: 4

                V5Shape {
                    anchors.fill: parent
                    capsule: true
                    continuous: true
                    fill: V5MediaLooks.piste
                }
                V5Shape {
                    objectName: "ecoulee"
                    width: root.etat.fraction * zone.width
                    height: parent.height
                    capsule: true
                    continuous: true
                    fill: root.accent
                }
                V5PoigneeDeCurseur {
                    objectName: "poignee"
                    cote: 11
                    x: root.etat.fraction * zone.width - 5.5
                    y: (parent.height - height) / 2
                }
            }

            MouseArea {
                anchors.fill: parent
                preventStealing: true
                function tirer(x) {
                    const position = V5MediaLooks.positionTiree(root.duree, x, zone.width);
                    if (position !== undefined)
                        root.tiree = position;
                }
                onPressed: mouse => tirer(mouse.x)
                onPositionChanged: mouse => tirer(mouse.x)
                onReleased: {
                    if (root.tiree === undefined)
                        return;
                    root.surPosition(root.tiree);
                    cadence.plusTard(V5MediaLooks.retourApresTirage);
                }
            }
        }

        Item {
            objectName: "temps"
            visible: root.etat.avecTemps
            width: parent.width
            height: visible ? ecoule.implicitHeight : 0

            Text {
                id: ecoule
                objectName: "ecoule"
                text: root.etat.ecoule
                font: V5MediaLooks.policeDesTemps
                color: V5MediaLooks.temps
            }
            Text {
                objectName: "restant"
                anchors.right: parent.right
                text: root.etat.restant
                font: V5MediaLooks.policeDesTemps
                color: V5MediaLooks.temps
            }
        }
    }
}
