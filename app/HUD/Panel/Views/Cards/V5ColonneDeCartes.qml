// The history page's card column: the shown alert alone; otherwise the computer card beside the media card, the
// file card and the countdown band, each unless its module was removed. The computer card and a running countdown's
// dial are taller than their places in the column: the row and the band grow to them rather than cut them.
import QtQuick
import Orvanel

Column {
    id: root
    required property V5HudSurface surface
    readonly property var colonne: root.surface.colonne

    spacing: 12

    V5CarteDAlerte {
        objectName: "alerte"
        visible: root.colonne.alerteSeule
        width: root.width
        height: visible ? root.colonne.hauteurDeLAlerte : 0
        surface: root.surface
    }
    Row {
        objectName: "rangeeMacEtMedia"
        visible: !root.colonne.alerteSeule
        width: root.width
        height: visible ? Math.max(root.colonne.hauteurDeLaRangee, carteMac.height) : 0
        spacing: 12
        V5CarteMac {
            id: carteMac
            surface: root.surface
        }
        Loader {
            objectName: "carteMedia"
            active: root.colonne.carteMedia
            visible: active
            width: Math.max(0, root.width - carteMac.width - 12)
            height: parent.height
            sourceComponent: V5CarteMedia {
                surface: root.surface
            }
        }
    }
    Loader {
        objectName: "carteFichiers"
        active: !root.colonne.alerteSeule && root.colonne.fichiers >= 0
        visible: active
        width: root.width
        height: active ? root.colonne.fichiers : 0
        sourceComponent: V5CarteFichiers {
            surface: root.surface
        }
    }
    Loader {
        objectName: "bandeDuMinuteur"
        active: !root.colonne.alerteSeule && root.colonne.bandeDuMinuteur
        visible: active
        width: root.width
        height: active ? Math.max(root.colonne.hauteurDeLaBande, item ? item.implicitHeight : 0) : 0
        sourceComponent: V5BandeDuMinuteur {
            surface: root.surface
        }
    }
}
