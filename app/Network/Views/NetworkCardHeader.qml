// A card's header band: its title in small capitals on the left, the card's own items on the right, a hairline
// along the bottom.
import QtQuick
import Orvanel

Item {
    id: root
    readonly property orvanelContentPalette contentPalette: OrvanelPalette.of(root.V5Env.v5IsDark)
    required property string title
    default property alias trailing: trailingRow.data

    width: parent ? parent.width : 0
    implicitHeight: Math.max(titleText.implicitHeight, trailingRow.implicitHeight) + 18

    Text {
        id: titleText
        objectName: "cardTitle"
        anchors.left: parent.left
        anchors.leftMargin: 14
        anchors.verticalCenter: parent.verticalCenter
        text: root.title
        textFormat: Text.PlainText
        font: NetworkLooks.cardTitle
        color: root.contentPalette.vCText2
    }
    Row {
        id: trailingRow
        anchors.right: parent.right
        anchors.rightMargin: 14
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8
    }
    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        color: root.contentPalette.vCBorder
    }
}
