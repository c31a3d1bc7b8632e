// The shell's collapse button: the small command with the "collapse" symbol on its faint disc, full white while
// the pointer is over it.
import QtQuick
import Orvanel

V5PetiteCommande {
    id: root
    property var surReduire: () => {}

    symbole: "arrow.down.right.and.arrow.up.left"
    mot: "Réduire l’encoche"
    teinte: root.survole ? V5HudLooks.forte : V5HudLooks.faible
    avecFond: true
    onAction: root.surReduire()
}
