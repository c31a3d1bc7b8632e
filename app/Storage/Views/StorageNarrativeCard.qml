// The narrative card: the verdict's icon beside the title and the sentences on the disk's state.
import QtQuick
import Orvanel

Item {
    id: root
    readonly property orvanelContentPalette contentPalette: OrvanelPalette.of(root.V5Env.v5IsDark)
    required property storageNarrativeLook look

    implicitHeight: Math.max(icon.height, texts.implicitHeight) + 24

    V5Shape {
        anchors.fill: parent
        radius: 12
        continuous: true
        fill: root.contentPalette.vCCard
        stroke: root.contentPalette.vCBorder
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
        fill: OrvanelPalette.inAppearance(root.look.wash, root.V5Env.v5IsDark)
        Text {
            objectName: "verdictGlyph"
            anchors.centerIn: parent
            text: root.look.glyph
            font: StorageContentLooks.verdictSymbol
            color: OrvanelPalette.inAppearance(root.look.color, root.V5Env.v5IsDark)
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
            color: root.contentPalette.vCText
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
            color: root.contentPalette.vCText2
            FontMetrics {
                id: fontMetrics
                font: StorageContentLooks.narrativeBody
            }
        }
    }
}
