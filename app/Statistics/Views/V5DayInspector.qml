// The complete perspective's panel beside the day list: the inspected day's identity, what it shows, its score
// and the question to the assistant, over a chromatic surface; only a hint when there is no day.
import QtQuick
import QtQuick.Controls.Basic
import Orvanel

Item {
    id: root
    required property V5StatisticsDays days
    readonly property v5DayItem day: root.days.inspectedDay
    readonly property v5DayInks inks: V5StatisticsDayLooks.inks(root.V5Env.v5IsDark)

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
            surface: V5StatisticsDayLooks.chromaticInspector
            radius: 22
            scrim: 1
        }
        Flickable {
            id: scroller
            anchors.fill: parent
            clip: true
            contentWidth: scroller.width
            contentHeight: column.height + 32
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}

            Column {
                id: column
                x: 16
                y: 16
                width: Math.max(0, scroller.width - 32)
                spacing: 16

                Text {
                    objectName: "hint"
                    visible: !root.days.hasInspectedDay
                    width: column.width
                    text: V5StatisticsDayLooks.inspectorHint
                    font: V5StatisticsDayLooks.calloutFont
                    color: root.inks.ink2
                    wrapMode: Text.Wrap
                }
                Column {
                    objectName: "identity"
                    visible: root.days.hasInspectedDay
                    spacing: 4
                    Text {
                        text: root.day.weekday
                        font: V5StatisticsDayLooks.titleFont
                        color: root.inks.inkOnMatter
                    }
                    Text {
                        objectName: "date"
                        text: root.day.dateText
                        font: V5StatisticsDayLooks.scoreFont
                        color: root.inks.ink
                    }
                    V5StatusBadge {
                        objectName: "badge"
                        status: root.day.status
                        text: root.day.word
                    }
                }
                V5Panel {
                    objectName: "evidence"
                    visible: root.days.hasInspectedDay
                    width: column.width
                    height: evidence.height + 24
                    radius: 12
                    Column {
                        id: evidence
                        x: 12
                        y: 12
                        width: Math.max(0, column.width - 24)
                        spacing: 8
                        Text {
                            text: V5StatisticsDayLooks.evidenceTitle
                            font: V5StatisticsDayLooks.titleFont
                            color: root.inks.ink2
                        }
                        Text {
                            width: evidence.width
                            text: root.day.peakEvidence
                            font: V5StatisticsDayLooks.bodyFont
                            color: root.inks.ink
                            wrapMode: Text.Wrap
                        }
                        Text {
                            objectName: "coverageSentence"
                            width: evidence.width
                            text: root.day.coverageSentence
                            font: V5StatisticsDayLooks.calloutFont
                            color: root.inks.ink2
                            wrapMode: Text.Wrap
                        }
                    }
                }
                V5Panel {
                    objectName: "scorePanel"
                    visible: root.days.hasInspectedDay && root.day.hasScore
                    width: column.width
                    height: scorePanel.height + 24
                    radius: 12
                    Column {
                        id: scorePanel
                        x: 12
                        y: 12
                        spacing: 4
                        Text {
                            text: V5StatisticsDayLooks.scoreTitle
                            font: V5StatisticsDayLooks.titleFont
                            color: root.inks.ink2
                        }
                        Row {
                            spacing: 4
                            Text {
                                id: bigScore
                                objectName: "score"
                                text: root.day.scoreText
                                font: V5StatisticsDayLooks.largeScoreFont
                                color: root.V5Env.v5IsDark ? root.day.scoreDark : root.day.scoreLight
                            }
                            Text {
                                anchors.baseline: bigScore.baseline
                                text: V5StatisticsDayLooks.outOf100Spaced
                                font: V5StatisticsDayLooks.unitFont
                                color: root.inks.ink2
                            }
                        }
                    }
                }
                Column {
                    objectName: "ask"
                    visible: root.days.hasInspectedDay
                    width: column.width
                    spacing: 8
                    Text {
                        text: V5StatisticsDayLooks.askTitle
                        font: V5StatisticsDayLooks.titleFont
                        color: root.inks.inkOnMatter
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
        }
    }
}
