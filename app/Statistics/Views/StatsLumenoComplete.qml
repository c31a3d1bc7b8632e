// The statistics page's complete reading: one card holding the day table (newest first, a score bar and the day's
// processor, memory and crash figures) above the page's footer bar, and beside it, except in the compact tier, the
// sheet of the day shown. A row selects its day; coming on screen without a selection selects the most recent day.
import QtQuick
import QtQuick.Controls
import Orvanel

LumenoCard {
    id: root
    required property StatsLumenoContent page
    required property Component footerBar
    readonly property lumenoPalette palette: Lumeno.palette(root.isDark)
    readonly property var sheet: root.page.daySheet
    readonly property bool hasSheet: root.page.sheetWidth > 0
    readonly property real tableWidth: root.width - (root.hasSheet ? root.page.sheetWidth + 1 : 0)

    objectName: "completBlock"
    radius: 16
    hoverLift: false
    clipsContent: true
    implicitHeight: Math.max(320, Math.min(table.implicitHeight + footer.height, Math.max(560, sheetBody.implicitHeight + 32)),
                             root.hasSheet ? sheetBody.implicitHeight + 32 : 0)
    Component.onCompleted: root.page.completeShown()

    // The table and the footer bar.
    Item {
        id: left
        width: root.tableWidth
        height: root.height
        LumenoWatermark {
            trailing: true
            isDark: root.isDark
            anchors.bottomMargin: -44 + footer.height
        }
        Flickable {
            id: tableScroll
            objectName: "dayTable"
            width: parent.width
            height: parent.height - footer.height
            contentWidth: width
            contentHeight: table.implicitHeight
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
            Column {
                id: table
                x: 7
                width: tableScroll.width - 14
                topPadding: 8
                bottomPadding: 8
                spacing: 2
                DaysHeader { width: table.width }
                Repeater {
                    model: root.page.dayRows
                    DayRow { width: table.width }
                }
                Text {
                    objectName: "noHistory"
                    visible: root.page.dayRows.length === 0
                    width: table.width
                    topPadding: 30
                    bottomPadding: 30
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: "L'historique se construit — la table se remplit chaque nuit."
                    font: Lumeno.bricolage(Font.Normal, 11.5)
                    color: root.palette.inkFaint
                    textFormat: Text.PlainText
                }
            }
        }
        Loader {
            id: footer
            width: parent.width
            height: item ? item.height : 0
            anchors.bottom: parent.bottom
            sourceComponent: root.footerBar
        }
    }

    // The rule and the day sheet.
    Rectangle {
        objectName: "sheetRule"
        visible: root.hasSheet
        x: root.tableWidth
        width: 1
        height: root.height
        color: root.palette.hairline
    }
    Item {
        id: sheetPanel
        objectName: "daySheet"
        visible: root.hasSheet
        x: root.tableWidth + 1
        width: root.page.sheetWidth
        height: root.height

        Text {
            objectName: "sheetPrompt"
            visible: !root.sheet.has
            anchors.centerIn: parent
            horizontalAlignment: Text.AlignHCenter
            text: "Clique un jour —\nsa fiche s'ouvre ici."
            font: Lumeno.bricolage(Font.Normal, 12)
            color: root.palette.inkFaint
            textFormat: Text.PlainText
        }
        Flickable {
            id: sheetScroll
            visible: root.sheet.has
            anchors.fill: parent
            contentWidth: width
            contentHeight: sheetBody.implicitHeight + 32
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            Column {
                id: sheetBody
                x: 16
                y: 16
                width: sheetScroll.width - 32
                spacing: 13
                Column {
                    spacing: 1
                    Text {
                        objectName: "sheetTitle"
                        text: root.sheet.has ? root.sheet.title : ""
                        font: Lumeno.bricolage(Font.Black, 16)
                        color: root.palette.ink
                        textFormat: Text.PlainText
                    }
                    Text {
                        text: root.sheet.has ? root.sheet.subtitle : ""
                        font: Lumeno.spline(Font.Normal, 10)
                        color: root.palette.inkFaint
                        textFormat: Text.PlainText
                    }
                }
                SheetBlock {
                    title: "LA JOURNÉE"
                    Repeater {
                        model: root.sheet.has ? root.sheet.journee : []
                        DotLine {
                            required property var modelData
                            width: sheetBody.width
                            label: modelData.label
                            value: modelData.value
                        }
                    }
                }
                SheetBlock {
                    objectName: "processBlock"
                    title: "LES GOURMANDES DE CE JOUR"
                    LumenoShimmerText {
                        objectName: "processLoading"
                        visible: root.sheet.has && root.sheet.processCase === 0
                        text: "Je relis les bruts du jour…"
                        isDark: root.isDark
                    }
                    Repeater {
                        model: root.sheet.has ? root.sheet.processes : []
                        DotLine {
                            required property var modelData
                            objectName: "processLine"
                            width: sheetBody.width
                            label: modelData.label
                            value: modelData.value
                        }
                    }
                    Text {
                        objectName: "processText"
                        visible: root.sheet.has && root.sheet.processCase >= 2
                        text: root.sheet.has ? root.sheet.processText : ""
                        font: Lumeno.bricolage(Font.Normal, 10.5)
                        color: root.palette.inkFaint
                        textFormat: Text.PlainText
                    }
                }
                SheetBlock {
                    title: "STABILITÉ"
                    DotLine {
                        objectName: "stabilityLine"
                        width: sheetBody.width
                        label: root.sheet.has ? root.sheet.stability.label : ""
                        value: root.sheet.has ? root.sheet.stability.value : ""
                    }
                }
                Column {
                    width: sheetBody.width
                    spacing: 5
                    Text {
                        text: "LE REGARD DE ORVANEL"
                        font: Lumeno.bricolage(Font.Black, 10, 1.2)
                        color: root.palette.inkFaint
                        textFormat: Text.PlainText
                    }
                    Text {
                        objectName: "sheetReading"
                        width: parent.width
                        wrapMode: Text.Wrap
                        text: root.sheet.has ? root.sheet.reading : ""
                        font: Lumeno.fraunces(Font.Normal, 13.5)
                        color: root.palette.ink
                        textFormat: Text.PlainText
                    }
                }
            }
        }
    }

    component HeaderLabel: Text {
        font: Lumeno.bricolage(Font.Black, 10, 1)
        color: root.palette.inkFaint
        textFormat: Text.PlainText
    }
    component NumCell: Row {
        property string value
        property string unit
        spacing: 2
        layoutDirection: Qt.LeftToRight
        Text {
            id: valueText
            text: parent.value
            font: Lumeno.spline(Font.DemiBold, 11.5)
            color: root.palette.ink
            textFormat: Text.PlainText
        }
        Text {
            visible: parent.unit.length > 0
            anchors.baseline: valueText.baseline
            text: parent.unit
            font: Lumeno.spline(Font.Normal, 10)
            color: root.palette.inkFaint
            textFormat: Text.PlainText
        }
    }
    // Six cells: day 74, score the rest, then 56, 56, 60 and 64, trailing.
    component Cells: Item {
        id: cells
        readonly property real scoreWidth: Math.max(0, width - 20 - 74 - 56 - 56 - 60 - 64 - 9 * 5)
        function cellX(column) {
            const widths = [74, cells.scoreWidth, 56, 56, 60, 64];
            let x = 10;
            for (let i = 0; i < column; ++i) x += widths[i] + 9;
            return x;
        }
    }
    component DaysHeader: Cells {
        objectName: "daysHeader"
        height: 18 + 1
        HeaderLabel { x: parent.cellX(0); y: 4; text: "JOUR" }
        HeaderLabel { x: parent.cellX(1); y: 4; text: "SCORE" }
        HeaderLabel { x: parent.cellX(3) - 9 - implicitWidth; y: 4; text: "CPU MOY" }
        HeaderLabel { x: parent.cellX(4) - 9 - implicitWidth; y: 4; text: "CPU MAX" }
        HeaderLabel { x: parent.cellX(5) - 9 - implicitWidth; y: 4; text: "MÉMOIRE" }
        HeaderLabel { x: parent.cellX(5) + 64 - implicitWidth; y: 4; text: "PLANTAGES" }
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: root.palette.hairline
        }
    }
    component DayRow: Cells {
        id: row
        required property var modelData
        required property int index
        objectName: "dayRow" + index
        height: Math.max(dayText.implicitHeight, 14) + 14
        V5Shape {
            anchors.fill: parent
            radius: 8
            continuous: true
            fill: row.modelData.selected ? root.palette.amberWash : "transparent"
            stroke: row.modelData.selected ? root.palette.amber : "transparent"
            strokeWidth: 1.5
        }
        Text {
            id: dayText
            objectName: "dayText"
            x: row.cellX(0)
            width: 74
            anchors.verticalCenter: parent.verticalCenter
            elide: Text.ElideRight
            text: row.modelData.dayText
            font: Lumeno.spline(Font.Normal, 11.5)
            color: root.palette[row.modelData.dayColor]
            textFormat: Text.PlainText
        }
        Item {
            id: scoreArea
            objectName: "scoreArea"
            x: row.cellX(1)
            width: root.page.scoreBarArea(row.scoreWidth)
            height: 12
            anchors.verticalCenter: parent.verticalCenter
            V5Shape {
                anchors.fill: parent
                capsule: true
                fill: root.palette.sunken
            }
            V5Shape {
                objectName: "scoreBar"
                width: root.page.scoreBarWidth(scoreArea.width, row.modelData.fraction)
                height: parent.height
                capsule: true
                fill: root.palette[row.modelData.barColor]
            }
        }
        NumCell { objectName: "cpuAvgCell"; x: row.cellX(3) - 9 - implicitWidth; anchors.verticalCenter: parent.verticalCenter; value: row.modelData.cpuAvg; unit: "%" }
        NumCell { objectName: "cpuMaxCell"; x: row.cellX(4) - 9 - implicitWidth; anchors.verticalCenter: parent.verticalCenter; value: row.modelData.cpuMax; unit: "%" }
        NumCell { objectName: "ramCell"; x: row.cellX(5) - 9 - implicitWidth; anchors.verticalCenter: parent.verticalCenter; value: row.modelData.ram; unit: "%" }
        NumCell { objectName: "crashCell"; x: row.cellX(5) + 64 - implicitWidth; anchors.verticalCenter: parent.verticalCenter; value: row.modelData.crashes; unit: "" }
        TapHandler { onTapped: root.page.selectDay(row.modelData.day) }
    }
    component SheetBlock: Column {
        property string title
        spacing: 4
        Text {
            text: parent.title
            font: Lumeno.bricolage(Font.Black, 10, 1.2)
            color: root.palette.inkFaint
            textFormat: Text.PlainText
        }
    }
    component DotLine: Item {
        id: line
        property string label
        property string value
        objectName: "dotLine"
        height: Math.max(lineLabel.implicitHeight, lineValue.implicitHeight)
        Text {
            id: lineLabel
            objectName: "dotLabel"
            width: Math.min(implicitWidth, line.width - lineValue.implicitWidth - 12)
            elide: Text.ElideRight
            text: line.label
            font: Lumeno.bricolage(Font.Normal, 12)
            color: root.palette.inkSoft
            textFormat: Text.PlainText
        }
        DotLineX {
            x: lineLabel.width + 6
            width: Math.max(0, (lineValue.text.length > 0 ? lineValue.x - 6 : line.width) - x)
            height: 1
            y: lineLabel.baselineOffset - 3
            color: root.palette.hairline
        }
        Text {
            id: lineValue
            objectName: "dotValue"
            anchors.right: parent.right
            anchors.baseline: lineLabel.baseline
            text: line.value
            font: Lumeno.spline(Font.DemiBold, 11.5)
            color: root.palette.ink
            textFormat: Text.PlainText
        }
    }
}
