// The frame of the overview's dimension cards: a header of icon, title, optional subtitle and optional verdict, then
// the card's own content at the top. At least 190 high, and as tall as its row when the row is taller.
import QtQuick
import Orvanel

Item {
    id: root
    required property string title
    property string subtitle
    property string verdict
    required property int icon
    default property alias body: bodyColumn.data
    readonly property real padding: 18

    implicitHeight: Math.max(V5OverviewLooks.cardMinHeight, header.height + 16 + bodyColumn.implicitHeight
                             + 2 * root.padding)

    V5Card {
        anchors.fill: parent
        radius: 22
        background: root.V5Env.tokens.surface
        isElevated: true
    }
    Item {
        id: header
        objectName: "header"
        x: root.padding
        y: root.padding
        width: root.width - 2 * root.padding
        height: Math.max(22, titleText.height)

        V5IconView {
            id: glyph
            anchors.verticalCenter: parent.verticalCenter
            icon: root.icon
            box: 22
            glyph: 17
            tint: root.V5Env.tokens.ink
        }
        Text {
            id: titleText
            objectName: "title"
            anchors.left: glyph.right
            anchors.leftMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            text: root.title
            font: V5OverviewLooks.titleFont
            color: root.V5Env.tokens.ink
        }
        Text {
            id: subtitleText
            objectName: "subtitle"
            visible: root.subtitle.length > 0
            anchors.left: titleText.right
            anchors.leftMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, Math.min(implicitWidth, verdictText.x - 8 - x))
            text: root.subtitle
            font: V5OverviewLooks.labelFont
            color: root.V5Env.tokens.ink2
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        Text {
            id: verdictText
            objectName: "verdict"
            visible: root.verdict.length > 0
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: root.verdict
            font: V5OverviewLooks.labelFont
            color: root.V5Env.tokens.ink2
        }
    }
    Column {
        id: bodyColumn
        objectName: "content"
        x: root.padding
        y: header.y + header.height + 16
        width: root.width - 2 * root.padding
        spacing: 16
    }
}
