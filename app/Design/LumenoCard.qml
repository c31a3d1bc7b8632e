// A persona card behind its content: a rounded rectangle with continuous corners filled with the card colour,
// outlined 1 point in the hairline, with the family's two resting shadows. With `hoverLift`, the pointer lifts it
// 2 points with the hover shadows (0.16 s; under Reduce Motion the shadows switch without lift). The content is
// the card's children, laid over the fill and under the outline.
import QtQuick
import Orvanel

Item {
    id: root
    property real radius: 16
    property bool hoverLift: false
    property bool isDark: false
    property bool clipsContent: false
    readonly property lumenoPalette palette: Lumeno.palette(root.isDark)
    readonly property bool lifted: root.hoverLift && hover.hovered
    readonly property lumenoShadow contact: root.lifted ? root.palette.hoverContact : root.palette.restContact
    readonly property lumenoShadow ambient: root.lifted ? root.palette.hoverAmbient : root.palette.restAmbient
    default property alias content: body.data

    HoverHandler {
        id: hover
        enabled: root.hoverLift
    }

    Item {
        id: card
        width: root.width
        height: root.height
        y: root.lifted && !V5Motion.reduce ? -2 : 0
        Behavior on y {
            enabled: !V5Motion.reduce
            NumberAnimation { duration: 160; easing.type: Easing.BezierSpline; easing.bezierCurve: [0.23, 1, 0.32, 1, 1, 1] }
        }

        V5DropShadow {
            anchors.fill: parent
            anchors.margins: -extent
            radius: root.radius
            blur: root.ambient.blur
            offsetY: root.ambient.y
            color: root.ambient.color
        }
        V5DropShadow {
            anchors.fill: parent
            anchors.margins: -extent
            radius: root.radius
            blur: root.contact.blur
            offsetY: root.contact.y
            color: root.contact.color
        }
        V5Shape {
            anchors.fill: parent
            radius: root.radius
            continuous: true
            fill: root.palette.card
        }
        Item {
            id: body
            anchors.fill: parent
            clip: root.clipsContent
        }
        V5Shape {
            anchors.fill: parent
            radius: root.radius
            continuous: true
            stroke: root.palette.hairline
            strokeWidth: 1
        }
    }
}
