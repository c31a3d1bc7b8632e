// The row that opens the storage page's details: its whole card takes the click.
import QtQuick
import Orvanel

V5Shape {
    id: root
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
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: root.clicked()
    }
}
