// The row mark beside an item's name in the registry and the inspector: its emblem, dimmed with the suspended badge
// when the item is cut, ringed in the page tone when it is the selected item. Not clickable by itself.
import QtQuick
import Orvanel

Item {
    id: root
    required property v5StartupRow row
    required property real side
    required property V5StartupInterfaceState pageState
    readonly property v5StartupMarker look: V5StartupLooks.marker(root.row, root.side,
                                                                  root.row.id === root.pageState.selectedID,
                                                                  root.V5Env.v5IsDark)

    implicitWidth: root.side
    implicitHeight: root.side
    Accessible.ignored: true

    V5StartupEmblem {
        anchors.fill: parent
        opacity: root.look.opacity
        emblem: root.look.emblem
        side: root.side
        tint: root.look.emblemTint
    }
    Rectangle {
        objectName: "badge"
        visible: root.look.hasBadge
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        width: root.look.badgeBox
        height: root.look.badgeBox
        radius: width / 2
        color: root.look.badgeFill

        V5IconView {
            anchors.centerIn: parent
            icon: root.look.badgeIcon
            box: root.look.badgeBox
            glyph: root.look.badgeGlyph
            tint: root.look.badgeTint
        }
    }
    V5StartupMarkShape {
        objectName: "ring"
        anchors.fill: parent
        radius: root.look.ringRadius
        stroke: root.look.ring
        strokeWidth: root.look.ringWidth
    }
}
