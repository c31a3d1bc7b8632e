// "Recherche approfondie": the header, then the three manual scans, a hairline between rows.
import QtQuick
import Orvanel

Item {
    id: root
    readonly property orvanelContentPalette contentPalette: OrvanelPalette.of(root.V5Env.v5IsDark)
    required property StorageContent page

    implicitHeight: column.implicitHeight

    V5Shape {
        anchors.fill: parent
        radius: 12
        continuous: true
        fill: root.contentPalette.vCCard
        stroke: root.contentPalette.vCBorder
        strokeWidth: 1
    }
    Column {
        id: column
        width: parent.width

        Item {
            objectName: "deepScanHeader"
            width: parent.width
            height: Math.max(headerTitle.implicitHeight, headerNote.implicitHeight) + 18
            Text {
                id: headerTitle
                anchors.left: parent.left
                anchors.leftMargin: 14
                anchors.verticalCenter: parent.verticalCenter
                text: "Recherche approfondie"
                font: StorageContentLooks.cardTitle
                color: root.contentPalette.vCMuted
            }
            Text {
                id: headerNote
                anchors.right: parent.right
                anchors.rightMargin: 14
                anchors.verticalCenter: parent.verticalCenter
                text: "Scans manuels — durée 10–60 s"
                font: StorageContentLooks.cardNote
                color: root.contentPalette.vCMuted
            }
            Rectangle {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                height: 1
                color: root.contentPalette.vCBg
            }
        }
        Repeater {
            model: root.page.deepScans
            delegate: Column {
                required property var modelData
                required property int index
                width: column.width
                Rectangle {
                    visible: index > 0
                    width: parent.width
                    height: 1
                    color: root.contentPalette.vCRow
                }
                StorageDeepScanRow {
                    width: parent.width
                    row: modelData
                    onScanRequested: root.page.scanDeep(modelData.kind)
                    onListRequested: root.page.openList(modelData.kind)
                }
            }
        }
    }
}
