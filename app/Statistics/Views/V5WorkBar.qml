// The bar above the day list: the search over dates and weekdays, the switch that keeps only the slowdowns, and
// the period picker, which always shows the model's period.
import QtQuick
import QtQuick.Controls.Basic
import Orvanel

Item {
    id: root
    required property V5StatisticsDays days
    required property V5StatisticsInterfaceState pageState
    readonly property v5DayInks inks: V5StatisticsDayLooks.inks(root.V5Env.v5IsDark)

    height: 60

    V5Card {
        anchors.fill: parent
        radius: 22
        background: root.inks.surface
        isElevated: true

        Item {
        width: root.width
        height: root.height

        V5SearchField {
            id: search
            objectName: "search"
            x: 16
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(240, Math.max(0, root.width - 32 - 12 - toggle.width - 8 - period.width - 12))
            text: root.pageState.search
            prompt: V5StatisticsDayLooks.searchPrompt
            onTextRequested: (text) => root.pageState.search = text
        }
        V5Toggle {
            id: toggle
            objectName: "episodesOnly"
            x: search.x + search.width + 12
            anchors.verticalCenter: parent.verticalCenter
            isOn: root.pageState.episodesOnly
            accent: V5StatisticsDayLooks.pageTone
            text: V5StatisticsDayLooks.switchLabel
            onToggleRequested: root.pageState.episodesOnly = !root.pageState.episodesOnly
        }
        V5Segment {
            id: period
            objectName: "period"
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            options: V5StatisticsDayLooks.periodOptions
            selection: root.days.selectedDays
            accessibilityLabel: V5StatisticsDayLooks.periodAccessibility
            onSelectionRequested: (tag) => root.days.choosePeriod(tag)
        }
        }
    }
}
