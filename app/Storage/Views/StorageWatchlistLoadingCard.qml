// The to-do card's stand-in while a full scan runs with nothing to list yet.
import QtQuick
import Orvanel

Item {
    id: root
    readonly property orvanelContentPalette contentPalette: OrvanelPalette.of(root.V5Env.v5IsDark)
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
            width: parent.width
            height: title.implicitHeight + 16
            V5Shape {
                anchors.fill: parent
                anchors.margins: 1
                radius: 11
                continuous: true
                fill: root.contentPalette.vCHover
            }
            Text {
                id: title
                anchors.left: parent.left
                anchors.leftMargin: 14
                anchors.verticalCenter: parent.verticalCenter
                text: "À faire"
                font: StorageContentLooks.sectionTitle
                color: root.contentPalette.vCMuted
            }
        }
        Rectangle {
            width: parent.width
            height: 1
            color: root.contentPalette.vCBorder
        }
        Item {
            width: parent.width
            height: waiting.implicitHeight + 56
            Text {
                id: waiting
                anchors.centerIn: parent
                text: "Analyse en cours…"
                font: StorageContentLooks.rowExplanation
                color: root.contentPalette.vCMuted
            }
        }
    }
}
