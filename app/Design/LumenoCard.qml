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
    // 0 at rest, 1 lifted: the shadows move between their two lists with it.
    property real lift: 0
    // Whether the card moves as it lifts; Reduce Motion is read when the pointer comes or goes, never bound.
    property bool moves: true
    readonly property bool lifted: root.lift > 0.5
    readonly property var contact: root.mix(root.palette.restContact, root.palette.hoverContact)
    readonly property var ambient: root.mix(root.palette.restAmbient, root.palette.hoverAmbient)
    default property alias content: body.data

    function mix(rest, hover) {
        const t = root.lift;
        return {
            color: Qt.rgba(rest.color.r + (hover.color.r - rest.color.r) * t, rest.color.g + (hover.color.g - rest.color.g) * t,
                           rest.color.b + (hover.color.b - rest.color.b) * t, rest.color.a + (hover.color.a - rest.color.a) * t),
            blur: rest.blur + (hover.blur - rest.blur) * t,
            y: rest.y + (hover.y - rest.y) * t
        };
    }

    HoverHandler {
        id: hover
        enabled: root.hoverLift
        onHoveredChanged: {
            liftAnimation.stop();
            const to = hover.hovered ? 1 : 0;
            if (V5Motion.reduce) {
                root.moves = false;
                root.lift = to;
                return;
            }
            root.moves = true;
            liftAnimation.to = to;
            liftAnimation.start();
        }
    }
    NumberAnimation {
        id: liftAnimation
        target: root
        property: "lift"
        duration: LumenoControls.hoverDuration
        easing.type: Easing.BezierSpline
        easing.bezierCurve: LumenoControls.curve
    }
    // A card whose lift is turned off comes back to rest.
    onHoverLiftChanged: if (!root.hoverLift) { liftAnimation.stop(); root.lift = 0; }

    Item {
        id: card
        objectName: "surface"
        width: root.width
        height: root.height
        y: root.moves ? -LumenoControls.hoverLift * root.lift : 0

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
