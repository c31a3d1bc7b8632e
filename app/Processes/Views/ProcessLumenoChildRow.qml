// One process under an opened group: its name, pid and owner, share and memory, on a sunken band. No gestures.
import QtQuick
import QtQuick.Layouts
import Orvanel

Rectangle {
    id: root
    property bool isDark: false
    required property var line
    readonly property lumenoPalette palette: Lumeno.palette(root.isDark)
    implicitHeight: content.implicitHeight + 6
    color: Qt.alpha(root.palette.sunken, 0.45)

    RowLayout {
        id: content
        anchors.fill: parent
        anchors.leftMargin: 10
        anchors.rightMargin: 10
        anchors.topMargin: 3
        anchors.bottomMargin: 3
        spacing: 9
        Item { Layout.preferredWidth: 49 }
        // The whole name whenever the line has room for it (kernel workers' names are long), cut at its end only
        // when the figures need the room.
        Text {
            objectName: "childName"
            text: root.line.name
            textFormat: Text.PlainText
            maximumLineCount: 1
            elide: Text.ElideRight
            Layout.fillWidth: true
            Layout.maximumWidth: implicitWidth
            Layout.minimumWidth: Math.min(implicitWidth, 48)
            font: Lumeno.bricolage(Font.Normal, 11)
            color: root.palette.inkSoft
        }
        Text {
            objectName: "childDetail"
            text: root.line.detail
            textFormat: Text.PlainText
            font: Lumeno.spline(Font.Normal, 9)
            color: root.palette.inkFaint
        }
        Item { Layout.fillWidth: true }
        Text {
            objectName: "childCpu"
            text: root.line.cpu
            textFormat: Text.PlainText
            font: Lumeno.spline(Font.Normal, 10.5)
            color: root.palette.inkSoft
        }
        Text {
            Layout.preferredWidth: 58
            horizontalAlignment: Text.AlignRight
            text: root.line.ram
            textFormat: Text.PlainText
            font: Lumeno.spline(Font.Normal, 10.5)
            color: root.palette.inkSoft
        }
    }
}
