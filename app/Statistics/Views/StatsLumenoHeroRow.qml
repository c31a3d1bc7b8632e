// The statistics page's hero row: the score card (ring, comparison, best and worst days, coverage) beside the
// persona's summary and the four indicator cards; in the compact tier the summary, a small score card and the
// indicators stacked. `worstDayChosen` is the summary's chip.
import QtQuick
import Orvanel

Item {
    id: root
    required property StatsLumenoContent page
    property bool isDark: false
    readonly property lumenoPalette palette: Lumeno.palette(root.isDark)
    readonly property bool compact: root.page.tier === 2
    readonly property real half: (root.width - 11) / 2
    signal worstDayChosen()

    implicitHeight: layout.item ? layout.item.implicitHeight : 0

    // One arrangement at a time, so that each card exists once.
    Loader {
        id: layout
        width: root.width
        height: root.height
        sourceComponent: root.compact ? stackedLayout : rowLayout
    }
    Component {
        id: stackedLayout
        Column {
            objectName: "heroStacked"
            spacing: 11
            VoiceRow { width: root.width }
            RingCardCompact { width: root.width }
            KpiGrid { width: root.width }
        }
    }
    Component {
        id: rowLayout
        Item {
            implicitHeight: Math.max(ringCard.naturalHeight, side.implicitHeight)
            RingCard {
                id: ringCard
                width: root.half
                height: parent.height
            }
            Column {
                id: side
                x: root.half + 11
                width: root.half
                spacing: 11
                VoiceRow { width: side.width }
                KpiGrid { width: side.width }
            }
        }
    }

    component DeltaText: Text {
        readonly property var line: root.page.scoreDelta
        objectName: "scoreDeltaLine"
        text: line.text
        color: root.palette[line.color]
        font: line.isTrend ? Lumeno.bricolage(Font.Bold, 13) : Lumeno.bricolage(Font.Normal, 10.5)
        textFormat: Text.PlainText
    }

    // A landmark: the dot, its label and its value on one line; where both do not fit whole (a narrow window, a
    // long coverage), the value goes under the label, on as many lines as it needs, rather than over it.
    component FactLine: Item {
        id: fact
        property var fact: ({})
        readonly property bool stacks: 15 + factLabel.implicitWidth + 8 + factValue.implicitWidth > fact.width
        width: parent ? parent.width : 0
        height: fact.stacks ? factLabel.implicitHeight + 2 + factValue.height
                            : Math.max(factLabel.implicitHeight, factValue.implicitHeight)
        Rectangle {
            y: factLabel.y + (factLabel.implicitHeight - height) / 2
            width: 8
            height: 8
            radius: 2.5
            color: root.palette[fact.fact.color]
        }
        Text {
            id: factLabel
            x: 15
            y: fact.stacks ? 0 : (fact.height - factLabel.implicitHeight) / 2
            width: Math.max(0, fact.width - 15 - (fact.stacks ? 0 : 8 + factValue.implicitWidth))
            text: fact.fact.label
            elide: Text.ElideRight
            font: Lumeno.bricolage(Font.Normal, 12)
            color: root.palette.inkSoft
            textFormat: Text.PlainText
        }
        Text {
            id: factValue
            objectName: "factValue"
            x: fact.stacks ? 15 : fact.width - factValue.implicitWidth
            y: fact.stacks ? factLabel.implicitHeight + 2 : (fact.height - factValue.implicitHeight) / 2
            width: fact.stacks ? Math.max(0, fact.width - 15) : factValue.implicitWidth
            text: fact.fact.value
            // Under its label the value takes the lines it needs, broken between words.
            wrapMode: fact.stacks ? Text.WordWrap : Text.NoWrap
            font: Lumeno.spline(Font.DemiBold, 12.5)
            color: root.palette.ink
            textFormat: Text.PlainText
        }
    }

    component RingCard: LumenoCard {
        readonly property real naturalHeight: 40 + header.implicitHeight + 14 + Math.max(root.page.ringSize,
                                                                                          facts.implicitHeight)
        objectName: "ringCard"
        radius: 16
        isDark: root.isDark
        clipsContent: true
        LumenoWatermark {
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            trailing: true
            isDark: root.isDark
        }
        Text {
            id: header
            x: 20
            y: 20
            text: root.page.scoreHeader
            font: Lumeno.bricolage(Font.ExtraBold, 10.5, 1.3)
            color: root.palette.inkFaint
            textFormat: Text.PlainText
        }
        Row {
            x: 20
            y: header.y + header.height + 14
            spacing: 28
            LumenoScoreRing {
                objectName: "scoreRing"
                anchors.verticalCenter: parent.verticalCenter
                value: root.page.periodScore
                size: root.page.ringSize
                stroke: root.page.ringStroke
                color: root.palette[root.page.ringColor]
                label: "santé"
                animated: root.page.dayCount > 0
                isDark: root.isDark
            }
            Column {
                id: facts
                anchors.verticalCenter: parent.verticalCenter
                width: Math.max(0, Math.min(320, root.half - 40 - root.page.ringSize - 28))
                spacing: 11
                DeltaText {}
                Rectangle {
                    width: facts.width
                    height: 1
                    color: root.palette.hairline
                }
                Repeater {
                    model: root.page.landmarks
                    FactLine {
                        required property var modelData
                        fact: modelData
                    }
                }
                Text {
                    objectName: "noLandmarks"
                    visible: root.page.landmarks.length === 0
                    width: facts.width
                    text: "l'histoire commence — les repères arrivent avec les jours"
                    wrapMode: Text.Wrap
                    font: Lumeno.bricolage(Font.Normal, 11)
                    color: root.palette.inkFaint
                    textFormat: Text.PlainText
                }
                FactLine { fact: root.page.coverage }
            }
        }
    }

    component RingCardCompact: LumenoCard {
        objectName: "ringCardCompact"
        implicitHeight: compactRow.implicitHeight + 26
        radius: 16
        isDark: root.isDark
        clipsContent: true
        LumenoWatermark {
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            trailing: true
            isDark: root.isDark
        }
        Row {
            id: compactRow
            x: 18
            y: 13
            spacing: 16
            LumenoScoreRing {
                objectName: "scoreRing"
                anchors.verticalCenter: parent.verticalCenter
                value: root.page.periodScore
                size: root.page.ringSize
                stroke: root.page.ringStroke
                color: root.palette[root.page.ringColor]
                label: "santé"
                animated: root.page.dayCount > 0
                isDark: root.isDark
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 4
                Text {
                    text: root.page.scoreHeader
                    font: Lumeno.bricolage(Font.ExtraBold, 10, 1.2)
                    color: root.palette.inkFaint
                    textFormat: Text.PlainText
                }
                DeltaText {}
            }
        }
    }

    component VoiceRow: LumenoRegardCard {
        objectName: "voiceRow"
        regardTone: "proposal"
        runs: root.page.voiceRuns
        fillsHeight: false
        showsOwl: true
        isDark: root.isDark
        LumenoChipStyle {
            objectName: "worstDayChip"
            visible: root.page.showsWorstDayChip
            text: "Voir le pire jour"
            prominent: true
            isDark: root.isDark
            onClicked: root.worstDayChosen()
        }
    }

    component KpiGrid: Column {
        id: grid
        objectName: "kpiGrid"
        spacing: 11
        readonly property real cell: (grid.width - 11) / 2
        Repeater {
            model: [[0, 1], [2, 3]]
            Item {
                id: gridRow
                required property var modelData
                width: grid.width
                height: Math.max(first.naturalHeight, second.naturalHeight)
                KpiCard {
                    id: first
                    card: root.page.kpiCards[gridRow.modelData[0]]
                    width: grid.cell
                    height: gridRow.height
                }
                KpiCard {
                    id: second
                    x: grid.cell + 11
                    card: root.page.kpiCards[gridRow.modelData[1]]
                    width: grid.cell
                    height: gridRow.height
                }
            }
        }
    }

    component KpiCard: LumenoCard {
        id: kpi
        required property var card
        readonly property real naturalHeight: kpiColumn.implicitHeight + 24
        objectName: "kpiCard:" + (kpi.card ? kpi.card.label : "")
        radius: 13
        isDark: root.isDark
        Column {
            id: kpiColumn
            x: 15
            y: 12
            width: kpi.width - 30
            spacing: 2
            Text {
                text: kpi.card ? kpi.card.label : ""
                font: Lumeno.bricolage(Font.ExtraBold, 10, 1.1)
                color: root.palette.inkFaint
                textFormat: Text.PlainText
            }
            Row {
                spacing: 4
                Text {
                    id: kpiValue
                    objectName: "kpiValue"
                    text: kpi.card ? kpi.card.value : ""
                    font: Lumeno.spline(Font.Bold, 25)
                    color: root.palette.ink
                    textFormat: Text.PlainText
                }
                Text {
                    objectName: "kpiUnit"
                    anchors.baseline: kpiValue.baseline
                    text: kpi.card ? kpi.card.unit : ""
                    font: Lumeno.spline(Font.Normal, 12)
                    color: root.palette.inkFaint
                    textFormat: Text.PlainText
                }
            }
            Text {
                objectName: "kpiDelta"
                visible: kpi.card ? kpi.card.hasDelta : false
                text: kpi.card ? kpi.card.deltaText : ""
                font: Lumeno.bricolage(Font.Bold, 10.5)
                color: kpi.card && kpi.card.hasDelta ? root.palette[kpi.card.deltaColor] : root.palette.inkFaint
                textFormat: Text.PlainText
            }
            Text {
                objectName: "kpiWas"
                visible: kpi.card ? kpi.card.hasDelta : false
                text: kpi.card ? kpi.card.was : ""
                font: Lumeno.bricolage(Font.Normal, 10)
                color: root.palette.inkFaint
                textFormat: Text.PlainText
            }
            Text {
                objectName: "kpiCaption"
                visible: kpi.card ? !kpi.card.hasDelta : false
                width: kpiColumn.width
                text: kpi.card ? kpi.card.caption : ""
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font: Lumeno.bricolage(Font.Normal, 10)
                color: root.palette.inkFaint
                textFormat: Text.PlainText
            }
        }
    }
}
