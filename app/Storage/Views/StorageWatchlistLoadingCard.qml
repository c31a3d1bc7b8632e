// The to-do card's stand-in while a full scan runs with nothing to list yet.
import QtQuick
import Orvanel

Item {
    implicitHeight: column.implicitHeight

    V5Shape {
        anchors.fill: parent
        radius: 12
        continuous: true
        fill: OrvanelPalette.vCCard
        stroke: OrvanelPalette.vCBorder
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
                fill: OrvanelPalette.vCHover
            }
            Text {
                id: title
                anchors.left: parent.left
                anchors.leftMargin: 14
                anchors.verticalCenter: parent.verticalCenter
                text: "À faire"
                font: StorageContentLooks.sectionTitle
                color: OrvanelPalette.vCMuted
            }
        }
        Rectangle {
            width: parent.width
            height: 1
            color: OrvanelPalette.vCBorder
        }
        Item {
            width: parent.width
            height: waiting.implicitHeight + 56
            Text {
                id: waiting
                anchors.centerIn: parent
                text: "Analyse en cours…"
                font: StorageContentLooks.rowExplanation
                color: OrvanelPalette.vCMuted
            }
        }
    }
}
