// A card of the cockpit's card row: white, 12-point corners and a 1-point outline; the header (title in capitals,
// the meta text and the section's refresh button, the subtitle under them) over a line, then the body, which
// fills the rest of the card.
import QtQuick
import QtQuick.Controls.Basic
import Orvanel

Item {
    id: root
    readonly property orvanelContentPalette contentPalette: OrvanelPalette.of(root.V5Env.v5IsDark)
    required property devCockpitCardLook look
    required property string refreshTooltip
    default property alias content: body.data
    signal refresh()

    V5Shape {
        anchors.fill: parent
        radius: 12
        continuous: true
        fill: root.contentPalette.vCCard
        stroke: root.contentPalette.vCBorder
        strokeWidth: 1
    }
    Item {
        id: header
        objectName: "cardHeader"
        width: root.width
        height: headerColumn.implicitHeight + 22

        Column {
            id: headerColumn
            x: 14
            y: 11
            width: parent.width - 28
            spacing: 6

            Item {
                width: parent.width
                height: Math.max(titleText.implicitHeight, refreshButton.implicitHeight)
                Text {
                    id: titleText
                    objectName: "cardTitle"
                    anchors.left: parent.left
                    anchors.right: metaText.left
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    elide: Text.ElideRight
                    text: root.look.title
                    textFormat: Text.PlainText
                    font: OrvanelControlLooks.face(12, Font.Bold, false, 0.5)
                    color: root.contentPalette.vCText
                }
                Text {
                    id: metaText
                    objectName: "cardMeta"
                    anchors.right: refreshButton.left
                    anchors.rightMargin: root.look.meta !== "" ? 8 : 0
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.look.meta !== ""
                    width: visible ? implicitWidth : 0
                    text: root.look.meta
                    textFormat: Text.PlainText
                    font: OrvanelControlLooks.face(11, Font.Normal, true)
                    color: OrvanelPalette.inAppearance(root.look.metaColor, root.V5Env.v5IsDark)
                }
                Text {
                    id: refreshButton
                    objectName: "cardRefresh"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    text: DevCockpitLooks.refreshGlyph
                    font: OrvanelControlLooks.symbol(13)
                    color: root.contentPalette.vCMuted
                    Accessible.role: Accessible.Button
                    activeFocusOnTab: true
                    Accessible.onPressAction: root.refresh()
                    Accessible.name: root.refreshTooltip
                    ToolTip.visible: refreshArea.containsMouse
                    ToolTip.text: root.refreshTooltip

                    MouseArea {
                        id: refreshArea
                        anchors.fill: parent
                        anchors.margins: -4
                        hoverEnabled: true
                        cursorShape: Qt.PointingHandCursor
                        onClicked: root.refresh()
                    }
                }
            }
            Text {
                objectName: "cardSubtitle"
                visible: root.look.subtitle !== ""
                width: parent.width
                elide: Text.ElideRight
                text: root.look.subtitle
                textFormat: Text.PlainText
                font: OrvanelControlLooks.face(11, Font.Normal)
                color: root.contentPalette.vCText2
            }
        }
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: root.contentPalette.vCBorder
        }
    }
    Item {
        id: body
        objectName: "cardBody"
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        clip: true
    }
}
