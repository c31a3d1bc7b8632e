// The row that opens the storage page's details: its whole card takes the click.
import QtQuick
import Orvanel

V5Shape {
    id: root
    property string usedPercentText: ""
    signal clicked()

    implicitHeight: label.implicitHeight + 22
    radius: 12
    continuous: true
    fill: OrvanelPalette.vCCard
    stroke: OrvanelPalette.vCBorder
    strokeWidth: 1
    Accessible.role: Accessible.Button
    Accessible.name: label.text

    Row {
        anchors.left: parent.left
        anchors.leftMargin: 14
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: StorageContentLooks.glyph("chevron.right")
            font: OrvanelControlLooks.symbol(9)
            color: OrvanelPalette.vCMuted
        }
        Text {
            id: label
            anchors.verticalCenter: parent.verticalCenter
            text: "Voir le détail du stockage"
            textFormat: Text.PlainText
            font: OrvanelControlLooks.face(12, Font.Medium)
            color: OrvanelPalette.vCText2
        }
    }
    Item {
        objectName: "usedPercent"
        visible: root.usedPercentText !== ""
        anchors.right: parent.right
        anchors.rightMargin: 14
        anchors.verticalCenter: parent.verticalCenter
        implicitWidth: percent.implicitWidth + 12
        implicitHeight: percent.implicitHeight + 4
        V5Shape {
            anchors.fill: parent
            capsule: true
            fill: OrvanelPalette.vCBorder2
        }
        Text {
            id: percent
            anchors.centerIn: parent
            text: root.usedPercentText
            font: OrvanelControlLooks.face(10, Font.DemiBold, true)
            color: OrvanelPalette.vCMuted
        }
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: root.clicked()
    }
}
