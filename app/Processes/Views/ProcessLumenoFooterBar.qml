// The line under the process list: counts, loops and zombies in the alarm colour, pins and the capture's age.
import QtQuick
import QtQuick.Layouts
import Orvanel

Item {
    id: root
    property bool isDark: false
    property string counts: ""
    property string alertSuffix: ""
    property string freshness: ""
    // Left free at the trailing end, where the assistant's button sits over a list that reaches the corner.
    property real trailingRoom: 0

    readonly property lumenoPalette palette: Lumeno.palette(root.isDark)
    readonly property font face: Lumeno.spline(Font.Normal, 10)
    implicitWidth: content.implicitWidth + 26
    implicitHeight: content.implicitHeight + 14

    Rectangle {
        width: root.width
        height: 1
        color: root.palette.hairline
    }
    RowLayout {
        id: content
        anchors.fill: parent
        anchors.leftMargin: 13
        anchors.rightMargin: 13 + root.trailingRoom
        anchors.topMargin: 7
        anchors.bottomMargin: 7
        spacing: 0

        Text {
            objectName: "footerCounts"
            text: root.counts
            textFormat: Text.PlainText
            font: root.face
            color: root.palette.inkFaint
        }
        Text {
            objectName: "footerAlert"
            visible: root.alertSuffix.length > 0
            text: root.alertSuffix
            textFormat: Text.PlainText
            font: root.face
            color: root.palette.alert
        }
        Item { Layout.fillWidth: true }
        Text {
            objectName: "footerFreshness"
            text: root.freshness
            textFormat: Text.PlainText
            font: root.face
            color: root.palette.inkFaint
        }
    }
}
