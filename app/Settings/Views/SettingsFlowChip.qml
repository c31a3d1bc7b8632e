// One outgoing flow of data: its status dot, its title, and its subtitle (when and where it goes) wrapping as it
// needs, padded 12 across and 10 down on paperWarm in a continuous rounded rectangle of radius 10 outlined in
// hairline. As wide as it is given; the dot stays centred on the text.
import QtQuick
import Orvanel

Item {
    id: root
    required property string title
    required property string subtitle
    required property color dot
    property bool isDark: false
    readonly property lumenoPalette palette: Lumeno.palette(root.isDark)

    implicitWidth: 9 + 10 + Math.max(titleText.implicitWidth, subtitleText.implicitWidth) + 24
    implicitHeight: texts.height + 20

    V5Shape {
        anchors.fill: parent
        radius: 10
        continuous: true
        fill: root.palette.paperWarm
    }
    V5Shape {
        anchors.fill: parent
        anchors.margins: -0.5
        radius: 10.5
        continuous: true
        stroke: root.palette.benchHairline
        strokeWidth: 1
    }
    Rectangle {
        objectName: "chipDot"
        x: 12
        y: texts.y + (texts.height - height) / 2
        width: 9
        height: 9
        radius: 4.5
        color: root.dot
    }
    Column {
        id: texts
        objectName: "chipTexts"
        x: 12 + 9 + 10
        y: 10
        width: root.width - x - 12
        spacing: 1

        Text {
            id: titleText
            width: texts.width
            text: root.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: SettingsBlockLooks.chipTitle
            color: root.palette.benchInk
        }
        Text {
            id: subtitleText
            objectName: "chipSubtitle"
            width: texts.width
            text: root.subtitle
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: SettingsBlockLooks.chipSubtitle
            color: root.palette.benchInkFaint
        }
    }
}
