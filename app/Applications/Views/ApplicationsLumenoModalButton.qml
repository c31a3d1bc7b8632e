// The secondary button of the page's modal cards: the caption outlined by a hairline, no fill.
import QtQuick
import Orvanel

LumenoPress {
    id: button
    required property string caption
    property real sidePadding: 16
    property bool isDark: false
    readonly property lumenoPalette palette: Lumeno.palette(button.isDark)
    Accessible.name: button.caption
    contentItem: Item {
        implicitWidth: label.implicitWidth + 2 * button.sidePadding
        implicitHeight: label.implicitHeight + 16
        V5Shape {
            anchors.fill: parent
            radius: 9
            continuous: true
            fill: "transparent"
            stroke: button.palette.hairline
            strokeWidth: 1
        }
        Text {
            id: label
            anchors.centerIn: parent
            text: button.caption
            textFormat: Text.PlainText
            font: Lumeno.bricolage(Font.DemiBold, 13)
            color: button.palette.ink
        }
    }
}
