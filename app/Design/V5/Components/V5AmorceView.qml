// A page's one-sentence introduction in its domain's accent: the brand mark, the text wrapping under itself, and
// a close button that asks for the banner to go for good. Announced as one labelled group holding its text and
// its button.
import QtQuick
import QtQuick.Controls.Basic
import Orvanel

Item {
    id: root
    required property string texte
    required property v5Tone tone
    readonly property v5AmorceLook look: V5PageLooks.amorce(root.tone, root.texte, root.V5Env.v5IsDark)
    readonly property v5PageMetrics metrics: V5PageLooks.metrics

    signal fermer()

    implicitWidth: 2 * root.metrics.amorcePaddingX + 2 * root.metrics.amorceSpacing + mark.width + sentence.implicitWidth
                   + closeButton.width
    implicitHeight: content.height + 2 * root.metrics.amorcePaddingY
    Accessible.role: Accessible.Grouping
    Accessible.name: root.look.accessibleName

    V5Shape {
        id: background
        anchors.fill: parent
        radius: root.metrics.amorceRadius
        fill: root.look.fill
        stroke: root.look.border
    }
    Item {
        id: content
        x: root.metrics.amorcePaddingX
        y: root.metrics.amorcePaddingY
        width: root.width - 2 * root.metrics.amorcePaddingX
        height: Math.max(mark.y + mark.height, sentence.height, closeButton.height)

        V5BrandMark {
            id: mark
            y: root.metrics.amorceMarkTop
            side: root.metrics.amorceMarkSide
            width: root.metrics.amorceMarkSide
            height: root.metrics.amorceMarkSide
        }
        Text {
            id: sentence
            x: mark.width + root.metrics.amorceSpacing
            width: content.width - x - root.metrics.amorceSpacing - closeButton.width
            text: root.texte
            wrapMode: Text.Wrap
            font: root.look.font
            color: root.V5Env.tokens.ink
        }
        AbstractButton {
            id: closeButton
            x: content.width - width
            width: root.metrics.amorceCloseBox
            height: root.metrics.amorceCloseBox
            padding: 0
            Accessible.role: Accessible.Button
            Accessible.name: root.look.fermerLabel
            Accessible.description: root.look.aide
            onClicked: root.fermer()

            contentItem: V5IconView {
                icon: root.look.fermerIcon
                box: root.metrics.amorceCloseBox
                glyph: root.metrics.amorceCloseGlyph
                tint: root.V5Env.tokens.ink2
            }
            V5AideView {
                id: aide
                anchors.fill: parent
                texte: root.look.aide
            }
        }
    }
}
