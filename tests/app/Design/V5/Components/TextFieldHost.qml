// Text fields whose text lives here, as a page's would, for the text field view tests.
import QtQuick
import Orvanel

Window {
    id: root
    property string search
    property int edits: 0

    width: 360
    height: 220
    color: root.V5Env.tokens.canvas

    Column {
        x: 20
        y: 20
        spacing: 16

        Item {
            objectName: "tonedPage"
            width: 320
            height: searchField.height

            V5TextField {
                id: searchField
                objectName: "search"
                width: 240
                invite: "Rechercher un dossier"
                texte: root.search
                onTexteEdited: (texte) => { root.edits += 1; root.search = texte }
            }
        }
        V5TextField {
            objectName: "untoned"
            width: 240
            invite: "Nom du profil"
            accessibilityLabel: "Prénom"
            texte: ""
        }
        V5TextField {
            objectName: "bare"
            width: 240
            texte: ""
        }
    }
}
