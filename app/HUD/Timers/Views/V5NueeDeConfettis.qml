import QtQuick
import Orvanel

// A three-second confetti burst laid over a window's content; empty under reduced motion and once retired.
Item {
    id: root

    property alias depart: toile.depart
    property alias graine: toile.graine
    property alias horloge: toile.horloge
    property alias mouvementReduit: toile.mouvementReduit
    readonly property alias retiree: toile.retiree

    V5NueeDeConfettisToile {
        id: toile
        anchors.fill: parent
        mouvementReduit: V5Motion.reduce
    }
}
