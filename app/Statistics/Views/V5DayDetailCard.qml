// The essential perspective's current day: its class, its average score, five figures with what they mean, and a
// row that asks the assistant about it. Nothing at all without a current day.
import QtQuick
import Orvanel

Item {
    id: root
    required property V5StatisticsDays days
    readonly property v5DayItem day: root.days.currentDay
    readonly property v5DayInks inks: V5StatisticsDayLooks.inks(root.V5Env.v5IsDark)

    visible: root.days.hasCurrentDay
    implicitHeight: root.days.hasCurrentDay ? column.height + 32 : 0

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
                height: Math.max(statusIcon.height, identity.height, score.height)

                V5StatusIcon {
                    id: statusIcon
                    objectName: "statusIcon"
                    status: root.day.status
                    box: 40
                }
                Column {
                    id: identity
                    x: 40 + 16
                    spacing: 2
                    Text {
                        text: root.day.weekday
                        font: V5StatisticsDayLooks.titleFont
                        color: root.inks.ink2
                    }
                    Text {
                        text: root.day.dateText
                        font: V5StatisticsDayLooks.headlineFont
                        color: root.inks.ink
                    }
                    Text {
                        objectName: "word"
                        text: root.day.capitalWord
                        font: V5StatisticsDayLooks.bodyFont
                        color: root.inks.ink2
                    }
                }
                Column {
                    id: score
                    objectName: "scoreBlock"
                    anchors.right: parent.right
                    visible: root.day.hasScore
                    spacing: 0
                    Text {
                        anchors.right: parent.right
                        text: root.day.scoreText
                        font: V5StatisticsDayLooks.largeScoreFont
                        color: root.V5Env.v5IsDark ? root.day.scoreDark : root.day.scoreLight
                    }
                    Text {
                        anchors.right: parent.right
                        text: V5StatisticsDayLooks.averageHealth
                        font: V5StatisticsDayLooks.noteFont
                        color: root.inks.ink3
                    }
                }
            }
            Text {
                objectName: "noReading"
                visible: !root.day.hasScore
                text: V5StatisticsDayLooks.noReading
                font: V5StatisticsDayLooks.calloutFont
                color: root.inks.ink3
            }
            Row {
                id: figures
                objectName: "figures"
                visible: root.day.hasScore
                spacing: 8
                Repeater {
                    model: root.day.figures
                    delegate: V5DayFigure {
                        required property v5DayFigure modelData
                        objectName: "figure"
                        width: (column.width - 4 * 8) / 5
                        figure: modelData
                    }
                }
            }
            V5Disclosure {
                objectName: "figuresNote"
                visible: root.day.hasScore
                width: column.width
                label: V5StatisticsDayLooks.figuresLabel
                content: Component { V5DisclosureNote { text: V5StatisticsDayLooks.figuresNote } }
            }
            V5AskRow {
                objectName: "askRow"
                width: column.width
                question: root.day.question
                accent: V5StatisticsDayLooks.pageTone
                onAskRequested: root.days.ask(root.day.key)
            }
        }
    }
}
