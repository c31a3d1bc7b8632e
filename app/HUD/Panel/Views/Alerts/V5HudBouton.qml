// A text button of the alert card's row: the key button filled with the alert's tint in bold dark text, the others
// outlined on a faint fill. Pressed, it dims to three quarters, without animation.
import QtQuick
import Orvanel

Item {
    id: root
    property string texte
    property bool estClef: false
    // {gras, texte, fond, contour}, the look the surface gives for this kind of button.
    property var look: ({})
    signal action()

    implicitWidth: mot.implicitWidth + 24
    implicitHeight: Math.max(29, mot.implicitHeight)
    opacity: zone.pressed ? 0.75 : 1

    Accessible.role: Accessible.Button
    Accessible.name: root.texte
    Accessible.onPressAction: root.action()

    V5Shape {
        objectName: "fond"
        anchors.fill: parent
        radius: 10
        continuous: true
        fill: root.look.fond || "transparent"
        stroke: root.estClef ? "transparent" : (root.look.contour || "transparent")
        strokeWidth: root.estClef ? 0 : 1
    }
    Text {
        id: mot
        objectName: "mot"
        anchors.centerIn: parent
        text: root.texte
        textFormat: Text.PlainText
        font: V5HudSurfaceLooks.police(12, root.look.gras ? Font.Bold : Font.Normal)
        color: root.look.texte || "white"
        Accessible.ignored: true
    }
    MouseArea {
        id: zone
        anchors.fill: parent
        onClicked: root.action()
    }
}
