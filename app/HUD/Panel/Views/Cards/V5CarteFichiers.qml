// The history column's file card: the shelf strip on the card dress.
import QtQuick
import Orvanel

V5CarteHud {
    id: root
    required property V5HudSurface surface

    rayon: 16

    V5EtagereDeLaCarte {
        objectName: "etagere"
        x: 12
        y: 12
        width: Math.max(0, root.width - 24)
        height: Math.max(0, root.height - 24)
        surface: root.surface
    }
}
