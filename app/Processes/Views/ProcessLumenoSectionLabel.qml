// A heading of the simple list: the capitals, then a dashed rule across the rest of the width.
import QtQuick
import QtQuick.Layouts
import Orvanel

Item {
    id: root
    property bool isDark: false
    property string title
    property color tint
    readonly property lumenoPalette palette: Lumeno.palette(root.isDark)
    implicitHeight: row.implicitHeight + 7
    implicitWidth: row.implicitWidth + 20

    RowLayout {
        id: row
        x: 10
        y: 5
        width: root.width - 20
        spacing: 7
        Text {
            text: root.title
            textFormat: Text.PlainText
            font: Lumeno.bricolage(Font.Black, 9.5, 1.2)
            color: root.tint
        }
        DotLineX {
            objectName: "sectionRule"
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            lineWidth: 1
            dashOn: 3
            dashOff: 3
            color: root.palette.hairline
        }
    }
}
