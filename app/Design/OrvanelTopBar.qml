// The first-generation page top bar: the title and, when given, the subtitle under it on the left, the page's own
// items on the right, on the page ground with a hairline along the bottom.
import QtQuick
import Orvanel

Rectangle {
    id: root
    readonly property orvanelContentPalette contentPalette: OrvanelPalette.of(root.V5Env.v5IsDark)
    required property string title
    property string subtitle: ""
    default property alias trailing: trailingRow.data

    implicitHeight: Math.max(titles.implicitHeight, trailingRow.implicitHeight) + 16
    color: root.contentPalette.vCBg

    Column {
        id: titles
        anchors.left: parent.left
        anchors.leftMargin: 20
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2

        Text {
            objectName: "topBarTitle"
            text: root.title
            textFormat: Text.PlainText
            font: OrvanelControlLooks.topBarTitle
            color: root.contentPalette.vCText
        }
        Text {
            objectName: "topBarSubtitle"
            visible: root.subtitle !== ""
            text: root.subtitle
            textFormat: Text.PlainText
            font: OrvanelControlLooks.topBarSubtitle
            color: root.contentPalette.vCText2
        }
    }
    Row {
        id: trailingRow
        anchors.right: parent.right
        anchors.rightMargin: 20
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
