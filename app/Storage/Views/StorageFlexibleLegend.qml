// The disk card's legend: per item a dot in its colour, the label and the size, wrapping in lines 4 apart.
import QtQuick
import Orvanel

FlowLayout {
    id: root
    required property var items

    spacing: 12
    lineSpacing: 4

    Repeater {
        model: root.items
        delegate: Row {
            required property var modelData
            required property int index
            objectName: "legendItem-" + index
            spacing: 5
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: 7
                height: 7
                radius: 3.5
                color: modelData.color
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: modelData.label
                textFormat: Text.PlainText
                font: StorageContentLooks.legendLabel
                color: OrvanelPalette.vCText2
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: modelData.sizeText
                textFormat: Text.PlainText
                font: StorageContentLooks.legendSize
                color: OrvanelPalette.vCMuted
            }
        }
    }
}
