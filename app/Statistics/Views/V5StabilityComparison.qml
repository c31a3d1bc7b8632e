// The period's average score beside the previous period's, with the change, in a well; a sentence instead when
// either period has no measured day.
import QtQuick
import Orvanel

Item {
    id: root
    required property V5StatisticsDays days
    readonly property v5DayInks inks: V5StatisticsDayLooks.inks(root.V5Env.v5IsDark)

    implicitHeight: root.days.hasComparison ? row.height + 24 : sentence.height

    Text {
        id: sentence
        objectName: "sentence"
        visible: !root.days.hasComparison
        width: root.width
        text: root.days.comparisonLabel
        font: V5StatisticsDayLooks.calloutFont
        color: root.inks.ink2
        wrapMode: Text.Wrap
    }
    V5Well {
        objectName: "row"
        visible: root.days.hasComparison
        anchors.fill: parent
        radius: 12
        Accessible.role: Accessible.StaticText
        Accessible.name: root.days.comparisonLabel

        Row {
            id: row
            x: 12
            y: 12
            spacing: 12
            Column {
                id: previous
                anchors.verticalCenter: parent.verticalCenter
                spacing: 1
                Text {
                    text: root.days.previousLabel
                    font: V5StatisticsDayLooks.noteFont
                    color: root.inks.ink2
                    Accessible.ignored: true
                }
                Text {
                    objectName: "previousScore"
                    text: root.days.previousScore
                    font: V5StatisticsDayLooks.metricSmallFont
                    color: root.inks.ink2
                    Accessible.ignored: true
                }
            }
            Text {
                id: arrow
                anchors.verticalCenter: parent.verticalCenter
                text: V5StatisticsDayLooks.arrowGlyph
                font: V5StatisticsDayLooks.arrowFont
                color: root.inks.ink2
                Accessible.ignored: true
            }
            Column {
                id: latest
                anchors.verticalCenter: parent.verticalCenter
                width: Math.max(0, root.width - 24 - previous.width - arrow.width - 2 * row.spacing)
                spacing: 1
                Text {
                    text: root.days.currentLabel
                    font: V5StatisticsDayLooks.noteFont
                    color: root.inks.ink2
                    Accessible.ignored: true
                }
                Row {
                    spacing: 4
                    Text {
                        id: current
                        objectName: "currentScore"
                        text: root.days.currentScore
                        font: V5StatisticsDayLooks.metricSmallFont
                        color: root.inks.ink
                        Accessible.ignored: true
                    }
                    Text {
                        objectName: "delta"
                        visible: root.days.deltaLabel.length > 0
                        anchors.baseline: current.baseline
                        width: Math.min(implicitWidth, Math.max(0, latest.width - current.width - 4))
                        elide: Text.ElideRight
                        text: root.days.deltaLabel
                        font: V5StatisticsDayLooks.calloutFont
                        color: root.inks.ink2
                        maximumLineCount: 1
                        Accessible.ignored: true
                    }
                }
            }
        }
    }
}
