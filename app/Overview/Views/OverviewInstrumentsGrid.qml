// The six instrument cards of the complete layout, in their fixed order, in 3, 2 or 1 equal columns; the card of
// the page's first culprit is outlined.
import QtQuick
import Orvanel

Grid {
    id: grid
    objectName: "instrumentsGrid"
    required property OverviewLumenoPage page
    property bool isDark: false
    readonly property lumenoPalette palette: Lumeno.palette(grid.isDark)
    readonly property var cards: grid.page.instruments
    readonly property real cardWidth: Math.max(0, (grid.width - (grid.columns - 1) * 13) / grid.columns)
    property var heights: []

    columns: grid.page.gridColumns
    spacing: 13

    // Each row as tall as its tallest card.
    function rowHeight(index) {
        let tallest = 0;
        const first = Math.floor(index / grid.columns) * grid.columns;
        for (let i = first; i < Math.min(first + grid.columns, cards.count); ++i) {
            const card = cards.itemAt(i);
            if (card) tallest = Math.max(tallest, card.implicitHeight);
        }
        return tallest;
    }

    Repeater {
        id: cards
        model: grid.cards.length
        LumenoCard {
            id: card
            required property int index
            readonly property overviewInstrumentCard dom: grid.cards[index] ?? ({})
            objectName: "instrument:" + card.dom.key
            radius: 16
            isDark: grid.isDark
            width: grid.cardWidth
            height: grid.rowHeight(card.index) + 0 * grid.columns
            implicitHeight: column.implicitHeight + 26

            V5Shape {
                objectName: "faultOutline"
                visible: card.dom.isFault
                anchors.fill: parent
                radius: 16
                continuous: true
                stroke: Qt.rgba(grid.palette.alert.r, grid.palette.alert.g, grid.palette.alert.b, 0.45)
                strokeWidth: 1.5
            }
            Column {
                id: column
                x: 18
                y: 13
                width: card.width - 36
                spacing: 9

                Item {
                    width: parent.width
                    height: Math.max(title.implicitHeight, badge.implicitHeight)
                    Row {
                        spacing: 7
                        anchors.verticalCenter: parent.verticalCenter
                        Text {
                            id: title
                            anchors.verticalCenter: parent.verticalCenter
                            text: card.dom.name
                            textFormat: Text.PlainText
                            font: Lumeno.bricolage(Font.Bold, 15)
                            color: grid.palette.ink
                        }
                        LumenoBadge {
                            id: badge
                            objectName: "badge"
                            anchors.verticalCenter: parent.verticalCenter
                            visible: card.dom.badge.length > 0
                            text: card.dom.badge
                            tone: card.dom.tone === 2 ? "alert" : "amber"
                            isDark: grid.isDark
                        }
                    }
                    Text {
                        objectName: "trend"
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        visible: card.dom.trend.length > 0
                        text: card.dom.trend
                        textFormat: Text.PlainText
                        font: Lumeno.bricolage(Font.Bold, 11)
                        color: card.dom.trendTone === 0 ? grid.palette.alert
                             : card.dom.trendTone === 1 ? grid.palette.good : grid.palette.inkFaint
                    }
                }
                Row {
                    spacing: 14
                    Loader {
                        objectName: "gauge"
                        visible: card.dom.gaugeKind !== "none"
                        active: visible
                        anchors.verticalCenter: parent.verticalCenter
                        readonly property color tint: card.dom.gaugeColour === "alert" ? grid.palette.alert
                                                    : card.dom.gaugeColour === "good" ? grid.palette.good : grid.palette.amber
                        sourceComponent: card.dom.gaugeKind === "miniRing" ? miniRing
                                       : card.dom.gaugeKind === "absoluteBar" ? absoluteBar
                                       : card.dom.gaugeKind === "tickGauge" ? tickGauge
                                       : card.dom.gaugeKind === "ghostBars" ? ghostBars : unavailableRing
                        Component {
                            id: miniRing
                            LumenoMiniRing {
                                value: card.dom.gaugeValue; suffix: "%"; size: 72; stroke: 7
                                bandOnly: true
                                color: parent ? parent.tint : grid.palette.amber
                                animated: false; isDark: grid.isDark
                            }
                        }
                        Component {
                            id: absoluteBar
                            Item {
                                width: 110; height: 72
                                LumenoAbsoluteBar {
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: 110; barHeight: 10
                                    fraction: card.dom.gaugeFraction
                                    marks: [0.25, 0.5, 0.75]
                                    color: parent.parent ? parent.parent.tint : grid.palette.amber
                                    animated: false; isDark: grid.isDark
                                }
                            }
                        }
                        Component {
                            id: tickGauge
                            LumenoTickGauge {
                                fraction: card.dom.gaugeFraction; ticks: 36; size: 72
                                centerText: card.dom.gaugeCenterText
                                color: parent ? parent.tint : grid.palette.amber
                                animated: false; isDark: grid.isDark
                            }
                        }
                        Component {
                            id: ghostBars
                            LumenoGhostBars {
                                width: 120; height: 60
                                values: card.dom.gaugeValues
                                color: parent ? parent.tint : grid.palette.amber
                                animated: false; isDark: grid.isDark
                            }
                        }
                        Component {
                            id: unavailableRing
                            LumenoUnavailableRing { size: 72; stroke: 7; isDark: grid.isDark }
                        }
                    }
                    Item {
                        anchors.verticalCenter: parent.verticalCenter
                        width: value.implicitWidth + 4 + unit.implicitWidth
                        height: value.implicitHeight
                        Text {
                            id: value
                            objectName: "value"
                            text: card.dom.value
                            textFormat: Text.PlainText
                            font: Lumeno.spline(Font.Bold, 32)
                            color: card.dom.tone === 2 ? grid.palette.alert : grid.palette.ink
                        }
                        Text {
                            id: unit
                            objectName: "unit"
                            x: value.implicitWidth + 4
                            anchors.baseline: value.baseline
                            text: card.dom.unit
                            textFormat: Text.PlainText
                            font: Lumeno.spline(Font.Normal, 13)
                            color: grid.palette.inkFaint
                        }
                    }
                }
                Column {
                    width: parent.width
                    spacing: 4
                    Repeater {
                        model: card.dom.rowLabels.length
                        DottedLeaderRow {
                            required property int index
                            width: parent.width
                            label: card.dom.rowLabels[index] ?? ""
                            value: card.dom.rowValues[index] ?? ""
                            isDark: grid.isDark
                        }
                    }
                }
            }
        }
    }
}
