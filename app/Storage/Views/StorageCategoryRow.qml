// One area of the breakdown: swatch, name and description, a short bar on the largest row's scale, and the size
// or, while it is measured, a spinner and "…".
import QtQuick
import QtQuick.Controls.Basic
import Orvanel

Item {
    id: root
    readonly property orvanelContentPalette contentPalette: OrvanelPalette.of(root.V5Env.v5IsDark)
    required property storageCategoryRowLook row

    objectName: "categoryRow-" + root.row.id
    implicitHeight: Math.max(26, texts.implicitHeight) + 20

    V5Shape {
        objectName: "swatch"
        anchors.left: parent.left
        anchors.leftMargin: 14
        anchors.verticalCenter: parent.verticalCenter
        width: 26
        height: 26
        radius: 6
        continuous: true
        fill: OrvanelPalette.inAppearance(root.row.swatch, root.V5Env.v5IsDark)
        Rectangle {
            anchors.centerIn: parent
            width: 8
            height: 8
            radius: 4
            color: OrvanelPalette.inAppearance(root.row.color, root.V5Env.v5IsDark)
        }
    }
    Column {
        id: texts
        anchors.left: parent.left
        anchors.leftMargin: 14 + 26 + 10
        anchors.right: bar.left
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        spacing: 1
        Text {
            width: parent.width
            text: root.row.label
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font: StorageContentLooks.rowLabel
            color: root.contentPalette.vCText
        }
        Text {
            width: parent.width
            visible: root.row.detail !== ""
            text: root.row.detail
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font: StorageContentLooks.rowDetail
            color: root.contentPalette.vCMuted
        }
    }
    Rectangle {
        id: bar
        objectName: "barTrack"
        anchors.right: size.left
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        width: 72
        height: 3
        radius: 1.5
        color: root.contentPalette.vCBg
        Rectangle {
            objectName: "barFill"
            width: root.row.barWidth
            height: parent.height
            radius: 1.5
            color: OrvanelPalette.inAppearance(root.row.color, root.V5Env.v5IsDark)
        }
    }
    Item {
        id: size
        anchors.right: parent.right
        anchors.rightMargin: 14
        anchors.verticalCenter: parent.verticalCenter
        width: 60
        height: sizeText.implicitHeight

        Text {
            id: sizeText
            objectName: "sizeText"
            anchors.right: parent.right
            visible: !root.row.measuring
            text: root.row.sizeText
            textFormat: Text.PlainText
            font: StorageContentLooks.rowSize
            color: root.contentPalette.vCText
        }
        Row {
            objectName: "measuring"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            visible: root.row.measuring
            spacing: 3
            Item {
                anchors.verticalCenter: parent.verticalCenter
                width: 10
                height: 10
                BusyIndicator {
                    objectName: "spinner"
                    anchors.centerIn: parent
                    width: 25
                    height: 25
                    scale: 0.4
                    padding: 0
                    running: root.row.measuring && root.visible
                }
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "…"
                font: StorageContentLooks.rowMeasuring
                color: root.contentPalette.vCMuted
            }
        }
    }
}
