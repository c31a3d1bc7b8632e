// The frame of the account page's surface cards: radius 22, elevated, 16 inside; the content at the top, 12 apart,
// and what goes at the bottom (`bas`) below a flexible space of at least 8 when the row makes the card taller.
import QtQuick
import Orvanel

Item {
    id: root
    property V5CompteState pageState
    property color accent
    property var page: null
    default property alias content: top.data
    property alias bas: bottom.data

    implicitHeight: top.implicitHeight + (bottom.implicitHeight > 0 ? 8 + bottom.implicitHeight : 0) + 32

    V5Card {
        anchors.fill: parent
        radius: 22
        isElevated: true
    }
    Column {
        id: top
        x: 16
        y: 16
        width: Math.max(0, root.width - 32)
        spacing: 12
    }
    Column {
        id: bottom
        x: 16
        width: Math.max(0, root.width - 32)
        y: Math.max(top.y + top.implicitHeight + 8, root.height - 16 - bottom.implicitHeight)
        spacing: 12
    }
}
