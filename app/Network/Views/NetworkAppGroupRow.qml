// One program's row: the chevron, its name and what it is, the count and its verdict; open, its connections on the
// lighter fill, one address per line, not clickable.
import QtQuick
import Orvanel

Column {
    id: root
    readonly property orvanelContentPalette contentPalette: OrvanelPalette.of(root.V5Env.v5IsDark)
    objectName: "appGroupRow"
    required property networkAppGroupLook group
    property bool first: false
    signal toggled

    Rectangle {
        visible: !root.first
        width: root.width
        height: 1
        color: root.contentPalette.vCRow
    }
    Item {
        objectName: "groupButton"
        width: root.width
        height: Math.max(nameColumn.implicitHeight, countText.implicitHeight, badgeBox.height) + 18
        Accessible.role: Accessible.Button
        activeFocusOnTab: true
        Accessible.onPressAction: root.toggled()
        Accessible.name: root.group.name

        Text {
            objectName: "chevron"
            x: 14
            y: 9 + 2
            width: 12
            horizontalAlignment: Text.AlignHCenter
            text: root.group.chevron
            font: NetworkConnectionFaces.chevron
            color: root.contentPalette.vCMuted
        }
        Column {
            id: nameColumn
            x: 14 + 12 + 10
            y: 9
            width: Math.max(0, countText.x - 10 - x)
            spacing: 2
            Text {
                objectName: "groupName"
                width: parent.width
                text: root.group.name
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font: NetworkConnectionFaces.groupName
                color: root.contentPalette.vCText
            }
            Text {
                objectName: "groupSummary"
                visible: root.group.summary !== ""
                width: parent.width
                text: root.group.summary
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                elide: Text.ElideRight
                maximumLineCount: 2
                font: NetworkConnectionFaces.summary
                color: root.contentPalette.vCMuted
            }
        }
        Text {
            id: countText
            objectName: "groupCount"
            x: badgeBox.x - 10 - width
            y: 9
            text: root.group.count
            textFormat: Text.PlainText
            font: NetworkConnectionFaces.count
            color: root.contentPalette.vCText2
        }
        Item {
            id: badgeBox
            x: root.width - 14 - width
            y: 9
            width: 100
            height: badge.implicitHeight
            NetworkBadge {
                id: badge
                objectName: "groupBadge"
                anchors.right: parent.right
                look: root.group.badge
            }
        }
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: root.toggled()
        }
    }
    Column {
        objectName: "openList"
        visible: root.group.open
        width: root.width
        Repeater {
            model: root.group.rows
            delegate: Rectangle {
                id: addressRow
                objectName: "addressRow"
                required property networkAddressRowLook modelData
                width: root.width
                height: 1 + Math.max(addressText.implicitHeight, rowBadge.implicitHeight) + 14
                color: root.contentPalette.vCHover

                Rectangle {
                    width: parent.width
                    height: 1
                    color: root.contentPalette.vCRow
                }
                Text {
                    id: addressText
                    objectName: "address"
                    x: 36
                    y: 8
                    width: Math.max(0, portText.x - 8 - x)
                    text: addressRow.modelData.address
                    textFormat: Text.PlainText
                    elide: Text.ElideMiddle
                    maximumLineCount: 1
                    font: NetworkConnectionFaces.address
                    color: root.contentPalette.vCText2
                }
                Text {
                    id: portText
                    objectName: "port"
                    x: rowBadgeBox.x - 8 - width
                    y: 8
                    width: 56
                    horizontalAlignment: Text.AlignRight
                    text: addressRow.modelData.port
                    textFormat: Text.PlainText
                    font: NetworkConnectionFaces.address
                    color: OrvanelPalette.inAppearance(addressRow.modelData.portColor, root.V5Env.v5IsDark)
                }
                Item {
                    id: rowBadgeBox
                    x: addressRow.width - 14 - width
                    y: 8
                    width: 100
                    height: rowBadge.implicitHeight
                    NetworkBadge {
                        id: rowBadge
                        objectName: "addressBadge"
                        anchors.right: parent.right
                        look: addressRow.modelData.badge
                    }
                }
            }
        }
    }
}
