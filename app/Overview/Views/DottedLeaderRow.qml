// A label, a dotted leader taking the room between, and the value, on one baseline.
import QtQuick
import Orvanel

Item {
    id: root
    required property string label
    required property string value
    property bool isDark: false
    readonly property lumenoPalette palette: Lumeno.palette(root.isDark)

    implicitHeight: Math.max(labelText.implicitHeight, valueText.implicitHeight)

    Text {
        id: labelText
        objectName: "label"
        text: root.label
        textFormat: Text.PlainText
        font: Lumeno.bricolage(Font.Normal, 13)
        color: root.palette.inkSoft
    }
    OverviewDottedLeader {
        objectName: "leader"
        x: labelText.implicitWidth + 7
        width: Math.max(0, root.width - labelText.implicitWidth - valueText.implicitWidth - 14)
        height: 10
        anchors.bottom: labelText.baseline
        anchors.bottomMargin: -3
        color: root.palette.hairline
    }
    Text {
        id: valueText
        objectName: "value"
        anchors.right: parent.right
        anchors.baseline: labelText.baseline
        text: root.value
        textFormat: Text.PlainText
        font: Lumeno.spline(Font.DemiBold, 13)
        color: root.palette.ink
    }
}
