// A card of the storage page still to come: the shared card frame, empty, so the column keeps its order.
import QtQuick
import Orvanel

V5Shape {
    implicitHeight: 44
    radius: 12
    continuous: true
    fill: OrvanelPalette.vCCard
    stroke: OrvanelPalette.vCBorder
    strokeWidth: 1
}
