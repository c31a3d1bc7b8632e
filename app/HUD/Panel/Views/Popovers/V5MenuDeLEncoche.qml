// A menu over the notch panel, in the panel's own look: the tile's ground on black, a hairline, the panel's inks and
// type, as wide as its widest entry (the style's fixed width would cut a long one). It shows whole in a window of its
// own (V5FenetreDuMenu), at the pointer: `ouvrirPres` opens it so from the item it belongs to. Its card widens the
// shape of the window it shows in.
import QtQuick
import QtQuick.Controls.Basic
import Orvanel

Menu {
    id: root
    property real largeurMinimale: 160
    property real largeurMaximale: 440

    function largeurDesEntrees() {
        let plus = 0;
        for (let i = 0; i < root.count; ++i) {
            const entree = root.itemAt(i);
            // An entry its owner hides has no height once the menu shows; while it is closed every entry reads
            // invisible, so all count until it has opened.
            if (entree && (!root.opened || entree.height > 0))
                plus = Math.max(plus, entree.implicitContentWidth + entree.leftPadding + entree.rightPadding);
        }
        return plus;
    }
    function ajuster() {
        // Rows of the panel's height, not the style's 40 points.
        for (let i = 0; i < root.count; ++i) {
            const entree = root.itemAt(i);
            if (entree && entree.background)
                entree.background.implicitHeight = 30;
        }
        root.width = Math.min(root.largeurMaximale, Math.max(root.largeurMinimale, root.largeurDesEntrees()) +
                              root.leftPadding + root.rightPadding);
    }
    // In a window of its own at the pointer, from `tuile`, the item it belongs to: the panel's window would cut it.
    function ouvrirPres(tuile) {
        V5MenuALaSouris.ouvrir(root, tuile);
    }

    onAboutToShow: root.ajuster()
    onOpened: root.ajuster()
    onCountChanged: root.ajuster()
    padding: 4
    font: V5HudLooks.texteDeMenu
    palette.window: V5HudLooks.tuileSurPanneau
    palette.windowText: V5HudLooks.forte
    palette.light: V5HudLooks.releve
    palette.midlight: V5HudLooks.releve
    palette.dark: V5HudLooks.releve
    palette.mid: V5HudLooks.releve
    palette.disabled.windowText: V5HudLooks.faible

    background: Rectangle {
        implicitWidth: root.largeurMinimale
        implicitHeight: 32
        radius: 10
        color: V5HudLooks.tuileSurPanneau
        border.color: V5HudLooks.releve
        border.width: 1
        V5FormeDeFenetre {
            anchors.fill: parent
            radius: 10
        }
    }
}
