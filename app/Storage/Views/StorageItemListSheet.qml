// The item list of one category, over the page: header, the regular list or the duplicate groups, the delete
// confirmation and the preview of the selected file.
import QtQuick
import QtQuick.Controls
import Orvanel

Item {
    id: root
    readonly property orvanelContentPalette contentPalette: OrvanelPalette.of(root.V5Env.v5IsDark)
    required property StorageItemListModel sheet
    signal closeRequested

    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, 0.25)
        MouseArea { anchors.fill: parent }
    }

    V5Shape {
        id: frame
        objectName: "itemListSheet"
        anchors.centerIn: parent
        width: 580
        height: 480
        radius: 12
        continuous: true
        fill: root.contentPalette.vCBg
        stroke: root.contentPalette.vCBorder
        strokeWidth: 1
        clip: true

        Item {
            id: header
            x: 16
            y: 16
            width: parent.width - 32
            height: headerTexts.implicitHeight
            Column {
                id: headerTexts
                spacing: 2
                anchors.verticalCenter: parent.verticalCenter
                Text {
                    text: root.sheet.title
                    textFormat: Text.PlainText
                    font: OrvanelControlLooks.face(16, Font.DemiBold)
                    color: root.contentPalette.vCText
                }
                Text {
                    objectName: "itemListTotal"
                    text: root.sheet.totalText
                    font: OrvanelControlLooks.face(11, Font.Normal, true)
                    color: root.contentPalette.vCText2
                }
                Text {
                    visible: root.sheet.note !== ""
                    text: root.sheet.note
                    font: OrvanelControlLooks.face(10, Font.Normal)
                    color: root.contentPalette.vCMuted
                }
            }
            Row {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: 12
                Row {
                    objectName: "itemListSortPicker"
                    visible: root.sheet.showsSortPicker
                    anchors.verticalCenter: parent.verticalCenter
                    Repeater {
                        model: root.sheet.sortLabels
                        delegate: Rectangle {
                            required property string modelData
                            required property int index
                            objectName: "sort-" + modelData
                            width: 60
                            height: 22
                            radius: 5
                            color: root.sheet.sortOrder === index ? root.contentPalette.vCCard : "transparent"
                            border.color: root.contentPalette.vCBorder
                            Text {
                                anchors.centerIn: parent
                                text: parent.modelData
                                font: OrvanelControlLooks.face(11, Font.Normal)
                                color: root.contentPalette.vCText
                            }
                            MouseArea { anchors.fill: parent; onClicked: root.sheet.sortOrder = parent.index }
                        }
                    }
                }
                Text {
                    objectName: "itemListClose"
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Fermer"
                    font: OrvanelControlLooks.face(13, Font.Normal)
                    color: root.contentPalette.vCText2
                    Accessible.role: Accessible.Button
                    activeFocusOnTab: true
                    Accessible.name: text
                    MouseArea { anchors.fill: parent; onClicked: root.closeRequested() }
                    Accessible.onPressAction: root.closeRequested()
                }
            }
        }
        Rectangle {
            id: divider
            y: header.y + header.height + 16
            width: parent.width
            height: 1
            color: root.contentPalette.vCBorder
        }

        Item {
            id: body
            anchors.top: divider.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom

            // The regular body.
            Column {
                objectName: "itemListEmpty"
                anchors.centerIn: parent
                spacing: 8
                visible: !root.sheet.isDuplicates && root.sheet.rows.length === 0
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: StorageContentLooks.glyph("checkmark.circle")
                    font: OrvanelControlLooks.symbol(24)
                    color: root.contentPalette.vCOk
                }
                Text {
                    text: "Aucun élément"
                    font: OrvanelControlLooks.face(12, Font.Normal)
                    color: root.contentPalette.vCText2
                }
            }
            ListView {
                id: list
                objectName: "itemList"
                visible: !root.sheet.isDuplicates && root.sheet.rows.length > 0
                anchors.top: parent.top
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: footer.visible ? footer.top : parent.bottom
                clip: true
                focus: visible
                model: root.sheet.rows
                Keys.onPressed: event => {
                    if (event.key === Qt.Key_Space)
                        event.accepted = root.sheet.pressSpace()
                }
                delegate: Rectangle {
                    id: rowItem
                    required property var modelData
                    objectName: "itemRow-" + modelData.name
                    width: ListView.view.width
                    height: rowLine.implicitHeight + 8
                    color: root.sheet.selectedId === modelData.id ? root.contentPalette.vCHover : "transparent"
                    MouseArea {
                        anchors.fill: parent
                        onClicked: { root.sheet.select(rowItem.modelData.id); list.forceActiveFocus() }
                    }
                    Row {
                        id: rowLine
                        x: 16
                        width: parent.width - 32
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 8
                        Text {
                            width: 14
                            anchors.verticalCenter: parent.verticalCenter
                            text: StorageContentLooks.glyph(rowItem.modelData.icon)
                            font: OrvanelControlLooks.symbol(12)
                            color: root.contentPalette.vCText2
                            opacity: rowItem.modelData.isFolder ? 0.75 : 0.6
                        }
                        Column {
                            spacing: 2
                            width: rowLine.width - 14 - 60 - 72 - (dateText.visible ? 80 : 0)
                                   - (deleteButton.visible ? 22 : 0) - 8 * 5
                            anchors.verticalCenter: parent.verticalCenter
                            Text {
                                width: parent.width
                                text: rowItem.modelData.name
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font: OrvanelControlLooks.face(12, Font.Normal)
                                color: root.contentPalette.vCText
                            }
                            Text {
                                width: parent.width
                                text: rowItem.modelData.folder
                                textFormat: Text.PlainText
                                elide: Text.ElideMiddle
                                font: OrvanelControlLooks.face(10, Font.Normal)
                                color: root.contentPalette.vCMuted
                            }
                        }
                        Text {
                            id: dateText
                            visible: rowItem.modelData.dateText !== ""
                            width: 80
                            horizontalAlignment: Text.AlignRight
                            anchors.verticalCenter: parent.verticalCenter
                            text: rowItem.modelData.dateText
                            font: OrvanelControlLooks.face(10, Font.Normal)
                            color: root.contentPalette.vCText2
                        }
                        Text {
                            width: 60
                            horizontalAlignment: Text.AlignRight
                            anchors.verticalCenter: parent.verticalCenter
                            text: rowItem.modelData.sizeText
                            font: OrvanelControlLooks.face(11, Font.Normal, true)
                            color: root.contentPalette.vCText2
                        }
                        OrvanelActionButton {
                            anchors.verticalCenter: parent.verticalCenter
                            objectName: "reveal-" + rowItem.modelData.name
                            visible: WindowReveal.offered
                            label: "Révéler"
                            onClicked: root.sheet.reveal(rowItem.modelData.path)
                        }
                        Text {
                            id: deleteButton
                            objectName: "delete-" + rowItem.modelData.name
                            visible: root.sheet.isDeletable
                            width: 22
                            horizontalAlignment: Text.AlignHCenter
                            anchors.verticalCenter: parent.verticalCenter
                            text: StorageContentLooks.glyph("trash")
                            font: OrvanelControlLooks.symbol(11)
                            color: root.contentPalette.vCWarn
                            opacity: 0.65
                            Accessible.role: Accessible.Button
                            activeFocusOnTab: true
                            Accessible.onPressAction: root.sheet.askDelete(rowItem.modelData.id)
                            Accessible.name: rowItem.modelData.deleteLabel
                            MouseArea {
                                anchors.fill: parent
                                enabled: !root.sheet.deleting
                                onClicked: root.sheet.askDelete(rowItem.modelData.id)
                            }
                        }
                    }
                }
            }
            Rectangle {
                id: footer
                objectName: "itemListFooter"
                visible: list.visible && root.sheet.isDeletable
                anchors.bottom: parent.bottom
                width: parent.width
                height: footerColumn.implicitHeight + 12
                color: root.contentPalette.vCCard
                Rectangle { width: parent.width; height: 1; color: root.contentPalette.vCBorder }
                Column {
                    id: footerColumn
                    x: 16
                    y: 6
                    width: parent.width - 32
                    spacing: 2
                    Item {
                        width: parent.width
                        height: footerLine.implicitHeight
                        Row {
                            id: footerLine
                            spacing: 4
                            Text {
                                text: StorageContentLooks.glyph("space")
                                font: OrvanelControlLooks.symbol(9)
                                color: root.contentPalette.vCMuted
                            }
                            Text {
                                text: "Espace pour aperçu"
                                font: OrvanelControlLooks.face(10, Font.Normal)
                                color: root.contentPalette.vCMuted
                            }
                        }
                        Row {
                            objectName: "itemListWarning"
                            anchors.right: parent.right
                            spacing: 4
                            visible: root.sheet.hasChanges
                            Text {
                                text: StorageContentLooks.glyph("exclamationmark.triangle")
                                font: OrvanelControlLooks.symbol(9)
                                color: root.contentPalette.vCWarn
                            }
                            Text {
                                text: "Suppression définitive — pas dans la Corbeille"
                                font: OrvanelControlLooks.face(10, Font.Normal)
                                color: root.contentPalette.vCWarn
                                opacity: 0.8
                            }
                        }
                    }
                    Text {
                        objectName: "itemListFailure"
                        visible: root.sheet.failure !== ""
                        width: parent.width
                        wrapMode: Text.WordWrap
                        text: root.sheet.failure
                        textFormat: Text.PlainText
                        font: OrvanelControlLooks.face(10, Font.Normal)
                        color: root.contentPalette.vCCrit
                    }
                }
            }

            // The duplicates body.
            Text {
                objectName: "noDuplicates"
                anchors.centerIn: parent
                visible: root.sheet.isDuplicates && root.sheet.sections.length === 0
                text: "Aucun doublon détecté"
                font: OrvanelControlLooks.face(12, Font.Normal)
                color: root.contentPalette.vCText2
            }
            Flickable {
                objectName: "duplicatesBody"
                visible: root.sheet.isDuplicates && root.sheet.sections.length > 0
                anchors.fill: parent
                clip: true
                contentHeight: groups.implicitHeight
                Column {
                    id: groups
                    width: parent.width
                    Repeater {
                        model: root.sheet.sections
                        delegate: Column {
                            id: group
                            required property var modelData
                            width: groups.width
                            Item {
                                width: parent.width
                                height: 24
                                Text {
                                    objectName: "duplicateCount"
                                    x: 16
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: group.modelData.countText
                                    font: OrvanelControlLooks.face(10, Font.DemiBold)
                                    color: root.contentPalette.vCText2
                                }
                                Text {
                                    objectName: "duplicateRecoverable"
                                    anchors.right: parent.right
                                    anchors.rightMargin: 16
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: group.modelData.recoverableText
                                    font: OrvanelControlLooks.face(10, Font.Normal)
                                    color: root.contentPalette.vCText2
                                }
                            }
                            Repeater {
                                model: group.modelData.entries
                                delegate: Row {
                                    id: copy
                                    required property var modelData
                                    x: 16
                                    width: group.width - 32
                                    height: copyTexts.implicitHeight + 4
                                    spacing: 8
                                    Text {
                                        width: 52
                                        anchors.verticalCenter: parent.verticalCenter
                                        text: copy.modelData.badge
                                        font: OrvanelControlLooks.face(9, Font.DemiBold)
                                        color: copy.modelData.original ? root.contentPalette.vCOk : root.contentPalette.vCWarn
                                    }
                                    Column {
                                        id: copyTexts
                                        spacing: 2
                                        width: copy.width - 52 - 60 - 72 - 8 * 3
                                        anchors.verticalCenter: parent.verticalCenter
                                        Text {
                                            width: parent.width
                                            text: copy.modelData.name
                                            textFormat: Text.PlainText
                                            elide: Text.ElideRight
                                            font: OrvanelControlLooks.face(12, Font.Normal)
                                            color: root.contentPalette.vCText
                                        }
                                        Text {
                                            width: parent.width
                                            text: copy.modelData.folder
                                            textFormat: Text.PlainText
                                            elide: Text.ElideMiddle
                                            font: OrvanelControlLooks.face(10, Font.Normal)
                                            color: root.contentPalette.vCMuted
                                        }
                                    }
                                    Text {
                                        width: 60
                                        horizontalAlignment: Text.AlignRight
                                        anchors.verticalCenter: parent.verticalCenter
                                        text: copy.modelData.sizeText
                                        font: OrvanelControlLooks.face(11, Font.Normal, true)
                                        color: root.contentPalette.vCText2
                                    }
                                    OrvanelActionButton {
                                        anchors.verticalCenter: parent.verticalCenter
                                        objectName: "reveal-" + copy.modelData.path
                                        visible: WindowReveal.offered
                                        label: "Révéler"
                                        onClicked: root.sheet.reveal(copy.modelData.path)
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }

        // The preview of the selected file: its icon and name; closing it clears the preview.
        V5Shape {
            objectName: "itemPreview"
            visible: root.sheet.previewPath !== ""
            anchors.centerIn: parent
            width: 360
            height: previewColumn.implicitHeight + 56
            radius: 10
            continuous: true
            fill: root.contentPalette.vCCard
            stroke: root.contentPalette.vCBorder
            strokeWidth: 1
            Column {
                id: previewColumn
                x: 16
                y: 28
                width: parent.width - 32
                spacing: 8
                Loader {
                    id: picture
                    width: parent.width
                    height: item ? item.implicitHeight : 0
                    active: root.sheet.previewPath !== ""
                    sourceComponent: V5GrandApercu {
                        objectName: "itemPreviewPicture"
                        node: root.sheet.previewNode
                        hauteur: 200
                    }
                }
                // Without a picture: the file's icon.
                Text {
                    objectName: "itemPreviewIcon"
                    visible: picture.height === 0
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: StorageContentLooks.glyph(root.sheet.previewIcon)
                    font: OrvanelControlLooks.symbol(64)
                    color: root.contentPalette.vCText2
                }
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    elide: Text.ElideMiddle
                    text: root.sheet.previewName
                    textFormat: Text.PlainText
                    font: OrvanelControlLooks.face(12, Font.Normal)
                    color: root.contentPalette.vCText
                }
            }
            Text {
                objectName: "itemPreviewClose"
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.margins: 8
                text: StorageContentLooks.glyph("xmark")
                font: OrvanelControlLooks.symbol(12)
                color: root.contentPalette.vCText2
                MouseArea { anchors.fill: parent; onClicked: root.sheet.closePreview() }
            }
        }

        // The delete confirmation.
        Item {
            objectName: "deleteAlert"
            anchors.fill: parent
            visible: root.sheet.showDeleteAlert
            Rectangle { anchors.fill: parent; color: Qt.rgba(0, 0, 0, 0.2); MouseArea { anchors.fill: parent } }
            V5Shape {
                anchors.centerIn: parent
                width: 320
                height: alertBox.implicitHeight + 32
                radius: 12
                continuous: true
                fill: root.contentPalette.vCCard
                stroke: root.contentPalette.vCBorder
                strokeWidth: 1
                Column {
                    id: alertBox
                    x: 16
                    y: 16
                    width: parent.width - 32
                    spacing: 10
                    Text {
                        text: "Supprimer définitivement ?"
                        font: OrvanelControlLooks.face(13, Font.DemiBold)
                        color: root.contentPalette.vCText
                    }
                    Text {
                        objectName: "deleteMessage"
                        width: parent.width
                        wrapMode: Text.WordWrap
                        text: root.sheet.deleteMessage
                        textFormat: Text.PlainText
                        font: OrvanelControlLooks.face(11, Font.Normal)
                        color: root.contentPalette.vCText2
                    }
                    Row {
                        anchors.right: parent.right
                        spacing: 8
                        Repeater {
                            model: [{ "name": "cancel", "label": "Annuler" }, { "name": "confirm", "label": "Supprimer" }]
                            delegate: Item {
                                required property var modelData
                                objectName: "deleteAlert-" + modelData.name
                                implicitWidth: alertLabel.implicitWidth + 20
                                implicitHeight: alertLabel.implicitHeight + 10
                                Accessible.role: Accessible.Button
                                activeFocusOnTab: true
                                Accessible.name: modelData.label
                                Accessible.onPressAction: {
                                    if (modelData.name === "confirm")
                                        root.sheet.confirmDelete();
                                    else
                                        root.sheet.cancelDelete();
                                }
                                V5Shape {
                                    anchors.fill: parent
                                    capsule: true
                                    fill: parent.modelData.name === "confirm" ? root.contentPalette.vCCrit : root.contentPalette.vCBorder2
                                }
                                Text {
                                    id: alertLabel
                                    anchors.centerIn: parent
                                    text: parent.modelData.label
                                    font: OrvanelControlLooks.face(12, Font.Medium)
                                    color: parent.modelData.name === "confirm" ? "white" : root.contentPalette.vCText
                                }
                                MouseArea {
                                    anchors.fill: parent
                                    onClicked: parent.modelData.name === "confirm" ? root.sheet.confirmDelete()
                                                                                     : root.sheet.cancelDelete()
                                }
                            }
                        }
                    }
                }
            }
        }
    }
    Component.onDestruction: if (root.sheet) root.sheet.dismissed()
}
