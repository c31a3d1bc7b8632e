// A painted background for a card: the accent's faint tint, the surface's picture, the readability veil and
// the light appearance's shade, each inside one rounded rectangle. Draws no text and is hidden from
// accessibility; the card lays its content on top.
import QtQuick
import Orvanel

Item {
    id: root
    required property int surface
    property bool hasFallbackTint: false
    property color fallbackTint
    property real radius: 22
    property int scrim: 0  // 0 none, 1 readable
    readonly property v5ChromaticLook look: V5ContainerLooks.chromaticSurface(root.surface, root.hasFallbackTint,
        root.fallbackTint, root.scrim, root.V5Env.v5IsDark, root.V5Env.hasV5DomainTone, root.V5Env.v5DomainTone)

    Accessible.ignored: true

    V5Shape {
        anchors.fill: parent
        radius: root.radius
        fill: root.look.base
    }
    V5SurfacePicture {
        anchors.fill: parent
        radius: root.radius
        name: root.look.pictureName
    }
    V5Shape {
        anchors.fill: parent
        radius: root.radius
        gradientStops: root.look.veilStops
        gradientStart: root.look.veilStart
        gradientEnd: root.look.veilEnd
    }
    V5Shape {
        anchors.fill: parent
        radius: root.radius
        gradientStops: root.look.shadeStops
        gradientStart: root.look.shadeStart
        gradientEnd: root.look.shadeEnd
    }
}
