// The narrative card: the verdict's icon beside the title and the sentences on the disk's state.
import QtQuick
import Orvanel

Item {
    id: root
    required property storageNarrativeLook look

    implicitHeight: Math.max(icon.height, texts.implicitHeight) + 24

    V5Shape {
        anchors.fill: parent
        radius: 12
        continuous: true
        fill: OrvanelPalette.vCCard
        stroke: OrvanelPalette.vCBorder
        strokeWidth: 1
    }
    // storageVerdictIcon
    V5Shape {
        id: icon
        objectName: "storageVerdictIcon"
        x: 14
        y: 12
        width: 32
        height: 32
        radius: 8
        continuous: true
        fill: root.look.wash
        Text {
            objectName: "verdictGlyph"
            anchors.centerIn: parent
            text: root.look.glyph
            font: StorageContentLooks.verdictSymbol
            color: root.look.color
        }
    }
    Column {
        id: texts
        anchors.left: icon.right
        anchors.leftMargin: 12
        anchors.right: parent.right
        anchors.rightMargin: 14
        y: 12
        spacing: 6
        Text {
            objectName: "narrativeTitle"
            width: parent.width
            text: root.look.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: StorageContentLooks.narrativeTitle
            color: OrvanelPalette.vCText
        }
        Text {
            objectName: "narrativeBody"
            width: parent.width
            text: root.look.body
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            lineHeightMode: Text.FixedHeight
            lineHeight: fontMetrics.height + 2
            font: StorageContentLooks.narrativeBody
            color: OrvanelPalette.vCText2
            FontMetrics {
                id: fontMetrics
                font: StorageContentLooks.narrativeBody
            }
        }
    }
}
