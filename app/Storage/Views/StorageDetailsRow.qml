// The row that opens the storage page's details: its whole card takes the click.
import QtQuick
import Orvanel

V5Shape {
    id: root
    readonly property orvanelContentPalette contentPalette: OrvanelPalette.of(root.V5Env.v5IsDark)
    property string usedPercentText: ""
    signal clicked()

    implicitHeight: label.implicitHeight + 22
    radius: 12
    continuous: true
    fill: root.contentPalette.vCCard
    stroke: root.contentPalette.vCBorder
    strokeWidth: 1
    Accessible.role: Accessible.Button
    activeFocusOnTab: true
    Accessible.onPressAction: root.clicked()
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
            color: root.contentPalette.vCMuted
        }
        Text {
            id: label
            anchors.verticalCenter: parent.verticalCenter
            text: "Voir le détail du stockage"
            textFormat: Text.PlainText
            font: OrvanelControlLooks.face(12, Font.Medium)
            color: root.contentPalette.vCText2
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
            fill: root.contentPalette.vCBorder2
        }
        Text {
            id: percent
            anchors.centerIn: parent
            text: root.usedPercentText
            font: OrvanelControlLooks.face(10, Font.DemiBold, true)
            color: root.contentPalette.vCMuted
        }
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: root.clicked()
    }
}
