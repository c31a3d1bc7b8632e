// One fact of the inspector: the label, a dotted leader across the free width on the first baseline, an optional
// hint, the value and an optional trend glyph.
// Placed by anchors on the label's baseline, not a layout: a layout moves its texts at the next polish, inside the
// frame that shows a new value, and the moved items then ask for a second frame; anchors follow a new width at once.
import QtQuick
import QtQuick.Controls.Basic
import Orvanel

Item {
    id: root
    property bool isDark: false
    required property var line
    property color valueColor: root.palette.ink
    property font valueFont: Lumeno.spline(Font.DemiBold, 12)
    readonly property lumenoPalette palette: Lumeno.palette(root.isDark)
    readonly property real spacing: 6
    // The tallest ascent and descent of the shown pieces, all on one baseline.
    readonly property real ascent: Math.max(label.baselineOffset, value.baselineOffset,
                                            hint.visible ? hint.baselineOffset : 0,
                                            trend.visible ? trend.baselineOffset : 0)
    readonly property real descent: Math.max(label.implicitHeight - label.baselineOffset,
                                             value.implicitHeight - value.baselineOffset,
                                             hint.visible ? hint.implicitHeight - hint.baselineOffset : 0,
                                             trend.visible ? trend.implicitHeight - trend.baselineOffset : 0)

    implicitWidth: label.width + root.spacing + root.spacing + (hint.visible ? hint.implicitWidth + root.spacing : 0)
                   + value.width + (trend.visible ? root.spacing + trend.implicitWidth : 0)
    implicitHeight: root.ascent + root.descent
    baselineOffset: root.ascent

    Text {
        id: label
        objectName: "dotLabel"
        anchors.left: parent.left
        y: root.ascent - label.baselineOffset
        width: Math.min(label.implicitWidth, 180)
        text: root.line.label
        textFormat: Text.PlainText
        maximumLineCount: 1
        elide: Text.ElideRight
        font: Lumeno.bricolage(Font.Normal, 12)
        color: root.palette.inkSoft
    }
    Item {
        objectName: "leaderRoom"
        anchors.left: label.right
        anchors.leftMargin: root.spacing
        anchors.right: hint.visible ? hint.left : value.left
        anchors.rightMargin: root.spacing
        anchors.top: parent.top
        height: root.implicitHeight
        DotLineX {
            objectName: "leader"
            width: parent.width
            height: 1
            y: root.ascent - 3
            color: root.palette.hairline
        }
    }
    Text {
        id: hint
        objectName: "dotHint"
        anchors.right: value.left
        anchors.rightMargin: root.spacing
        anchors.baseline: label.baseline
        visible: !!root.line.hint
        text: root.line.hint || ""
        textFormat: Text.PlainText
        font: Lumeno.bricolage(Font.Normal, 9)
        color: root.palette.inkFaint
    }
    Text {
        id: value
        objectName: "dotValue"
        anchors.right: trend.visible ? trend.left : parent.right
        anchors.rightMargin: trend.visible ? root.spacing : 0
        anchors.baseline: label.baseline
        width: Math.min(value.implicitWidth, 200)
        text: root.line.value
        textFormat: Text.PlainText
        maximumLineCount: 1
        elide: Text.ElideMiddle
        font: root.valueFont
        color: root.valueColor
    }
    ProcessLumenoTrendArrow {
        id: trend
        objectName: "dotTrend"
        anchors.right: parent.right
        anchors.baseline: label.baseline
        visible: !!root.line.trend
        isDark: root.isDark
        trend: root.line.trend || "flat"
        size: 10
    }
    HoverHandler { id: hover }
    ToolTip.visible: hover.hovered && !!root.line.help
    ToolTip.text: root.line.help || ""
}
