// The share of measured days without a slowdown, the comparison with the previous period, and how slowdown days
// are counted; the loading block alone under the header while the first measures are read.
import QtQuick
import Orvanel

Item {
    id: root
    required property V5StatisticsDays days
    readonly property v5DayInks inks: V5StatisticsDayLooks.inks(root.V5Env.v5IsDark)

    implicitHeight: column.height + 32

    V5Card {
        anchors.fill: parent
        radius: 22
        background: root.inks.surface
        isElevated: true

        Column {
            id: column
            x: 16
            y: 16
            width: Math.max(0, root.width - 32)
            spacing: 12

            Item {
                objectName: "header"
                width: column.width
                height: Math.max(title.height, badge.height)
                Text {
                    id: title
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, Math.max(0, column.width - badge.width - 8))
                    text: root.days.stabilityTitle
                    font: V5StatisticsDayLooks.titleFont
                    color: root.inks.title
                    elide: Text.ElideRight
                }
                V5StatusBadge {
                    id: badge
                    objectName: "badge"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    status: root.days.badgeStatus
                    text: root.days.stabilityBadgeText
                }
            }
            V5CardLoading {
                objectName: "loading"
                visible: root.days.isLoading
                width: column.width
                what: V5StatisticsDayLooks.stabilityLoading
                tint: root.inks.accent
                minHeight: 88
            }
            Column {
                objectName: "figure"
                visible: !root.days.isLoading
                spacing: 0
                Row {
                    spacing: 2
                    Text {
                        id: percent
                        objectName: "stability"
                        text: root.days.stabilityFigure
                        font: V5StatisticsDayLooks.stabilityFont
                        color: root.inks.title
                    }
                    Text {
                        objectName: "percentSign"
                        visible: root.days.hasStabilityPercent
                        anchors.baseline: percent.baseline
                        text: V5StatisticsDayLooks.percent
                        font: V5StatisticsDayLooks.unitFont
                        color: root.inks.ink2
                    }
                }
                Text {
                    text: V5StatisticsDayLooks.stabilityCaption
                    font: V5StatisticsDayLooks.calloutFont
                    color: root.inks.ink2
                }
            }
            V5StabilityComparison {
                objectName: "comparison"
                visible: !root.days.isLoading
                width: column.width
                days: root.days
            }
            V5Disclosure {
                objectName: "counting"
                visible: !root.days.isLoading
                width: column.width
                label: V5StatisticsDayLooks.countingLabel
                content: Component { V5DisclosureNote { text: V5StatisticsDayLooks.countingNote } }
            }
        }
    }
}
