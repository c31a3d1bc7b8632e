// The dark backing of the notch cards, in the card's continuous corners. The software scene graph cannot blur what
// lies behind a window, so the heads-up material is a translucent dark fill.
import QtQuick
import Orvanel

V5Shape {
    property real rayon: 16

    radius: rayon
    continuous: true
    fill: V5HudLooks.materiau
}
