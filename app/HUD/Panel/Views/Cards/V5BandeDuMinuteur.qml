// The history column's countdown band: the countdown face on the card dress, renewed by the surface's tick.
import QtQuick
import Orvanel

V5CarteHud {
    id: root
    required property V5HudSurface surface

    rayon: 16
    implicitHeight: face.implicitHeight + 24

    V5FaceDuMinuteur {
        id: face
        objectName: "faceDuMinuteur"
        x: 12
        y: 12
        width: Math.max(0, root.width - 24)
        height: Math.max(0, root.height - 24)
        surface: root.surface
    }
}
