// "Activité réseau": the first eight listening ports, each in the tone of its kind of service with its label and a
// tooltip, then "+ N autres"; the empty panel when nothing listens, the error panel with retry, or "lecture des ports…".
import QtQuick
import QtQuick.Controls.Basic
import Orvanel

DevCockpitCard {
    id: root
    readonly property orvanelContentPalette contentPalette: OrvanelPalette.of(root.V5Env.v5IsDark)
    required property DevCockpitContentPage page
    readonly property bool showsList: root.look.body === "ready" && root.page.portRows.length > 0
    look: root.page.portsCard
    refreshTooltip: root.page.cardRefreshTooltip
    onRefresh: root.page.refreshPorts()

    DevCockpitPanel {
        objectName: "panel"
        anchors.fill: parent
        visible: !root.showsList
        kind: root.look.body === "ready" ? "empty" : root.look.body
        caption: root.look.caption
        message: root.look.message
        errorTitle: root.page.errorTitle
        retryLabel: root.page.retryLabel
        emptySymbol: root.look.emptySymbol
        emptyTitle: root.look.emptyTitle
        emptyHint: root.look.emptyHint
        onRetry: root.page.refreshPorts()
    }
    ListView {
        id: portList
        objectName: "portList"
        anchors.fill: parent
        visible: root.showsList
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: visible ? root.page.portRows : []
        // The indicator stays visible while the list is longer than the card.
        ScrollBar.vertical: ScrollBar {
            objectName: "listScrollBar"
            policy: portList.contentHeight > portList.height ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
        }

        delegate: Item {
            id: row
            objectName: "portRow"
            required property devCockpitPortRowLook modelData
            width: ListView.view.width
            height: Math.max(portText.implicitHeight, labelText.implicitHeight) + 18
            HoverHandler { id: rowHover }
            ToolTip.visible: rowHover.hovered
            ToolTip.text: row.modelData.tooltip

            Rectangle {
                id: dot
                objectName: "portDot"
                x: 14
                anchors.verticalCenter: parent.verticalCenter
                width: 8
                height: 8
                radius: 4
                color: OrvanelPalette.inAppearance(row.modelData.tone, root.V5Env.v5IsDark)
            }
            Text {
                id: portText
                objectName: "portNumber"
                anchors.left: dot.right
                anchors.leftMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                width: 52
                text: row.modelData.port
                textFormat: Text.PlainText
                font: OrvanelControlLooks.face(12, Font.Bold, true)
                color: OrvanelPalette.inAppearance(row.modelData.tone, root.V5Env.v5IsDark)
            }
            Text {
                id: labelText
                anchors.left: portText.right
                anchors.leftMargin: 10
                anchors.right: parent.right
                anchors.rightMargin: 14
                anchors.verticalCenter: parent.verticalCenter
                elide: Text.ElideRight
                text: row.modelData.label
                textFormat: Text.PlainText
                font: OrvanelControlLooks.face(12, Font.DemiBold)
                color: root.contentPalette.vCText
            }
            Rectangle {
                visible: !row.modelData.isLast
                anchors.bottom: parent.bottom
                width: parent.width
                height: 1
                color: root.contentPalette.vCRow
            }
        }
        footer: Item {
            width: ListView.view ? ListView.view.width : 0
            height: overflowText.visible ? overflowText.implicitHeight + 12 : 0
            Text {
                id: overflowText
                objectName: "portsOverflow"
                visible: root.page.portsOverflow !== ""
                x: 12
                y: 6
                text: root.page.portsOverflow
                textFormat: Text.PlainText
                font: OrvanelControlLooks.face(9, Font.Normal)
                color: root.contentPalette.vCMuted
            }
        }
    }
}
