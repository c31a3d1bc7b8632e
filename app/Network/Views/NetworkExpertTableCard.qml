// The expert table: the filter box and the row count in the header, the column titles, then the capture under way,
// one row per connection (a press opens the inspector on it), or the no-result or empty text.
import QtQuick
import QtQuick.Controls.Basic
import Orvanel

NetworkCardFrame {
    id: root
    readonly property orvanelContentPalette contentPalette: OrvanelPalette.of(root.V5Env.v5IsDark)
    required property NetworkContentPage page
    readonly property networkTableLook look: root.page.expertTable
    readonly property real fixedColumns: 64 + 80
    readonly property real flexibleColumn: Math.max(0, (root.width - 28 - root.fixedColumns) / 2)

    NetworkCardHeader {
        objectName: "expertHeader"
        title: root.look.title
        Item {
            objectName: "filterBox"
            anchors.verticalCenter: parent.verticalCenter
            implicitWidth: filterRow.implicitWidth + 16
            implicitHeight: filterRow.implicitHeight + 8
            V5Shape {
                anchors.fill: parent
                radius: 6
                continuous: true
                fill: root.contentPalette.vCHover
                stroke: root.contentPalette.vCBorder
                strokeWidth: 1
            }
            Row {
                id: filterRow
                anchors.centerIn: parent
                spacing: 5
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.look.filterGlyph
                    font: NetworkConnectionFaces.filterSymbol
                    color: root.contentPalette.vCMuted
                }
                TextField {
                    activeFocusOnTab: true
                    id: filterField
                    objectName: "filterField"
                    anchors.verticalCenter: parent.verticalCenter
                    width: 140
                    padding: 0
                    background: null
                    placeholderText: root.look.placeholder
                    placeholderTextColor: root.contentPalette.vCMuted
                    font: NetworkConnectionFaces.count
                    color: root.contentPalette.vCText
                    text: root.page.filterText
                    onTextEdited: root.page.filterText = text
                }
            }
        }
        Text {
            objectName: "expertCount"
            anchors.verticalCenter: parent.verticalCenter
            text: root.look.count
            textFormat: Text.PlainText
            font: NetworkConnectionFaces.count
            color: root.contentPalette.vCText2
        }
    }
    Rectangle {
        objectName: "columnHeaders"
        width: root.width
        height: columnRow.implicitHeight + 13
        color: root.contentPalette.vCHover
        Row {
            id: columnRow
            x: 14
            y: 6
            Repeater {
                model: [
                    { title: "Application", width: root.flexibleColumn, right: false },
                    { title: "Destination", width: root.flexibleColumn, right: false },
                    { title: "Port", width: 64, right: true },
                    { title: "Sécurité", width: 80, right: true }
                ]
                delegate: Text {
                    required property var modelData
                    width: modelData.width
                    horizontalAlignment: modelData.right ? Text.AlignRight : Text.AlignLeft
                    text: modelData.title
                    textFormat: Text.PlainText
                    font: NetworkConnectionFaces.columnHeader
                    color: root.contentPalette.vCText2
                }
            }
        }
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: root.contentPalette.vCBorder
        }
    }
    Loader {
        objectName: "expertLoading"
        active: root.look.body === "loading"
        visible: active
        width: root.width
        height: active && item ? item.implicitHeight : 0
        sourceComponent: OrvanelLoadingPanel {
            width: root.width
            caption: root.look.loadingCaption
            size: 56
            verticalPadding: 28
        }
    }
    Item {
        objectName: "expertMessage"
        visible: root.look.body === "noResult" || root.look.body === "empty"
        width: root.width
        height: visible ? messageText.implicitHeight + 64 : 0
        Text {
            id: messageText
            anchors.centerIn: parent
            width: parent.width - 28
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: root.look.message
            textFormat: Text.PlainText
            font: NetworkConnectionFaces.empty
            color: root.contentPalette.vCText2
        }
    }
    Column {
        objectName: "expertRows"
        width: root.width
        Repeater {
            model: root.look.body === "rows" ? root.look.rows : []
            delegate: Item {
                id: tableRow
                objectName: "connectionRow"
                required property networkTableRowLook modelData
                required property int index
                width: root.width
                height: (index > 0 ? 1 : 0) + Math.max(nameText.implicitHeight, badge.implicitHeight) + 16
                Accessible.role: Accessible.Button
                activeFocusOnTab: true
                Accessible.onPressAction: root.page.inspect(tableRow.modelData.id)
                Accessible.name: modelData.name

                Rectangle {
                    visible: tableRow.index > 0
                    width: parent.width
                    height: 1
                    color: root.contentPalette.vCRow
                }
                Row {
                    x: 14
                    y: (tableRow.index > 0 ? 1 : 0) + 8
                    Text {
                        id: nameText
                        width: root.flexibleColumn
                        text: tableRow.modelData.name
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font: NetworkConnectionFaces.tableName
                        color: root.contentPalette.vCText
                    }
                    Text {
                        width: root.flexibleColumn
                        anchors.verticalCenter: nameText.verticalCenter
                        text: tableRow.modelData.address
                        textFormat: Text.PlainText
                        elide: Text.ElideMiddle
                        maximumLineCount: 1
                        font: NetworkConnectionFaces.address
                        color: root.contentPalette.vCText2
                    }
                    Text {
                        width: 64
                        anchors.verticalCenter: nameText.verticalCenter
                        horizontalAlignment: Text.AlignRight
                        text: tableRow.modelData.port
                        textFormat: Text.PlainText
                        font: NetworkConnectionFaces.address
                        color: OrvanelPalette.inAppearance(tableRow.modelData.portColor, root.V5Env.v5IsDark)
                    }
                    Item {
                        width: 80
                        height: badge.implicitHeight
                        anchors.verticalCenter: nameText.verticalCenter
                        NetworkBadge {
                            id: badge
                            anchors.right: parent.right
                            look: tableRow.modelData.badge
                        }
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: root.page.inspect(tableRow.modelData.id)
                }
            }
        }
    }
}
