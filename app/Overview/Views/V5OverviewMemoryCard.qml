// The memory card: the used memory with the total beside it, one row and gauge per part of the breakdown, and the
// note that explains the swap row when there is one, closed at first.
import QtQuick
import Orvanel

V5OverviewMetricCard {
    id: root
    required property v5OverviewMemoryFigures carte

    title: root.carte.title
    verdict: root.carte.verdict
    icon: V5OverviewLooks.memoryIcon

    Item {
        id: figures
        objectName: "memoryFigures"
        width: parent.width
        height: reading.height

        V5OverviewReading {
            id: reading
            objectName: "memoryReading"
            reading: root.carte.used
            size: V5MeasureLooks.Card
        }
        Text {
            objectName: "memoryTotal"
            visible: root.carte.hasTotal
            anchors.left: reading.right
            anchors.leftMargin: 4
            anchors.baseline: reading.baseline
            text: root.carte.totalText
            font: V5OverviewLooks.calloutFont
            color: root.V5Env.tokens.ink3
        }
    }
    Column {
        id: breakdown
        objectName: "memoryBreakdown"
        visible: root.carte.rows.length > 0
        width: parent.width
        spacing: 8

        Repeater {
            // A count, not the rows: each sample brings new rows, and a list as the model would make every row
            // again; by index the rows keep their items and only what changed is drawn again.
            model: root.carte.rows.length
            Column {
                id: entry
                objectName: "memoryRow"
                required property int index
                readonly property v5OverviewMemoryRow row: root.carte.row(entry.index)
                width: breakdown.width
                spacing: 4

                V5OverviewDetailRow {
                    width: entry.width
                    label: entry.row.label
                    reading: entry.row.reading
                }
                V5LinearGauge {
                    objectName: "memoryGauge"
                    width: entry.width
                    height: 5
                    fraction: entry.row.fraction
                    tint: root.V5Env.v5IsDark ? root.carte.gaugeTint.dark : root.carte.gaugeTint.light
                    accessibilityLabel: entry.row.label
                    accessibilityValue: entry.row.shareLabel
                }
            }
        }
    }
    Loader {
        id: swap
        objectName: "swapNote"
        width: parent.width
        active: root.carte.hasSwapNote
        visible: swap.active
        sourceComponent: V5Disclosure {
            width: swap.width
            label: root.carte.swapNoteLabel
            startsOpen: false
            content: Component {
                V5DisclosureNote {
                    text: root.carte.swapNoteText
                }
            }
        }
    }
}
