// One fact of the inspector: the label, a dotted leader across the free width on the first baseline, an optional
// hint, the value and an optional trend glyph.
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Orvanel

RowLayout {
    id: root
    property bool isDark: false
    required property var line
    property color valueColor: root.palette.ink
    property font valueFont: Lumeno.spline(Font.DemiBold, 12)
    readonly property lumenoPalette palette: Lumeno.palette(root.isDark)
    spacing: 6

    Text {
        id: label
        objectName: "dotLabel"
        Layout.alignment: Qt.AlignBaseline
        text: root.line.label
        textFormat: Text.PlainText
        maximumLineCount: 1
        elide: Text.ElideRight
        Layout.maximumWidth: 180
        font: Lumeno.bricolage(Font.Normal, 12)
        color: root.palette.inkSoft
    }
    Item {
        Layout.fillWidth: true
        Layout.alignment: Qt.AlignBaseline
        implicitHeight: label.implicitHeight
        baselineOffset: label.baselineOffset
        DotLineX {
            objectName: "leader"
            width: parent.width
            height: 1
            y: label.baselineOffset - 3
            color: root.palette.hairline
        }
    }
    Text {
        Layout.alignment: Qt.AlignBaseline
        visible: !!root.line.hint
        text: root.line.hint || ""
        textFormat: Text.PlainText
        font: Lumeno.bricolage(Font.Normal, 9)
        color: root.palette.inkFaint
    }
    Text {
        objectName: "dotValue"
        Layout.alignment: Qt.AlignBaseline
        text: root.line.value
        textFormat: Text.PlainText
        maximumLineCount: 1
        elide: Text.ElideMiddle
        Layout.maximumWidth: 200
        font: root.valueFont
        color: root.valueColor
    }
    ProcessLumenoTrendArrow {
        Layout.alignment: Qt.AlignBaseline
        visible: !!root.line.trend
        isDark: root.isDark
        trend: root.line.trend || "flat"
        size: 10
    }
    HoverHandler { id: hover }
    ToolTip.visible: hover.hovered && !!root.line.help
    ToolTip.text: root.line.help || ""
}
