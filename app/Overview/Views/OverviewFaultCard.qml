// The essential layout's fault card: the dimension costing the score the most, its measurement, its story and a
// gauge, outlined in the alert colour; or, when nothing weighs on the score, the calm card with the day's line.
import QtQuick
import Orvanel

Item {
    id: root
    required property OverviewLumenoPage page
    property bool isDark: false
    readonly property lumenoPalette palette: Lumeno.palette(root.isDark)
    readonly property var cards: root.page.verdictCards
    readonly property int face: root.cards.face ?? 0  // 0 none, 1 fault, 2 calm
    objectName: "fautiveCard"
    visible: root.face !== 0
    implicitHeight: root.face === 1 ? fault.implicitHeight : root.face === 2 ? calm.implicitHeight : 0

    LumenoCard {
        id: fault
        objectName: "faultFace"
        visible: root.face === 1
        anchors.fill: parent
        radius: 16
        isDark: root.isDark
        implicitHeight: faultRow.implicitHeight + 30
        V5Shape {
            anchors.fill: parent
            radius: 16
            continuous: true
            stroke: Qt.rgba(root.palette.alert.r, root.palette.alert.g, root.palette.alert.b, 0.45)
            strokeWidth: 1.5
        }
        Row {
            id: faultRow
            x: 18
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 36
            spacing: 20
            Column {
                width: faultRow.width - 96 - 20
                spacing: 7
                Text {
                    objectName: "kicker"
                    text: root.cards.kicker ?? ""
                    textFormat: Text.PlainText
                    font: Lumeno.bricolage(Font.ExtraBold, 12, 1.2)
                    color: root.palette.alert
                }
                Row {
                    spacing: 6
                    Text {
                        id: measured
                        objectName: "faultValue"
                        text: root.cards.faultValue ?? ""
                        textFormat: Text.PlainText
                        font: Lumeno.spline(Font.Bold, 34)
                        color: root.palette.ink
                    }
                    Text {
                        anchors.baseline: measured.baseline
                        text: root.cards.faultUnit ?? ""
                        textFormat: Text.PlainText
                        font: Lumeno.spline(Font.Normal, 15)
                        color: root.palette.inkFaint
                    }
                    Text {
                        anchors.baseline: measured.baseline
                        leftPadding: 6
                        text: root.cards.faultSub ?? ""
                        textFormat: Text.PlainText
                        font: Lumeno.spline(Font.Normal, 12)
                        color: root.palette.inkFaint
                    }
                }
                Text {
                    objectName: "story"
                    width: parent.width
                    text: root.cards.faultStory ?? ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    lineHeightMode: Text.FixedHeight
                    lineHeight: font.pixelSize * 1.25 + 3
                    font: Lumeno.bricolage(Font.Normal, 13.5)
                    color: root.palette.inkSoft
                }
            }
            Loader {
                anchors.verticalCenter: parent.verticalCenter
                sourceComponent: (root.cards.faultTick ?? false) ? tick : ring
                Component {
                    id: ring
                    LumenoMiniRing {
                        value: root.cards.faultRing ?? 0
                        bandOnly: true
                        suffix: ""
                        size: 96
                        stroke: 9
                        animated: false
                        color: (root.cards.faultAmber ?? false) ? root.palette.amber : root.palette.alert
                        isDark: root.isDark
                    }
                }
                Component {
                    id: tick
                    LumenoTickGauge {
                        fraction: root.cards.faultFraction ?? 0
                        ticks: 36
                        size: 96
                        centerText: root.cards.faultCenter ?? ""
                        animated: false
                        color: root.palette.alert
                        isDark: root.isDark
                    }
                }
            }
        }
    }
    LumenoWash {
        id: calm
        objectName: "calmFace"
        visible: root.face === 2
        anchors.fill: parent
        tone: "good"
        radius: 16
        isDark: root.isDark
        implicitHeight: calmRow.implicitHeight + 26
        Row {
            id: calmRow
            x: 17
            y: 13
            spacing: 12
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "✓"
                font: Lumeno.bricolage(Font.ExtraBold, 16)
                color: root.palette.good
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 3
                Text {
                    objectName: "calmKicker"
                    text: root.cards.calmKicker ?? ""
                    font: Lumeno.bricolage(Font.ExtraBold, 10.5, 1.2)
                    color: root.palette.good
                }
                Text {
                    objectName: "todayLine"
                    text: root.cards.todayLine ?? ""
                    textFormat: Text.PlainText
                    font: Lumeno.bricolage(Font.Normal, 12)
                    color: root.palette.inkSoft
                }
            }
        }
    }
}
