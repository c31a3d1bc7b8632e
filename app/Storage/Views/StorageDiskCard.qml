// The disk card: the fixed label and, with disk figures, used over total; then the value line, the segmented bar
// and the legend.
import QtQuick
import Orvanel

Item {
    id: root
    readonly property orvanelContentPalette contentPalette: OrvanelPalette.of(root.V5Env.v5IsDark)
    required property storageDiskLook look

    implicitHeight: column.implicitHeight

    V5Shape {
        anchors.fill: parent
        radius: 12
        continuous: true
        fill: root.contentPalette.vCCard
        stroke: root.contentPalette.vCBorder
        strokeWidth: 1
    }
    Column {
        id: column
        width: parent.width

        Item {
            objectName: "diskHeader"
            width: parent.width
            height: Math.max(headerLabel.implicitHeight, headerFigures.implicitHeight) + 18
            Text {
                id: headerLabel
                objectName: "diskLabel"
                anchors.left: parent.left
                anchors.leftMargin: 14
                anchors.verticalCenter: parent.verticalCenter
                text: root.look.label
                textFormat: Text.PlainText
                font: StorageContentLooks.cardTitle
                color: root.contentPalette.vCMuted
            }
            Text {
                id: headerFigures
                objectName: "diskHeaderFigures"
                anchors.right: parent.right
                anchors.rightMargin: 14
                anchors.verticalCenter: parent.verticalCenter
                visible: root.look.headerFigures !== ""
                text: root.look.headerFigures
                textFormat: Text.PlainText
                font: StorageContentLooks.diskFigures
                color: root.contentPalette.vCText2
            }
            Rectangle {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                height: 1
                color: root.contentPalette.vCBg
            }
        }
        Column {
            x: 14
            width: parent.width - 28
            topPadding: 12
            bottomPadding: 12
            spacing: 10
            Item {
                width: parent.width
                height: Math.max(usedText.implicitHeight, freeText.implicitHeight)
                Text {
                    id: usedText
                    objectName: "diskUsed"
                    text: root.look.usedText
                    textFormat: Text.PlainText
                    font: StorageContentLooks.valueLine
                    color: root.contentPalette.vCText
                }
                Text {
                    id: freeText
                    objectName: "diskFree"
                    anchors.right: parent.right
                    text: root.look.freeText
                    textFormat: Text.PlainText
                    font: StorageContentLooks.valueLine
                    color: root.contentPalette.vCOk
                }
            }
            StorageSegmentedDiskBar {
                objectName: "diskBar"
                width: parent.width
                height: 8
                look: root.look
            }
            StorageFlexibleLegend {
                objectName: "diskLegend"
                width: parent.width
                items: root.look.legend
            }
        }
    }
}
