// The day list of the complete perspective: its title, coverage and legend, then one row per visible day, newest
// first, made only as they scroll into view; in their place a sentence when no day matches. The footer stays.
import QtQuick
import QtQuick.Controls.Basic
import Orvanel

Item {
    id: root
    required property V5StatisticsDays days
    property Component legend
    readonly property v5DayInks inks: V5StatisticsDayLooks.inks(root.V5Env.v5IsDark)

    V5Card {
        anchors.fill: parent
        radius: 22
        background: root.inks.surface
        isElevated: true

        // The title and the coverage line are never cut: when the legend leaves them too little room it goes
        // under them, and the coverage line may take a second line.
        Item {
            objectName: "header"
            id: header
            readonly property bool legendBelow: titleText.implicitWidth + 12 + legendLoader.width > header.width
            x: 16
            y: 16
            width: root.width - 32
            height: header.legendBelow ? titles.height + 8 + legendLoader.height
                                       : Math.max(titles.height, legendLoader.height)

            Column {
                id: titles
                width: header.legendBelow ? header.width : Math.max(0, header.width - legendLoader.width - 12)
                spacing: 1
                Text {
                    id: titleText
                    objectName: "calendarTitle"
                    width: titles.width
                    text: V5StatisticsDayLooks.calendarTitle
                    font: V5StatisticsDayLooks.titleFont
                    color: root.inks.title
                    elide: Text.ElideRight
                }
                Text {
                    objectName: "coverageLabel"
                    width: titles.width
                    text: root.days.coverageLabel
                    font: V5StatisticsDayLooks.calloutFont
                    color: root.inks.ink2
                    wrapMode: Text.WordWrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
            }
            Loader {
                id: legendLoader
                objectName: "legend"
                x: header.legendBelow ? 0 : header.width - width
                y: header.legendBelow ? titles.height + 8 : (header.height - height) / 2
                sourceComponent: root.legend
                Accessible.ignored: true
            }
        }
        ListView {
            id: list
            objectName: "dayList"
            x: 16
            y: header.y + header.height + 12
            width: root.width - 32
            height: Math.max(0, footer.y - 12 - y)
            visible: root.days.visibleDays.length > 0
            clip: true
            topMargin: 2
            spacing: 6
            boundsBehavior: Flickable.StopAtBounds
            model: root.days.visibleDays
            ScrollBar.vertical: ScrollBar { policy: ScrollBar.AlwaysOn }

            delegate: V5DayRow {
                required property v5DayItem modelData
                objectName: "dayRow"
                width: list.width
                height: 62
                day: modelData
                isSelected: modelData.key === root.days.selectedKey
                onSelectRequested: root.days.selectDay(modelData.key)
            }
        }
        V5EmptyState {
            objectName: "noDay"
            x: 16
            y: list.y
            width: list.width
            height: list.height
            visible: !list.visible
            icon: V5StatisticsDayLooks.emptyIcon
            title: V5StatisticsDayLooks.emptyTitle
        }
        Text {
            id: footer
            objectName: "footer"
            x: 16
            y: root.height - 16 - height
            width: root.width - 32
            text: V5StatisticsDayLooks.calendarFooter
            font: V5StatisticsDayLooks.noteFont
            color: root.inks.ink3
            wrapMode: Text.Wrap
        }
    }
}
