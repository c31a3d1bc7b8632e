// The frame of the page's modal cards: the card colour in a continuous rounded rectangle of radius 18 with a black
// shadow 14 points down; as tall as what it holds.
import QtQuick
import Orvanel

Item {
    id: card
    default property alias content: body.data
    property real cardWidth: 380
    property bool isDark: false
    width: card.cardWidth
    height: body.childrenRect.height
    V5DropShadow {
        anchors.fill: parent
        anchors.margins: -extent
        radius: 18
        blur: 30
        offsetY: 14
        color: Qt.rgba(0, 0, 0, 0.3)
    }
    V5Shape {
        anchors.fill: parent
        radius: 18
        continuous: true
        fill: Lumeno.palette(card.isDark).card
    }
    Item {
        id: body
        width: card.width
    }
}
