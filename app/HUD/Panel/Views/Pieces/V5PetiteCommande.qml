// The notch's circular icon command: a 20-point symbol, on a faint disc when `avecFond`, answering clicks over 24
// points; its word is the tool tip and what screen readers read. An unknown symbol name draws nothing.
import QtQuick
import Orvanel

V5BoutonAPrise {
    id: root
    required property string symbole
    property color teinte: V5HudLooks.moyenne
    property bool avecFond: false

    dessin: 20

    Item {
        implicitWidth: 20
        implicitHeight: 20

        Rectangle {
            objectName: "disque"
            anchors.fill: parent
            radius: width / 2
            color: root.avecFond ? V5HudLooks.releveDoux : "transparent"
        }
        Text {
            objectName: "symbole"
            anchors.centerIn: parent
            text: V5HudLooks.symbole(root.symbole)
            font: V5HudLooks.symboleDeCommande
            color: root.teinte
            Accessible.ignored: true
        }
    }
}
