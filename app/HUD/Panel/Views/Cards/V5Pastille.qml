// A chip of the countdown face: its text on a faint capsule, a little brighter for the pressed look.
import QtQuick
import Orvanel

Item {
    id: root
    property string texte
    property string libelle: root.texte  // spoken
    property bool appuyee: false
    signal action()

    implicitWidth: mot.implicitWidth + 24
    implicitHeight: mot.implicitHeight + 12

    Accessible.role: Accessible.Button
    Accessible.name: root.libelle
    Accessible.onPressAction: root.action()

    V5Shape {
        anchors.fill: parent
        capsule: true
        continuous: true
        fill: Qt.rgba(1, 1, 1, root.appuyee ? 0.14 : 0.10)
    }
    Text {
        id: mot
        anchors.centerIn: parent
        text: root.texte
        textFormat: Text.PlainText
        font: V5HudSurfaceLooks.police(13, Font.Medium)
        color: V5HudLooks.forte
        Accessible.ignored: true
    }
    MouseArea {
        anchors.fill: parent
        onClicked: root.action()
    }
}
