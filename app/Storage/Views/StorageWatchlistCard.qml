// The to-do card: "À faire", the row count, "Tout nettoyer" when a listed row is safe, then one row per item with
// its own "Nettoyer", which acts at the first press; "Tout nettoyer" asks first.
import QtQuick
import QtQuick.Controls.Basic
import Orvanel

Item {
    id: root
    readonly property orvanelContentPalette contentPalette: OrvanelPalette.of(root.V5Env.v5IsDark)
    required property StorageContent page
    readonly property storageWatchlistLook look: root.page.watchlist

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

        Rectangle {
            objectName: "watchlistHeader"
            width: parent.width
            height: Math.max(headerTitle.implicitHeight, cleanAll.implicitHeight) + 16
            color: "transparent"
            V5Shape {
                anchors.fill: parent
                anchors.margins: 1
                radius: 11
                continuous: true
                fill: root.contentPalette.vCHover
            }
            Row {
                anchors.left: parent.left
                anchors.leftMargin: 14
                anchors.verticalCenter: parent.verticalCenter
                spacing: 6
                Text {
                    id: headerTitle
                    anchors.verticalCenter: parent.verticalCenter
                    text: "À faire"
                    font: StorageContentLooks.sectionTitle
                    color: root.contentPalette.vCMuted
                }
                Item {
                    anchors.verticalCenter: parent.verticalCenter
                    implicitWidth: count.implicitWidth + 10
                    implicitHeight: count.implicitHeight + 2
                    V5Shape {
                        anchors.fill: parent
                        capsule: true
                        fill: root.contentPalette.vCBorder2
                    }
                    Text {
                        id: count
                        objectName: "watchlistCount"
                        anchors.centerIn: parent
                        text: root.look.countText
                        font: StorageContentLooks.countBadge
                        color: root.contentPalette.vCMuted
                    }
                }
            }
            Item {
                id: cleanAll
                objectName: "cleanAllButton"
                visible: root.look.offersCleanAll
                anchors.right: parent.right
                anchors.rightMargin: 14
                anchors.verticalCenter: parent.verticalCenter
                implicitWidth: cleanAllLabel.implicitWidth + 20
                implicitHeight: cleanAllLabel.implicitHeight + 10
                Accessible.role: Accessible.Button
                activeFocusOnTab: true
                Accessible.onPressAction: root.page.showSafeCleanAllAlert = true
                Accessible.name: root.look.cleanAllText
                V5Shape {
                    anchors.fill: parent
                    capsule: true
                    fill: Qt.rgba(root.contentPalette.vCAccent.r, root.contentPalette.vCAccent.g, root.contentPalette.vCAccent.b, 0.1)
                }
                Row {
                    id: cleanAllLabel
                    anchors.centerIn: parent
                    spacing: 4
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: root.look.cleanAllText
                        textFormat: Text.PlainText
                        font: StorageContentLooks.buttonWord
                        color: root.contentPalette.vCAccent
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: StorageContentLooks.glyph("arrow.right")
                        font: OrvanelControlLooks.symbol(9)
                        color: root.contentPalette.vCAccent
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: root.page.showSafeCleanAllAlert = true
                }
            }
        }
        Rectangle {
            width: parent.width
            height: 1
            color: root.contentPalette.vCBorder
        }
        Repeater {
            model: root.look.rows
            delegate: Column {
                required property var modelData
                required property int index
                width: column.width
                Item {
                    objectName: "actionableRow-" + index
                    width: parent.width
                    height: Math.max(28, rowTexts.implicitHeight) + 20
                    V5Shape {
                        id: rowIcon
                        anchors.left: parent.left
                        anchors.leftMargin: 14
                        anchors.verticalCenter: parent.verticalCenter
                        width: 28
                        height: 28
                        radius: 6
                        continuous: true
                        fill: Qt.rgba(root.contentPalette.vCAccent.r, root.contentPalette.vCAccent.g, root.contentPalette.vCAccent.b, 0.1)
                        Text {
                            anchors.centerIn: parent
                            text: StorageContentLooks.glyph("tray.full")
                            font: OrvanelControlLooks.symbol(12)
                            color: root.contentPalette.vCAccent
                        }
                    }
                    Column {
                        id: rowTexts
                        anchors.left: rowIcon.right
                        anchors.leftMargin: 12
                        anchors.right: rowSize.left
                        anchors.rightMargin: 12
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 1
                        Text {
                            width: parent.width
                            text: modelData.label
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font: StorageContentLooks.rowTitle
                            color: root.contentPalette.vCText
                        }
                        Text {
                            width: parent.width
                            text: modelData.detail
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font: StorageContentLooks.rowExplanation
                            color: root.contentPalette.vCText2
                        }
                    }
                    Text {
                        id: rowSize
                        anchors.right: cleanButton.left
                        anchors.rightMargin: 12
                        anchors.verticalCenter: parent.verticalCenter
                        text: modelData.sizeText
                        font: StorageContentLooks.rowSize
                        color: root.contentPalette.vCText
                    }
                    Item {
                        id: cleanButton
                        objectName: "cleanButton-" + index
                        anchors.right: parent.right
                        anchors.rightMargin: 14
                        anchors.verticalCenter: parent.verticalCenter
                        implicitWidth: cleanLabel.implicitWidth + 20
                        implicitHeight: cleanLabel.implicitHeight + 10
                        Accessible.role: Accessible.Button
                        activeFocusOnTab: true
                        Accessible.onPressAction: root.page.runActionAt(index)
                        Accessible.name: cleanLabel.text
                        V5Shape {
                            anchors.fill: parent
                            capsule: true
                            fill: Qt.rgba(root.contentPalette.vCAccent.r, root.contentPalette.vCAccent.g, root.contentPalette.vCAccent.b, 0.1)
                        }
                        Text {
                            id: cleanLabel
                            anchors.centerIn: parent
                            text: "Nettoyer"
                            font: StorageContentLooks.buttonWord
                            color: root.contentPalette.vCAccent
                        }
                        MouseArea {
                            anchors.fill: parent
                            cursorShape: Qt.PointingHandCursor
                            onClicked: root.page.runActionAt(index)
                        }
                    }
                }
                Rectangle {
                    visible: index < root.look.rows.length - 1
                    width: parent.width
                    height: 1
                    color: root.contentPalette.vCRow
                }
            }
        }
    }
}
