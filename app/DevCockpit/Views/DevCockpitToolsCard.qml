// "Outils dev": every probed tool with its dot, name and version or state, the tool's description as the row's
// tooltip; the error panel with retry, or "Détection…" while its section loads.
import QtQuick
import QtQuick.Controls.Basic
import Orvanel

DevCockpitCard {
    id: root
    readonly property orvanelContentPalette contentPalette: OrvanelPalette.of(root.V5Env.v5IsDark)
    required property DevCockpitContentPage page
    look: root.page.toolsCard
    refreshTooltip: root.page.cardRefreshTooltip
    onRefresh: root.page.refreshServices()

    DevCockpitPanel {
        objectName: "panel"
        anchors.fill: parent
        visible: root.look.body !== "ready"
        kind: root.look.body
        caption: root.look.caption
        message: root.look.message
        errorTitle: root.page.errorTitle
        retryLabel: root.page.retryLabel
        onRetry: root.page.refreshServices()
    }
    ListView {
        id: toolList
        objectName: "toolList"
        anchors.fill: parent
        visible: root.look.body === "ready"
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: visible ? root.page.toolRows : []
        // The indicator stays visible while the list is longer than the card.
        ScrollBar.vertical: ScrollBar {
            objectName: "listScrollBar"
            policy: toolList.contentHeight > toolList.height ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
        }

        delegate: Item {
            id: row
            objectName: "toolRow"
            required property devCockpitToolRowLook modelData
            width: ListView.view.width
            height: Math.max(nameText.implicitHeight, detailText.implicitHeight) + 20
            HoverHandler { id: rowHover }
            ToolTip.visible: rowHover.hovered && row.modelData.tooltip !== ""
            ToolTip.text: row.modelData.tooltip

            Rectangle {
                id: dot
                objectName: "toolDot"
                x: 14
                anchors.verticalCenter: parent.verticalCenter
                width: 8
                height: 8
                radius: 4
                color: OrvanelPalette.inAppearance(row.modelData.dotColor, root.V5Env.v5IsDark)
            }
            Text {
                id: nameText
                anchors.left: dot.right
                anchors.leftMargin: 10
                anchors.right: detailText.left
                anchors.rightMargin: 6
                anchors.verticalCenter: parent.verticalCenter
                elide: Text.ElideRight
                text: row.modelData.name
                textFormat: Text.PlainText
                font: OrvanelControlLooks.face(13, Font.DemiBold)
                color: OrvanelPalette.inAppearance(row.modelData.nameColor, root.V5Env.v5IsDark)
            }
            Text {
                id: detailText
                anchors.right: parent.right
                anchors.rightMargin: 14
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, row.width * 0.55)
                horizontalAlignment: Text.AlignRight
                elide: Text.ElideRight
                text: row.modelData.detail
                textFormat: Text.PlainText
                font: OrvanelControlLooks.face(11, Font.Normal, true)
                color: OrvanelPalette.inAppearance(row.modelData.detailColor, root.V5Env.v5IsDark)
            }
            Rectangle {
                visible: !row.modelData.isLast
                anchors.bottom: parent.bottom
                width: parent.width
                height: 1
                color: root.contentPalette.vCRow
            }
        }
    }
}
