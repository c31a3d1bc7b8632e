// The small outlined button of the item list: 11 px medium, a 72 px frame, radius 5, dimmed while pressed.
import QtQuick
import Orvanel

Item {
    id: root
    readonly property orvanelContentPalette contentPalette: OrvanelPalette.of(root.V5Env.v5IsDark)
    property string label
    property bool filled: false
    property bool muted: false
    signal clicked

    implicitWidth: 72
    implicitHeight: word.implicitHeight + 8
    Accessible.role: Accessible.Button
    activeFocusOnTab: true
    Accessible.onPressAction: root.clicked()
    Accessible.name: root.label

    V5Shape {
        anchors.centerIn: parent
        width: word.implicitWidth + 20
        height: parent.height
        radius: 5
        continuous: true
        opacity: area.pressed ? 0.75 : 1
        fill: root.filled ? root.contentPalette.vCCard : "transparent"
        stroke: root.filled ? root.contentPalette.vCBorder : Qt.rgba(root.contentPalette.vCText.r, root.contentPalette.vCText.g,
                                                                root.contentPalette.vCText.b, 0.2)
        strokeWidth: 1
        Text {
            id: word
            anchors.centerIn: parent
            text: root.label
            textFormat: Text.PlainText
            font: OrvanelControlLooks.face(11, Font.Medium)
            color: root.filled ? root.contentPalette.vCText2 : root.muted ? root.contentPalette.vCText2 : root.contentPalette.vCText
        }
    }
    MouseArea {
        id: area
        anchors.fill: parent
        onClicked: root.clicked()
    }
}
