// The two round buttons of a pinned floating window: pause or resume, and stop, each drawn 22 points wide and
// answering over the button's enlarged target.
import QtQuick
import Orvanel

Row {
    id: root
    required property string symbolePause
    required property string motPause
    required property string motArret
    signal pause()
    signal arret()

    spacing: 4

    Repeater {
        model: [
            { symbole: root.symbolePause, mot: root.motPause, nom: "commandePause" },
            { symbole: "stop.fill", mot: root.motArret, nom: "commandeArret" }
        ]
        delegate: V5BoutonAPrise {
            required property var modelData
            objectName: modelData.nom
            dessin: 22
            mot: modelData.mot
            onAction: modelData.nom === "commandePause" ? root.pause() : root.arret()

            Item {
                implicitWidth: 22
                implicitHeight: 22
                Rectangle {
                    anchors.fill: parent
                    radius: width / 2
                    color: Qt.rgba(1, 1, 1, 0.18)
                }
                Text {
                    anchors.centerIn: parent
                    text: V5WidgetVolantLooks.symbole(modelData.symbole)
                    font: V5WidgetVolantLooks.symbolePetit
                    color: V5HudLooks.forte
                    Accessible.ignored: true
                }
            }
        }
    }
}
