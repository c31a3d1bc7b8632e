// One figure of a day in a well: the value with its unit, then what it measures on at most two lines.
import QtQuick
import Orvanel

V5Well {
    id: root
    required property v5DayFigure figure
    readonly property v5DayInks inks: V5StatisticsDayLooks.inks(root.V5Env.v5IsDark)

    radius: 12
    implicitHeight: column.height + 24
    Accessible.role: Accessible.StaticText
    Accessible.name: root.figure.accessibilityLabel

    Column {
        id: column
        x: 12
        y: 12
        width: Math.max(0, root.width - 24)
        spacing: 1
        Row {
            spacing: 1
            Text {
                id: value
                objectName: "value"
                text: root.figure.value
                font: V5StatisticsDayLooks.scoreFont
                color: root.inks.ink
                Accessible.ignored: true
            }
            Text {
                anchors.baseline: value.baseline
                text: root.figure.unit
                font: V5StatisticsDayLooks.noteFont
                color: root.inks.ink2
                Accessible.ignored: true
            }
        }
        Text {
            width: column.width
            text: root.figure.label
            font: V5StatisticsDayLooks.noteFont
            color: root.inks.ink2
            wrapMode: Text.Wrap
            maximumLineCount: 2
            Accessible.ignored: true
        }
    }
}
