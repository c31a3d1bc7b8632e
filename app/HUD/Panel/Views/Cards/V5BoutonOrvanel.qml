// The product button of the computer card: the product's mark and a chevron in a faint capsule. It has no action of
// its own: a click on it is a click on the card.
import QtQuick
import QtQuick.Controls.Basic
import Orvanel

Item {
    id: root
    implicitWidth: rangee.implicitWidth + 16
    implicitHeight: 26
    Accessible.ignored: true
    ToolTip.visible: survol.hovered
    ToolTip.text: "Ouvrir Orvanel"

    V5Shape {
        anchors.fill: parent
        capsule: true
        continuous: true
        fill: Qt.rgba(1, 1, 1, 0.10)
        stroke: Qt.rgba(1, 1, 1, 0.12)
        strokeWidth: 1
    }
    Row {
        id: rangee
        anchors.centerIn: parent
        spacing: 4
        V5Watermark {
            objectName: "marque"
            anchors.verticalCenter: parent.verticalCenter
            width: 15
            height: 15
            teinte: V5HudLooks.moyenne
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: V5HudSurfaceLooks.symbole("chevron.right")
            font: V5HudSurfaceLooks.symboles(10)
            color: V5HudLooks.moyenne
        }
    }
    HoverHandler {
        id: survol
    }
}
