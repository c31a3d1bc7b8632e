// One day of the signature card: weekday, score figure and class on a panel. The selected plate is outlined in
// the page accent and stands 6 points higher, gliding there on the entrance curve unless Reduce Motion is on.
import QtQuick
import QtQuick.Templates as T
import Orvanel

Item {
    id: root
    required property v5DayItem day
    required property bool isSelected
    readonly property v5DayInks inks: V5StatisticsDayLooks.inks(root.V5Env.v5IsDark)
    readonly property real rise: root.isSelected && !V5Motion.reduce ? 6 : 0
    signal selectRequested()

    implicitHeight: content.height + 24

    T.AbstractButton {
        id: button
        objectName: "plateButton"
        width: root.width
        height: root.height
        y: -root.rise
        hoverEnabled: false
        focusPolicy: Qt.TabFocus
        onClicked: root.selectRequested()
        Accessible.role: Accessible.Button
        Accessible.name: root.day.label
        Accessible.selected: root.isSelected
        Accessible.onPressAction: root.selectRequested()

        Behavior on y {
            enabled: !V5Motion.reduce
            NumberAnimation {
                duration: V5Motion.entranceDuration
                easing.type: Easing.BezierSpline
                easing.bezierCurve: V5Motion.entrance
            }
        }

        background: Item {
            V5Panel {
                anchors.fill: parent
                radius: 17
            }
            V5Shape {
                objectName: "plateOutline"
                anchors.fill: parent
                radius: 17
                stroke: root.isSelected ? root.inks.plateBorder : "transparent"
                strokeWidth: 1.5
            }
        }
        contentItem: Item {
            Column {
                id: content
                x: 12
                y: 12
                width: Math.max(0, root.width - 24)
                spacing: 4
                Text {
                    width: content.width
                    text: root.day.weekday
                    font: V5StatisticsDayLooks.noteFont
                    color: root.inks.ink2
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    Accessible.ignored: true
                }
                V5DayScore {
                    day: root.day
                }
                // The class word never loses letters and keeps the callout's size: it wraps beside the chip, and
                // a word too wide to stand there goes under it; only a word wider than the plate itself takes the
                // label's size. Shrinking to fit would give each plate of the strip its own type size.
                Item {
                    id: classLine
                    readonly property bool wordBelow: widest.advanceWidth + 18 > content.width
                    readonly property bool smaller: widest.advanceWidth > content.width
                    width: content.width
                    height: classWord.y + classWord.height

                    TextMetrics {
                        id: widest
                        font: V5StatisticsDayLooks.calloutFont
                        text: root.day.longestWord
                    }
                    V5StatusChip {
                        y: classLine.wordBelow || classWord.lineCount > 1 ? 0 : (classWord.height - height) / 2
                        status: root.day.status
                        side: 14
                    }
                    Text {
                        id: classWord
                        objectName: "classWord"
                        x: classLine.wordBelow ? 0 : 18
                        y: classLine.wordBelow ? 18 : 0
                        width: Math.max(0, content.width - x)
                        text: root.day.capitalWord
                        font: classLine.smaller ? V5StatisticsDayLooks.calloutSmallFont : V5StatisticsDayLooks.calloutFont
                        color: root.inks.ink2
                        wrapMode: Text.WordWrap
                        maximumLineCount: 2
                        Accessible.ignored: true
                    }
                }
            }
        }
    }
}
