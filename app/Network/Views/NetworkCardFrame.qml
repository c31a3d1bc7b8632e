// A card of the network page: white, 12-point continuous corners, a 1-point outline; its content stacked without
// spacing, as tall as it is.
import QtQuick
import Orvanel

Item {
    id: root
    readonly property orvanelContentPalette contentPalette: OrvanelPalette.of(root.V5Env.v5IsDark)
    default property alias content: stack.data

    implicitHeight: stack.implicitHeight

    V5Shape {
        anchors.fill: parent
        radius: 12
        continuous: true
        fill: root.contentPalette.vCCard
        stroke: root.contentPalette.vCBorder
        strokeWidth: 1
    }
    Column {
        id: stack
        width: root.width
    }
}
