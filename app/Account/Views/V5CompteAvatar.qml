// The portrait: the picture covering a circle, or the name's initial on the page accent; a one-device-pixel ring
// inside the edge either way.
import QtQuick
import Orvanel

Item {
    id: root
    required property V5CompteState pageState
    required property color accent
    property real side: 64

    width: root.side
    height: root.side
    Accessible.role: Accessible.Graphic
    Accessible.name: root.pageState.hasAvatar ? "Photo de profil" : "Aucune photo de profil"

    V5CompteAvatarImage {
        objectName: "portrait"
        anchors.fill: parent
        visible: root.pageState.hasAvatar
        image: root.pageState.avatar
    }
    Rectangle {
        anchors.fill: parent
        visible: !root.pageState.hasAvatar
        radius: width / 2
        color: root.accent

        Text {
            objectName: "initiale"
            anchors.centerIn: parent
            text: root.pageState.initial
            textFormat: Text.PlainText
            font: V5CompteLooks.initialFont(root.side)
            color: root.V5Env.tokens.raised
        }
    }
    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: "transparent"
        border.width: V5CompteLooks.hairline
        border.color: root.V5Env.tokens.stroke
    }
}
