// The instrument strip: one cell per reading (processor, memory, heat, network, disk, battery; the page's first
// culprit has the fault card instead), in one row with inset hairlines at the widest tier, else in a grid of
// columns at least 158 points wide whose 1-point gaps draw the lines.
import QtQuick
import Orvanel

LumenoCard {
    id: strip
    objectName: "instrumentStrip"
    required property OverviewLumenoPage page
    readonly property var cells: strip.page.strip
    readonly property bool inOneRow: strip.page.tier === 0
    readonly property int columns: strip.inOneRow ? Math.max(1, strip.cells.length)
                                                  : Math.max(1, Math.floor((strip.width + 1) / 159))
    readonly property real cellWidth: strip.inOneRow ? strip.width / strip.columns
                                                     : (strip.width - (strip.columns - 1)) / strip.columns
    radius: 16
    clipsContent: true
    implicitHeight: grid.implicitHeight

    V5Shape {
        visible: !strip.inOneRow
        anchors.fill: parent
        radius: 16
        continuous: true
        fill: strip.palette.hairline
    }
    Grid {
        id: grid
        width: strip.width
        columns: strip.columns
        spacing: strip.inOneRow ? 0 : 1
        property real tallest: 0
        function measure() {
            let tallest = 0;
            for (let i = 0; i < cells.count; ++i) {
                const cell = cells.itemAt(i);
                if (cell) tallest = Math.max(tallest, cell.implicitHeight);
            }
            grid.tallest = tallest;
        }
        // Counted: a new sample keeps the cells and changes what they read.
        Repeater {
            id: cells
            model: strip.cells.length
            onItemAdded: grid.measure()
            onItemRemoved: grid.measure()
            Rectangle {
                id: cell
                required property int index
                readonly property overviewStripCell seg: strip.cells[index] ?? ({})
                objectName: "cell:" + cell.seg.id
                width: strip.cellWidth
                height: grid.tallest
                implicitHeight: lines.implicitHeight + 26
                onImplicitHeightChanged: grid.measure()
                color: strip.inOneRow ? "transparent" : strip.palette.card

                Rectangle {
                    visible: strip.inOneRow && cell.index > 0
                    x: 0
                    y: 8
                    width: 1
                    height: cell.height - 16
                    color: strip.palette.hairline
                }
                Column {
                    id: lines
                    x: 14
                    y: 13
                    width: cell.width - 28
                    spacing: 3
                    Text {
                        text: cell.seg.label.toUpperCase()
                        textFormat: Text.PlainText
                        font: Lumeno.bricolage(Font.Bold, 11, 0.8)
                        color: strip.palette.inkFaint
                        elide: Text.ElideRight
                        width: parent.width
                    }
                    Item {
                        width: parent.width
                        height: value.height
                        Text {
                            id: value
                            objectName: "value"
                            width: Math.min(implicitWidth, parent.width - unit.implicitWidth - 3)
                            text: cell.seg.value
                            textFormat: Text.PlainText
                            font: Lumeno.spline(Font.Bold, 26)
                            fontSizeMode: Text.HorizontalFit
                            minimumPixelSize: 20
                            color: strip.palette.ink
                        }
                        Text {
                            id: unit
                            objectName: "unit"
                            x: value.width + 3
                            anchors.baseline: value.baseline
                            text: cell.seg.unit
                            textFormat: Text.PlainText
                            font: Lumeno.spline(Font.Normal, 13)
                            color: strip.palette.inkFaint
                        }
                    }
                    Text {
                        objectName: "trend"
                        visible: cell.seg.hasTrend
                        text: cell.seg.trend
                        textFormat: Text.PlainText
                        font: Lumeno.bricolage(Font.Bold, 11)
                        color: cell.seg.trendTone === 0 ? strip.palette.alert
                             : cell.seg.trendTone === 1 ? strip.palette.good : strip.palette.inkFaint
                    }
                }
            }
        }
    }
}
