// The capsule button of the agenda modules: 22 points high, its title in the notch face at 11 points; `plein`
// for the main action (white capsule, black title), else a faint capsule. Disabled, it ignores taps.
import QtQuick
import Orvanel

V5BoutonAPrise {
    id: root
    required property string titre
    property bool plein: false

    dessin: 22
    mot: root.titre

    Item {
        implicitWidth: titre.implicitWidth + 24
        implicitHeight: 22

        V5Shape {
            objectName: "capsule"
            anchors.fill: parent
            capsule: true
            continuous: true
            fill: V5AgendaLooks.capsuleDuBouton(root.plein)
        }
        Text {
            id: titre
            objectName: "titreDuBouton"
            anchors.centerIn: parent
            text: root.titre
            textFormat: Text.PlainText
            font: V5AgendaLooks.hud(11, Font.DemiBold)
            color: V5AgendaLooks.encreDuBouton(root.plein)
            wrapMode: Text.NoWrap
            Accessible.ignored: true
        }
    }
}
