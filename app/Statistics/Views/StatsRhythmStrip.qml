// The rhythm strip: the period's score per day as bars on an area 20 points shorter than the strip (the day labels
// below), the previous period's day of the same rank as a faint ghost behind each bar, placeholders for the days
// not measured yet, dashed levels at 50 and 75, a floating label for the hovered day and a tooltip on every bar.
// Bars grow once when the strip first shows; a click picks a day while `selectable`. Under Reduce Motion nothing
// animates.
import QtQuick
import QtQuick.Controls
import QtQuick.Shapes
import Orvanel

Item {
    id: strip
    required property StatsLumenoContent page
    property bool isDark: false
    property bool selectable: false
    readonly property lumenoPalette palette: Lumeno.palette(strip.isDark)
    readonly property var columns: strip.page.rhythmColumns
    readonly property var placeholders: strip.page.rhythmPlaceholders
    readonly property int slots: strip.page.rhythmSlots
    readonly property real spacing: strip.page.rhythmSpacing
    readonly property real columnWidth: strip.slots > 0 ? Math.max(0, (strip.width - strip.spacing * (strip.slots - 1)) / strip.slots) : 0
    readonly property real barWidth: Math.min(strip.page.rhythmBar, strip.columnWidth)
    readonly property real stackWidth: Math.min(strip.page.rhythmSlot, strip.columnWidth)
    readonly property real area: Math.max(0, strip.height - 20)
    // Bars grow from zero once this turns true.
    property bool drawn: false
    // The hovered day as the seconds of its date, or null.
    property var hoverDay: null
    readonly property int hoverIndex: {
        if (strip.hoverDay === null) return -1;
        for (let i = 0; i < strip.columns.length; ++i)
            if (strip.columns[i].day === strip.hoverDay) return i;
        return -1;
    }
    signal dayChosen(real day)

    implicitHeight: 138
    Component.onCompleted: strip.drawn = true

    // The reference levels.
    Repeater {
        model: [0.5, 0.75]
        Item {
            id: level
            required property real modelData
            readonly property real lineY: strip.area * (1 - modelData)
            objectName: "level" + Math.round(modelData * 100)
            width: strip.width
            height: strip.height
            Shape {
                anchors.fill: parent
                ShapePath {
                    strokeColor: strip.palette.hairline
                    strokeWidth: 1
                    strokeStyle: ShapePath.DashLine
                    dashPattern: [3, 4]
                    fillColor: "transparent"
                    startX: 0
                    startY: level.lineY
                    PathLine { x: strip.width; y: level.lineY }
                }
            }
            Text {
                anchors.right: parent.right
                y: level.lineY - 12
                text: String(Math.round(level.modelData * 100))
                font: Lumeno.spline(Font.Normal, 10)
                color: strip.palette.inkFaint
                textFormat: Text.PlainText
            }
        }
    }

    // The hover label; it takes no pointer.
    Item {
        id: hoverLabel
        objectName: "hoverLabel"
        readonly property bool shown: strip.hoverIndex >= 0
        property string text: ""
        property real centreX: 0
        property real centreY: 0
        enabled: false
        width: hoverText.implicitWidth + 20
        height: hoverText.implicitHeight + 10
        x: hoverLabel.centreX - width / 2
        y: hoverLabel.centreY - height / 2
        opacity: hoverLabel.shown ? 1 : 0
        visible: opacity > 0
        Behavior on opacity {
            enabled: !V5Motion.reduce
            NumberAnimation { duration: 120; easing.type: Easing.Bezier; easing.bezierCurve: [0, 0, 0.58, 1, 1, 1] }
        }
        Behavior on centreX {
            enabled: !V5Motion.reduce && hoverLabel.opacity > 0
            NumberAnimation { duration: 120; easing.type: Easing.Bezier; easing.bezierCurve: [0, 0, 0.58, 1, 1, 1] }
        }
        Behavior on centreY {
            enabled: !V5Motion.reduce && hoverLabel.opacity > 0
            NumberAnimation { duration: 120; easing.type: Easing.Bezier; easing.bezierCurve: [0, 0, 0.58, 1, 1, 1] }
        }
        // Follows the hovered day; keeps the last text while it fades out.
        function follow() {
            if (strip.hoverIndex < 0) return;
            hoverLabel.text = strip.columns[strip.hoverIndex].hoverText;
            hoverLabel.centreX = strip.page.rhythmHoverX(strip.hoverIndex, strip.width);
            hoverLabel.centreY = strip.page.rhythmHoverY(strip.hoverIndex, strip.area);
        }
        Connections {
            target: strip
            function onHoverIndexChanged() { hoverLabel.follow(); }
            function onColumnsChanged() { hoverLabel.follow(); }
            function onWidthChanged() { hoverLabel.follow(); }
            function onHeightChanged() { hoverLabel.follow(); }
        }
        V5Shape {
            anchors.fill: parent
            radius: 8
            continuous: true
            fill: strip.palette.amberWash
            stroke: strip.palette.hairline
            strokeWidth: 1
        }
        Text {
            id: hoverText
            objectName: "hoverText"
            anchors.centerIn: parent
            text: hoverLabel.text
            font: Lumeno.spline(Font.DemiBold, 11)
            color: strip.palette.ink
            textFormat: Text.PlainText
        }
    }

    // The days without a measure, each where it falls, then the days.
    Repeater {
        model: strip.placeholders
        Item {
            required property var modelData
            objectName: "placeholder"
            x: modelData.slot * (strip.columnWidth + strip.spacing)
            width: strip.columnWidth
            height: strip.height
            Text {
                id: dot
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: parent.bottom
                text: modelData.label
                font: Lumeno.spline(Font.Normal, 10)
                color: strip.palette.inkFaint
                textFormat: Text.PlainText
            }
            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: dot.top
                anchors.bottomMargin: 5
                width: strip.barWidth
                height: 3
                color: strip.palette.hairline
            }
        }
    }
    Repeater {
        model: strip.columns
        Item {
            id: column
            required property var modelData
            required property int index
            // 0 to 1: how far the bar has grown.
            property real grow: 0
            readonly property string tip: modelData.tooltip
            objectName: "rhythmColumn" + index
            x: modelData.slot * (strip.columnWidth + strip.spacing)
            width: strip.columnWidth
            height: strip.height

            function start() {
                if (V5Motion.reduce) {
                    column.grow = 1;
                    return;
                }
                growth.start();
            }
            Component.onCompleted: if (strip.drawn) column.grow = 1
            Connections {
                target: strip
                function onDrawnChanged() { if (strip.drawn) column.start(); }
            }
            SequentialAnimation {
                id: growth
                PauseAnimation { duration: column.index * 12 }
                NumberAnimation {
                    target: column
                    property: "grow"
                    to: 1
                    duration: 650
                    easing.type: Easing.Bezier
                    easing.bezierCurve: [0, 0, 0.58, 1, 1, 1]
                }
            }

            Item {
                anchors.horizontalCenter: parent.horizontalCenter
                width: strip.stackWidth
                height: strip.area
                clip: true
                V5Shape {
                    objectName: "ghost"
                    visible: column.modelData.hasGhost
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.bottom: parent.bottom
                    width: strip.barWidth
                    height: strip.area * column.modelData.ghostFraction
                    radius: 4
                    continuous: true
                    fill: Qt.rgba(strip.palette.ink.r, strip.palette.ink.g, strip.palette.ink.b, 0.10)
                }
                V5Shape {
                    objectName: "bar"
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.bottom: parent.bottom
                    width: strip.barWidth
                    height: strip.area * column.modelData.fraction * column.grow
                    radius: 4
                    continuous: true
                    fill: strip.palette[column.modelData.color]
                }
            }
            Text {
                objectName: "dayLabel"
                anchors.horizontalCenter: parent.horizontalCenter
                y: strip.area + 5
                text: column.modelData.label
                font: Lumeno.spline(Font.Normal, 10)
                color: strip.palette.inkFaint
                textFormat: Text.PlainText
            }
            V5Shape {
                objectName: "outline"
                visible: column.modelData.outlined
                width: parent.width
                height: Math.max(0, parent.height - 14)
                radius: 8
                continuous: true
                stroke: strip.palette.amber
                strokeWidth: 1.5
            }
            HoverHandler {
                id: pointer
                onHoveredChanged: {
                    if (pointer.hovered)
                        strip.hoverDay = column.modelData.day;
                    else if (strip.hoverDay === column.modelData.day)
                        strip.hoverDay = null;
                }
            }
            TapHandler {
                enabled: strip.selectable
                onTapped: strip.dayChosen(column.modelData.day)
            }
            ToolTip.visible: pointer.hovered
            ToolTip.text: column.tip
            ToolTip.delay: 500
        }
    }
}
