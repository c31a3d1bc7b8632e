// The map mark of one startup item: its emblem on a square in its region's advice colour, full when selected, a
// solid outline when the item can be changed and a dashed one when it is out of reach. Pressing it only selects the
// item; the pointer entering and leaving it tells the page which item is under the pointer.
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Orvanel

T.AbstractButton {
    id: root
    required property v5StartupRow row
    required property string counsel
    required property real side
    required property V5StartupInterfaceState pageState
    readonly property v5StartupPlot look: V5StartupLooks.plot(root.row, root.counsel, root.side,
                                                              root.row.id === root.pageState.selectedID,
                                                              root.V5Env.v5IsDark)

    width: root.side
    height: root.side
    hoverEnabled: true
    focusPolicy: Qt.TabFocus
    Accessible.role: Accessible.Button
    Accessible.name: root.look.accessibleName
    Accessible.selected: root.look.isSelected
    ToolTip.visible: root.hovered
    ToolTip.text: root.look.tooltip
    onClicked: root.pageState.select(root.row.id)
    onHoveredChanged: root.hovered ? root.pageState.enterMark(root.row.id) : root.pageState.leaveMark(root.row.id)

    background: V5StartupMarkShape {
        objectName: "markShape"
        radius: root.look.radius
        fill: root.look.fill
        stroke: root.look.outline
        strokeWidth: root.look.outlineWidth
        dashed: root.look.isDashed
    }
    // Many items share one emblem (every command has the same gear): the mark names its item under the emblem.
    contentItem: Item {
        V5StartupEmblem {
            anchors.centerIn: parent
            anchors.verticalCenterOffset: -markName.height / 2
            opacity: root.look.emblemOpacity
            emblem: root.look.emblem
            side: root.look.emblemSide
            tint: root.look.emblemTint
        }
        Text {
            id: markName
            objectName: "markName"
            x: 2
            y: parent.height - height - 2
            width: parent.width - 4
            horizontalAlignment: Text.AlignHCenter
            text: root.row.caption
            textFormat: Text.PlainText
            font.family: V5StartupLooks.labelFont.family
            font.pixelSize: Math.max(8, Math.round(root.side * 0.17))
            color: root.look.emblemTint
            // Names of one family differ by their end ("gpg-agent-ssh", "gpg-agent-extra"): both ends stay.
            elide: Text.ElideMiddle
            maximumLineCount: 1
            Accessible.ignored: true
        }
    }
}
