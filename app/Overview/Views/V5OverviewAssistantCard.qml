// The assistant card on its chromatic surface: the title with the "Local" badge, one sentence about the machine
// and, at the bottom, the question to hand to the assistant. Made for the assistant slice it was given, yet the
// calm sentence follows the page's episode at once. The button only posts the question; the window answers it.
import QtQuick
import Orvanel

Item {
    id: root
    property var donnees
    required property V5OverviewPage page
    readonly property v5OverviewAssistant carte: V5OverviewStoryLooks.assistantCard(root.donnees, root.page.hasEpisode)
    readonly property real padding: 18
    readonly property color amber: root.V5Env.v5IsDark ? V5OverviewStoryLooks.amber.dark
                                                       : V5OverviewStoryLooks.amber.light

    implicitHeight: Math.max(V5OverviewLooks.cardMinHeight, root.padding + header.height + 12 + sentence.height
                             + 12 + 8 + 12 + button.height + root.padding)

    V5Card {
        anchors.fill: parent
        radius: 22
        background: "transparent"
        isElevated: true

        Item {
            width: root.width
            height: root.height

            V5ChromaticSurface {
                anchors.fill: parent
                surface: V5OverviewStoryLooks.assistantSurface
                radius: 22
                scrim: 1
            }
            Item {
                id: header
                objectName: "assistantHeader"
                x: root.padding
                y: root.padding
                width: Math.max(0, root.width - 2 * root.padding)
                height: Math.max(titleText.height, badge.height)

                Text {
                    id: titleText
                    anchors.left: parent.left
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.max(0, Math.min(implicitWidth, header.width - badge.width))
                    text: root.carte.title
                    font: V5OverviewStoryLooks.matterLabelFont
                    color: root.V5Env.tokens.ink
                    opacity: 0.72
                    elide: Text.ElideRight
                }
                Row {
                    id: badge
                    objectName: "assistantBadge"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 5

                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 6
                        height: 6
                        radius: 3
                        color: root.amber
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: root.carte.badge
                        font: V5OverviewStoryLooks.matterLabelFont
                        color: root.V5Env.tokens.ink2
                    }
                }
            }
            Text {
                id: sentence
                objectName: "assistantLine"
                x: root.padding
                y: header.y + header.height + 12
                width: header.width
                text: root.carte.line
                textFormat: Text.PlainText
                font: V5OverviewStoryLooks.bodyFont
                color: root.V5Env.tokens.ink
                wrapMode: Text.Wrap
                lineHeightMode: Text.FixedHeight
                lineHeight: V5OverviewStoryLooks.sentenceLineHeight
            }
            Item {
                x: root.padding
                y: Math.max(sentence.y + sentence.height + 12 + 8 + 12, root.height - root.padding - button.height)
                width: header.width
                height: button.height

                V5Button {
                    id: button
                    objectName: "assistantButton"
                    role: "secondary"
                    accent: V5OverviewStoryLooks.amber
                    isFullWidth: true
                    text: root.carte.question
                    onClicked: root.page.ask(root.carte.question)
                }
            }
        }
    }
}
