// The "Catégories" card: the header with the used space, then one row per area, a hairline between rows.
import QtQuick
import Orvanel

Item {
    id: root
    readonly property orvanelContentPalette contentPalette: OrvanelPalette.of(root.V5Env.v5IsDark)
    required property storageCategoriesLook look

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
            objectName: "categoriesHeader"
            width: parent.width
            height: headerTitle.implicitHeight + 18
            Text {
                id: headerTitle
                anchors.left: parent.left
                anchors.leftMargin: 14
                anchors.verticalCenter: parent.verticalCenter
                text: root.look.title
                textFormat: Text.PlainText
                font: StorageContentLooks.cardTitle
                color: root.contentPalette.vCMuted
            }
            Text {
                objectName: "categoriesUsed"
                anchors.right: parent.right
                anchors.rightMargin: 14
                anchors.verticalCenter: parent.verticalCenter
                text: root.look.usedText
                textFormat: Text.PlainText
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
            model: root.look.rows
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
                StorageCategoryRow {
                    width: parent.width
                    row: modelData
                }
            }
        }
    }
}
