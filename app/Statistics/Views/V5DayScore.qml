// A day's score figure: the score in its class's colour and "/100", or a dash alone for a day without a score.
import QtQuick
import Orvanel

Row {
    id: root
    required property v5DayItem day
    readonly property bool isDark: root.V5Env.v5IsDark

    spacing: 2

    Text {
        id: number
        objectName: "score"
        text: root.day.scoreText
        font: V5StatisticsDayLooks.scoreFont
        color: root.isDark ? root.day.scoreDark : root.day.scoreLight
        Accessible.ignored: true
    }
    Text {
        objectName: "outOf"
        visible: root.day.hasScore
        anchors.baseline: number.baseline
        text: V5StatisticsDayLooks.outOf100
        font: V5StatisticsDayLooks.noteFont
        color: V5StatisticsDayLooks.inks(root.isDark).ink2
        Accessible.ignored: true
    }
}
