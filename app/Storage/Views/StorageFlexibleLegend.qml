// The disk card's legend: per item a dot in its colour, the label and the size, wrapping in lines 4 apart.
import QtQuick
import Orvanel

FlowLayout {
    id: root
    readonly property orvanelContentPalette contentPalette: OrvanelPalette.of(root.V5Env.v5IsDark)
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
                color: OrvanelPalette.inAppearance(modelData.color, root.V5Env.v5IsDark)
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: modelData.label
                textFormat: Text.PlainText
                font: StorageContentLooks.legendLabel
                color: root.contentPalette.vCText2
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: modelData.sizeText
                textFormat: Text.PlainText
                font: StorageContentLooks.legendSize
                color: root.contentPalette.vCMuted
            }
        }
    }
}
