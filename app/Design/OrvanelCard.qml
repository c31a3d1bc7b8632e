// The first control set's card: a white card of radius 12 outlined in vCBorder, a header of the title in capitals
// with the `meta` items at its trailing end over a hairline rule, and the content (the card's children) padded 18
// under it. It takes the width it is given; its height is the header's and the content's.
import QtQuick
import Orvanel

Item {
    id: root
    readonly property orvanelContentPalette contentPalette: OrvanelPalette.of(root.V5Env.v5IsDark)
    required property string title
    property alias meta: metaRow.data
    default property alias content: body.data

    implicitWidth: Math.max(header.implicitWidth, body.childrenRect.width + 36)
    implicitHeight: header.height + body.childrenRect.height + 36

    V5Shape {
        anchors.fill: parent
        radius: OrvanelRadius.card
        continuous: true
        fill: root.contentPalette.vCCard
    }
    Item {
        id: header
        objectName: "cardHeader"
        width: root.width
        height: Math.max(titleText.implicitHeight, metaRow.implicitHeight) + 24
        implicitWidth: titleText.implicitWidth + metaRow.implicitWidth + 36 + 8

        Text {
            id: titleText
            objectName: "cardTitle"
            anchors.left: parent.left
            anchors.leftMargin: 18
            anchors.right: metaRow.left
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            elide: Text.ElideRight
            text: root.title
            textFormat: Text.PlainText
            font: OrvanelSwitchLooks.cardTitle
            color: root.contentPalette.vCText
        }
        Row {
            id: metaRow
            objectName: "cardMeta"
            anchors.right: parent.right
            anchors.rightMargin: 18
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
    Item {
        id: body
        objectName: "cardBody"
        x: 18
        y: header.height + 18
        width: root.width - 36
        height: childrenRect.height
    }
    V5Shape {
        anchors.fill: parent
        radius: OrvanelRadius.card
        continuous: true
        stroke: root.contentPalette.vCBorder
        strokeWidth: 1
    }
}
