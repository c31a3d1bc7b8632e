// One row of the day list: weekday and date, the score figure, the day's class and short account, and its
// coverage. A tap picks the day at once; the row is highlighted while its day is the picked one.
import QtQuick
import QtQuick.Templates as T
import Orvanel

T.AbstractButton {
    id: root
    required property v5DayItem day
    required property bool isSelected
    readonly property v5DayInks inks: V5StatisticsDayLooks.inks(root.V5Env.v5IsDark)
    signal selectRequested()

    hoverEnabled: false
    focusPolicy: Qt.TabFocus
    onClicked: root.selectRequested()
    Accessible.role: Accessible.Button
    Accessible.name: root.day.label
    Accessible.selected: root.isSelected
    Accessible.onPressAction: root.selectRequested()

    background: V5Shape {
        objectName: "rowFrame"
        radius: 12
        fill: root.isSelected ? root.inks.selectionFill : root.inks.sunken
        stroke: root.isSelected ? root.inks.selectionBorder : root.inks.stroke
        strokeWidth: V5StatisticsDayLooks.hairline(Screen.devicePixelRatio)
    }
    contentItem: Item {
        Column {
            id: dateColumn
            x: 12
            width: 96
            anchors.verticalCenter: parent.verticalCenter
            spacing: 1
            Text {
                text: root.day.weekday
                font: V5StatisticsDayLooks.noteFont
                color: root.inks.ink2
                Accessible.ignored: true
            }
            Text {
                width: dateColumn.width
                text: root.day.dateText
                font: V5StatisticsDayLooks.bodyStrongFont
                color: root.inks.ink
                elide: Text.ElideRight
                maximumLineCount: 1
                Accessible.ignored: true
            }
        }
        V5DayScore {
            x: dateColumn.x + 96 + 16
            anchors.verticalCenter: parent.verticalCenter
            day: root.day
        }
        Column {
            id: classColumn
            x: dateColumn.x + 96 + 16 + 84 + 16
            width: Math.max(0, parent.width - x - 12 - 8 - coverage.width)
            anchors.verticalCenter: parent.verticalCenter
            spacing: 1
            Row {
                spacing: 4
                V5StatusChip {
                    anchors.verticalCenter: parent.verticalCenter
                    status: root.day.status
                    side: 14
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.day.capitalWord
                    font: V5StatisticsDayLooks.calloutFont
                    color: root.inks.ink
                    Accessible.ignored: true
                }
            }
            // A narrow row gives the evidence a second line, then the label's size, rather than cutting it.
            Text {
                objectName: "evidence"
                width: classColumn.width
                text: root.day.evidence
                font: V5StatisticsDayLooks.calloutFont
                color: root.inks.ink2
                wrapMode: Text.WordWrap
                maximumLineCount: 2
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: V5StatisticsDayLooks.calloutMinimumPixelSize
                elide: Text.ElideRight
                Accessible.ignored: true
            }
        }
        Text {
            id: coverage
            objectName: "coverage"
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            visible: root.day.hasScore
            text: root.day.coverageText
            font: V5StatisticsDayLooks.noteFont
            color: root.inks.ink2
            Accessible.ignored: true
        }
    }
}
