// The popover's root: the card over the branch's live content; its buttons go to the branch, which closes the
// popover first, then brings the main window forward.
import QtQuick
import Orvanel

V5PopoverDeLaBarre {
    id: root
    property QtObject branche: null

    contenu: root.branche ? root.branche.contenu : ({verdict: "", modules: []})
    onSurOuvrirPage: page => {
        if (root.branche)
            root.branche.ouvrirPage(page);
    }
    onSurOuvrirOrvanel: {
        if (root.branche)
            root.branche.ouvrirOrvanel();
    }
    onSurQuitter: {
        if (root.branche)
            root.branche.quitter();
    }
}
