// The bar under the detailed list while groups are ticked: how many, what they would free, and two actions.
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Orvanel

Item {
    id: root
    property bool isDark: false
    property string countText: ""
    property string memoryText: ""
    signal uncheckAll()
    signal closeSelection()

    readonly property lumenoPalette palette: Lumeno.palette(root.isDark)
    implicitWidth: bar.implicitWidth + 18
    implicitHeight: bar.implicitHeight + 6

    Rectangle {
        id: bar
        objectName: "bulkBar"
        x: 9
        width: root.width - 18
        implicitWidth: content.implicitWidth + 26
        implicitHeight: content.implicitHeight + 16
        height: implicitHeight
        radius: 11
        color: root.palette.ink

        RowLayout {
            id: content
            anchors.fill: parent
            anchors.leftMargin: 13
            anchors.rightMargin: 13
            anchors.topMargin: 8
            anchors.bottomMargin: 8
            spacing: 11

            Text {
                objectName: "bulkCount"
                text: root.countText
                textFormat: Text.PlainText
                font: Lumeno.spline(Font.DemiBold, 11)
                color: root.palette.onInk
            }
            Text {
                objectName: "bulkMemory"
                text: root.memoryText
                textFormat: Text.PlainText
                font: Lumeno.bricolage(Font.Normal, 11)
                color: root.palette.onInk
                opacity: 0.7
                elide: Text.ElideRight
                Layout.fillWidth: true
            }
            AbstractButton {
                objectName: "uncheckAll"
                focusPolicy: Qt.TabFocus
                contentItem: Text {
                    text: "Tout décocher"
                    font: Lumeno.bricolage(Font.DemiBold, 11)
                    color: root.palette.onInk
                    opacity: 0.85
                }
                background: null
                onClicked: root.uncheckAll()
            }
            AbstractButton {
                objectName: "closeSelection"
                focusPolicy: Qt.TabFocus
                leftPadding: 11
                rightPadding: 11
                topPadding: 5
                bottomPadding: 5
                contentItem: Text {
                    text: "Fermer la sélection"
                    font: Lumeno.bricolage(Font.Bold, 11)
                    color: root.palette.onAmber
                }
                background: Rectangle {
                    radius: height / 2
                    color: root.palette.amber
                }
                onClicked: root.closeSelection()
            }
        }
    }
}
