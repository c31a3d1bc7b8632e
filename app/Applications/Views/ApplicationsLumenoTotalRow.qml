// One ticked line of what an uninstall removes: label, detail cut to one line, size.
import QtQuick
import QtQuick.Layouts
import Orvanel

RowLayout {
    id: root
    required property string label
    required property string detail
    required property string size
    required property string checkGlyph
    property bool isDark: false
    readonly property lumenoPalette palette: Lumeno.palette(root.isDark)
    spacing: 7

    Rectangle {
        implicitWidth: 15
        implicitHeight: 15
        radius: 7.5
        color: root.palette.goodWash
        Text {
            anchors.centerIn: parent
            text: root.checkGlyph
            font.family: "Material Icons"
            font.pixelSize: 10
            color: root.palette.good
        }
    }
    Text {
        text: root.label
        textFormat: Text.PlainText
        font: Lumeno.bricolage(Font.Normal, 11.5)
        color: root.palette.ink
    }
    Text {
        Layout.fillWidth: true
        text: root.detail
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        font: Lumeno.bricolage(Font.Normal, 9.5)
        color: root.palette.inkFaint
    }
    Text {
        Layout.leftMargin: 4
        visible: root.size !== ""
        text: root.size
        textFormat: Text.PlainText
        font: Lumeno.spline(Font.DemiBold, 10)
        color: root.palette.inkSoft
    }
}
