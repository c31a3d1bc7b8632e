// A key cap: the text in the monospaced face, faint, on a card-coloured rounded tile with a hairline outline.
import QtQuick
import Orvanel

Item {
    id: root
    required property string text
    property bool isDark: false
    readonly property lumenoPalette palette: Lumeno.palette(root.isDark)

    implicitWidth: label.implicitWidth + 14
    implicitHeight: label.implicitHeight + 4

    V5Shape {
        anchors.fill: parent
        radius: 6
        continuous: true
        fill: root.palette.card
        stroke: root.palette.hairline
        strokeWidth: 1
    }
    Text {
        id: label
        anchors.centerIn: parent
        text: root.text
        textFormat: Text.PlainText
        font: Lumeno.spline(Font.Medium, 10.5)
        color: root.palette.inkFaint
    }
}
