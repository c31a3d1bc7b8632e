// The measured values an assistant reply rests on: a header that opens and closes the list, one row per value.
// Rows come from the page's rules (labels in capitals, a separator after each but the last) and are keyed by
// position, so two values under one label stay apart.
import QtQuick
import Orvanel

Item {
    id: root
    required property var rows  // [{label, value, separatorAfter}]
    required property lumenoPalette palette
    property bool isDark: false
    property bool expanded: false

    implicitWidth: 340
    implicitHeight: frame.height + 4
    clip: true

    Item {
        id: frame
        y: 4
        width: root.width
        height: header.height + list.height
        clip: true
        Behavior on height {
            NumberAnimation {
                duration: 150
                easing.type: Easing.InOutQuad
            }
        }

        V5Shape {
            anchors.fill: parent
            radius: 7
            fill: root.palette.paperWarm
        }
        Item {
            id: header
            objectName: "citationsHeader"
            width: parent.width
            height: headerRow.implicitHeight + 14
            Accessible.role: Accessible.Button
            activeFocusOnTab: true
            Accessible.onPressAction: root.expanded = !root.expanded
            Accessible.name: "Mesures citées"
            Rectangle {
                anchors.fill: parent
                color: root.palette.paperDeep
            }
            Row {
                id: headerRow
                x: 10
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 20
                spacing: 6
                Item {
                    width: 10
                    height: 10
                    anchors.verticalCenter: parent.verticalCenter
                    Rectangle {
                        anchors.fill: parent
                        radius: 5
                        color: root.palette.ochreWash
                    }
                    Rectangle {
                        anchors.centerIn: parent
                        width: 5
                        height: 5
                        radius: 2.5
                        color: root.palette.ochre
                    }
                }
                EngravedLabel {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Mesures citées"
                    isDark: root.isDark
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "en direct"
                    font: Lumeno.spline(Font.Normal, 10)
                    color: root.palette.benchInkFaint
                }
            }
            Text {
                objectName: "chevron"
                anchors.right: parent.right
                anchors.rightMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                text: root.expanded ? SidebarLooks.symbol("chevron.up") : SidebarLooks.symbol("chevron.down")
                font: SidebarLooks.symbolFont(10, true)
                color: root.palette.benchInkFaint
            }
            MouseArea {
                anchors.fill: parent
                onClicked: root.expanded = !root.expanded
            }
        }
        Column {
            id: list
            objectName: "citationRows"
            y: header.height
            width: parent.width
            height: root.expanded ? implicitHeight : 0
            visible: root.expanded
            Repeater {
                model: root.rows.length
                delegate: Column {
                    required property int index
                    readonly property var row: root.rows[index]
                    width: list.width
                    Rectangle {
                        objectName: "citationRow"
                        width: parent.width
                        height: Math.max(label.implicitHeight, value.implicitHeight) + 12
                        color: root.palette.paperWarm
                        Text {
                            id: label
                            x: 10
                            width: 70
                            anchors.verticalCenter: parent.verticalCenter
                            text: row.label
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font: Lumeno.archivoSpaced(Font.Normal, 9.5, 0.5)
                            color: root.palette.benchInkFaint
                        }
                        Text {
                            id: value
                            x: 10 + 70 + 8
                            width: parent.width - x - 10
                            anchors.verticalCenter: parent.verticalCenter
                            text: row.value
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font: Lumeno.spline(Font.Normal, 11)
                            color: root.palette.benchInk
                        }
                    }
                    Rectangle {
                        objectName: "citationSeparator"
                        visible: row.separatorAfter
                        width: parent.width
                        height: 1
                        color: root.palette.benchHairlineSoft
                    }
                }
            }
        }
        V5Shape {
            anchors.fill: parent
            radius: 7
            stroke: root.palette.benchHairline
            strokeWidth: 1
        }
    }
}
