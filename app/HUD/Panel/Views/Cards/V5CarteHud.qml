// The dress of the expanded panel's cards: the panel material over an optional diagonal wash of the accent, the
// content, and a 1-point outline fading from white 16 % to 4 %, all in continuous corners. The content is clipped
// to the card's rectangle (the software scene graph clips no path) and keeps off the corners by its own padding.
import QtQuick
import Orvanel

Item {
    id: root
    property real rayon: 16
    // No wash when unset.
    property color accent: "transparent"
    default property alias contenu: contenant.data

    V5Shape {
        objectName: "lavis"
        anchors.fill: parent
        visible: root.accent.a > 0
        radius: root.rayon
        continuous: true
        fill: "transparent"
        gradientStart: Qt.point(0, 0)
        gradientEnd: Qt.point(1, 1)
        gradientStops: [{
                "position": 0,
                "color": Qt.rgba(root.accent.r, root.accent.g, root.accent.b, root.accent.a * 0.07)
            }, {
                "position": 1,
                "color": Qt.rgba(root.accent.r, root.accent.g, root.accent.b, 0)
            }]
    }
    V5HudMateriau {
        objectName: "materiau"
        anchors.fill: parent
        rayon: root.rayon
    }
    Item {
        id: contenant
        anchors.fill: parent
        clip: true
    }
    V5TraitDeCarteHud {
        objectName: "trait"
        anchors.fill: parent
        rayon: root.rayon
    }
}
