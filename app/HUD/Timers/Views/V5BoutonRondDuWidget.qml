// A round button of the floating focus window: its symbol on a light disc, clickable on the disc only; its word is
// the tool tip and what screen readers read.
import QtQuick
import Orvanel

Item {
    id: root
    required property string symbole
    required property string mot
    signal action()

    implicitWidth: 28
    implicitHeight: 28
    Accessible.role: Accessible.Button
    Accessible.name: root.mot
    Accessible.onPressAction: root.action()

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: Qt.rgba(1, 1, 1, 0.16)
    }
    Text {
        anchors.centerIn: parent
        text: V5WidgetVolantLooks.symbole(root.symbole)
        font: V5WidgetVolantLooks.symboleMoyen
        color: V5HudLooks.forte
        Accessible.ignored: true
    }
    MouseArea {
        id: cible
        objectName: "cible"
        anchors.fill: parent
        containmentMask: QtObject {
            function contains(point: point): bool {
                const dx = point.x - root.width / 2
                const dy = point.y - root.height / 2
                return dx * dx + dy * dy <= root.width * root.width / 4
            }
        }
        onClicked: root.action()
    }
    V5AideView {
        texte: root.mot
        anchors.fill: parent
    }
}
