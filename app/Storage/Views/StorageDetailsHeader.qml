// The heading over the unfolded details: the last scan's date, "Réanalyser" and, outside expert mode, "Replier".
import QtQuick
import Orvanel

Item {
    id: root
    readonly property orvanelContentPalette contentPalette: OrvanelPalette.of(root.V5Env.v5IsDark)
    required property StorageContent page

    implicitHeight: row.implicitHeight + 4

    Row {
        id: row
        x: 4
        y: 4
        width: parent.width - 8
        spacing: 8
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: "Détails techniques"
            font: StorageContentLooks.sectionTitle
            color: root.contentPalette.vCMuted
        }
        Text {
            objectName: "scanDate"
            visible: root.page.watchlist.scanDateText !== ""
            anchors.verticalCenter: parent.verticalCenter
            text: "·  " + root.page.watchlist.scanDateText
            font: StorageContentLooks.cardNote
            color: root.contentPalette.vCMuted
        }
    }
    Row {
        anchors.right: parent.right
        anchors.rightMargin: 4
        anchors.verticalCenter: row.verticalCenter
        spacing: 8
        Row {
            objectName: "reanalyseButton"
            spacing: 3
            Accessible.role: Accessible.Button
            activeFocusOnTab: true
            Accessible.name: "Réanalyser"
            Accessible.onPressAction: root.page.reanalyseNow()
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: StorageContentLooks.glyph("arrow.clockwise")
                font: OrvanelControlLooks.symbol(9)
                color: root.contentPalette.vCMuted
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "Réanalyser"
                font: StorageContentLooks.headingButton
                color: root.contentPalette.vCMuted
            }
            TapHandler { onTapped: root.page.reanalyseNow() }
        }
        Text {
            visible: !root.page.expertMode
            anchors.verticalCenter: parent.verticalCenter
            text: "·"
            font: StorageContentLooks.cardNote
            color: root.contentPalette.vCMuted
        }
        Row {
            objectName: "collapseButton"
            visible: !root.page.expertMode
            spacing: 3
            Accessible.role: Accessible.Button
            activeFocusOnTab: true
            Accessible.name: "Replier"
            Accessible.onPressAction: root.page.collapseDetails()
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "Replier"
                font: StorageContentLooks.headingButton
                color: root.contentPalette.vCMuted
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: StorageContentLooks.glyph("chevron.up")
                font: OrvanelControlLooks.symbol(8)
                color: root.contentPalette.vCMuted
            }
            TapHandler { onTapped: root.page.collapseDetails() }
        }
    }
}
