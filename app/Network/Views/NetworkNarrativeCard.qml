// The narrative: the verdict's symbol on its tinted square, the verdict, and the body that counts the connections
// and names the programs in clear or the most active ones.
import QtQuick
import Orvanel

NetworkCardFrame {
    id: root
    readonly property orvanelContentPalette contentPalette: OrvanelPalette.of(root.V5Env.v5IsDark)
    required property NetworkContentPage page
    readonly property networkNarrativeLook look: root.page.narrative

    Item {
        width: root.width
        implicitHeight: Math.max(iconSquare.height, texts.implicitHeight) + 24

        V5Shape {
            id: iconSquare
            objectName: "narrativeIcon"
            x: 14
            y: 12
            width: 32
            height: 32
            radius: 8
            continuous: true
            fill: OrvanelPalette.inAppearance(root.look.toneBackground, root.V5Env.v5IsDark)
            Text {
                objectName: "narrativeSymbol"
                anchors.centerIn: parent
                text: root.look.glyph
                font: NetworkConnectionFaces.narrativeSymbol
                color: OrvanelPalette.inAppearance(root.look.tone, root.V5Env.v5IsDark)
            }
        }
        Column {
            id: texts
            x: iconSquare.x + iconSquare.width + 12
            y: 12
            width: Math.max(0, root.width - x - 14)
            spacing: 6
            Text {
                objectName: "narrativeSentence"
                width: parent.width
                text: root.look.sentence
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: NetworkConnectionFaces.sentence
                color: root.contentPalette.vCText
            }
            Text {
                id: bodyText
                objectName: "narrativeBody"
                width: parent.width
                text: root.look.body
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: NetworkConnectionFaces.narrativeBody
                color: root.contentPalette.vCText2
                // 2 points between lines on top of the face's own spacing.
                lineHeightMode: Text.FixedHeight
                lineHeight: Math.ceil(metrics.height) + 2
                FontMetrics {
                    id: metrics
                    font: bodyText.font
                }
            }
        }
    }
}
