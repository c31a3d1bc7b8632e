// The shelf's invitation to drop files: a dashed rounded ground with a symbol and a line of text, livelier while a
// drag is over the panel. It takes no drop itself: the notch surface receives them.
import QtQuick
import Orvanel

Item {
    id: root
    required property bool vif

    Accessible.role: Accessible.StaticText
    Accessible.name: V5EtagereLooks.etiquetteDeZone

    V5FondDeZone {
        objectName: "fond"
        anchors.fill: parent
        vif: root.vif
    }
    Column {
        anchors.centerIn: parent
        spacing: 4

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: V5EtagereLooks.symboleDeZone
            font: V5EtagereLooks.policeDuSymbole
            color: root.vif ? V5HudLooks.forte : V5HudLooks.faible
            Accessible.ignored: true
        }
        Text {
            objectName: "texte"
            anchors.horizontalCenter: parent.horizontalCenter
            // The whole room, centred: a width read from its own implicit width loops once the room is narrower than
            // a letter.
            width: Math.max(0, root.width - 16)
            text: V5EtagereLooks.texteDeZone(root.vif)
            textFormat: Text.PlainText
            font: V5EtagereLooks.policeDeZone
            color: root.vif ? V5HudLooks.forte : V5HudLooks.faible
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            Accessible.ignored: true
        }
    }
}
