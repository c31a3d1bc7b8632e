// The complete layout's identity card: a small ring, the verdict and the trend, and one bar per health dimension.
import QtQuick
import Orvanel

LumenoCard {
    id: card
    objectName: "identityCard"
    required property OverviewLumenoPage page
    readonly property var cards: card.page.verdictCards
    radius: 16
    implicitHeight: row.implicitHeight + 26

    Row {
        id: row
        x: 18
        anchors.verticalCenter: parent.verticalCenter
        width: card.width - 36
        spacing: 16
        LumenoScoreRing {
            anchors.verticalCenter: parent.verticalCenter
            value: card.cards.ringValue ?? 0
            bandOnly: true
            size: 88
            stroke: 8
            color: (card.cards.ringAlert ?? false) ? card.palette.alert : card.palette.amber
            label: ""
            animated: false
            isDark: card.isDark
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 10
            Row {
                spacing: 8
                Text {
                    objectName: "identityTitle"
                    text: card.cards.title ?? ""
                    textFormat: Text.PlainText
                    font: Lumeno.bricolage(Font.ExtraBold, 18)
                    color: card.palette.ink
                }
                LumenoTrend {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: (card.cards.trendKind ?? 0) === 1
                    delta: card.cards.trendDelta ?? ""
                    up: card.cards.trendUp ?? false
                    goodWhenUp: true
                    isDark: card.isDark
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: (card.cards.trendKind ?? 0) === 2
                    text: "comparaison dès demain"
                    font: Lumeno.bricolage(Font.Normal, 11)
                    color: card.palette.inkFaint
                }
            }
            Row {
                objectName: "dimensions"
                visible: (card.cards.dims ?? []).length > 0
                spacing: 12
                Repeater {
                    model: card.cards.dims ?? []
                    Column {
                        required property var modelData
                        objectName: "dim:" + modelData.label
                        spacing: 3
                        Text {
                            text: modelData.label
                            font: Lumeno.bricolage(Font.Bold, 10, 0.5)
                            color: card.palette.inkFaint
                        }
                        LumenoAbsoluteBar {
                            objectName: "bar"
                            width: 72
                            barHeight: 6
                            fraction: modelData.score / 100
                            animated: false
                            color: modelData.colour === "alert" ? card.palette.alert
                                 : modelData.colour === "good" ? card.palette.good : card.palette.amber
                            isDark: card.isDark
                        }
                        Text {
                            text: String(modelData.score)
                            font: Lumeno.spline(Font.DemiBold, 12)
                            color: card.palette.inkSoft
                        }
                    }
                }
            }
        }
    }
}
