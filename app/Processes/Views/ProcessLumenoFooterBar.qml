// The line under the process list: counts, loops and zombies in the alarm colour, pins and the capture's age.
import QtQuick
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
    // Placed by anchors, not a layout: a layout moves its texts at the next polish, inside the frame that shows the
    // new text, and the moved items then ask for a second frame; anchors follow a new width at once.
    Item {
        id: content
        anchors.fill: parent
        anchors.leftMargin: 13
        anchors.rightMargin: 13 + root.trailingRoom
        anchors.topMargin: 7
        anchors.bottomMargin: 7
        implicitWidth: counts.implicitWidth + (alert.visible ? alert.implicitWidth : 0) + freshness.implicitWidth
        implicitHeight: Math.max(counts.implicitHeight, alert.visible ? alert.implicitHeight : 0,
                                 freshness.implicitHeight)

        Text {
            id: counts
            objectName: "footerCounts"
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            text: root.counts
            textFormat: Text.PlainText
            font: root.face
            color: root.palette.inkFaint
        }
        Text {
            id: alert
            objectName: "footerAlert"
            anchors.left: counts.right
            anchors.verticalCenter: parent.verticalCenter
            visible: root.alertSuffix.length > 0
            text: root.alertSuffix
            textFormat: Text.PlainText
            font: root.face
            color: root.palette.alert
        }
        Text {
            id: freshness
            objectName: "footerFreshness"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: root.freshness
            textFormat: Text.PlainText
            font: root.face
            color: root.palette.inkFaint
        }
    }
}
