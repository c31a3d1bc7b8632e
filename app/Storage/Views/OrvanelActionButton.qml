// The small outlined button of the item list: 11 px medium, a 72 px frame, radius 5, dimmed while pressed.
import QtQuick
import Orvanel

Item {
    id: root
    property string label
    property bool filled: false
    property bool muted: false
    signal clicked

    implicitWidth: 72
    implicitHeight: word.implicitHeight + 8
    Accessible.role: Accessible.Button
    Accessible.name: root.label

    V5Shape {
        anchors.centerIn: parent
        width: word.implicitWidth + 20
        height: parent.height
        radius: 5
        continuous: true
        opacity: area.pressed ? 0.75 : 1
        fill: root.filled ? OrvanelPalette.vCCard : "transparent"
        stroke: root.filled ? OrvanelPalette.vCBorder : Qt.rgba(OrvanelPalette.vCText.r, OrvanelPalette.vCText.g,
                                                                OrvanelPalette.vCText.b, 0.2)
        strokeWidth: 1
        Text {
            id: word
            anchors.centerIn: parent
            text: root.label
            textFormat: Text.PlainText
            font: OrvanelControlLooks.face(11, Font.Medium)
            color: root.filled ? OrvanelPalette.vCText2 : root.muted ? OrvanelPalette.vCText2 : OrvanelPalette.vCText
        }
    }
    MouseArea {
        id: area
        anchors.fill: parent
        onClicked: root.clicked()
    }
}
