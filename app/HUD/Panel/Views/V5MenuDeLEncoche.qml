// A menu over the notch panel, in the panel's own look: the tile's ground on black, a hairline, the panel's inks and
// type, as wide as its widest entry (the style's fixed width would cut a long one). `ouvrirPres` opens it inside the
// panel's window by the tile it belongs to: under it where the window has room, else above it; a menu that must show
// whole beyond the window opens in a window of its own (V5FenetreDuMenu). Its card widens the shape of the window it
// shows in, so the panel's silhouette does not cut it.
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
    // Under `tuile` (its left edge on the tile's), or above it when the window has no room below.
    function ouvrirPres(tuile) {
        root.parent = tuile;
        root.ajuster();
        const fenetre = tuile.Window.window;
        const bas = tuile.mapToItem(null, 0, tuile.height).y;
        const hauteur = root.implicitHeight;
        root.x = 0;
        root.y = !fenetre || bas + 4 + hauteur <= fenetre.height || bas - tuile.height - 4 - hauteur < 0
                ? tuile.height + 4 : -hauteur - 4;
        root.open();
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
