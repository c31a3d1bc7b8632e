// One shelf entry: its picture and its name cut in the middle. A double click or the accessible press opens it, a
// right click offers the entry's menu, a drag carries its file URL out. Every gesture goes to `surFichier`.
import QtQuick
import QtQuick.Controls.Basic
import Orvanel

V5CommeUnBouton {
    id: root
    required property var fichier  // {chemin, poseLe}
    required property var icone  // function (fichier, cote) → image; given again when pictures arrive
    required property var surFichier  // function (fichier, geste): "ouvrir", "reveler", "partager", "retirer"
    required property bool revelable  // this desktop can show a file in its file manager
    readonly property string nom: V5EtagereLooks.nom(root.fichier.chemin)
    readonly property string chemin: root.fichier.chemin

    // The shelf's list gives an item whose entry went to an entry that arrives: the menu offered for the last one
    // must not act on the new one.
    onCheminChanged: menu.close()

    mot: root.nom
    onAction: root.surFichier(root.fichier, "ouvrir")
    width: V5EtagereLooks.largeurDEntree
    height: colonne.implicitHeight

    Drag.active: zone.drag.active
    // A file that cannot be read carries nothing.
    Drag.mimeData: V5EtagereLooks.donneesGlissees(root.fichier.chemin)
    Drag.dragType: Drag.Automatic
    Drag.supportedActions: Qt.CopyAction

    Column {
        id: colonne
        width: root.width
        spacing: 4

        V5VignetteDePose {
            objectName: "vignette"
            width: V5EtagereLooks.coteDeVignette
            height: V5EtagereLooks.coteDeVignette
            image: root.icone(root.fichier, V5EtagereLooks.coteDeVignette)
        }
        Text {
            objectName: "nom"
            width: root.width
            text: V5EtagereLooks.nomCoupe(root.fichier.chemin, root.width)
            textFormat: Text.PlainText
            font: V5EtagereLooks.policeDuNom
            color: V5HudLooks.faible
            maximumLineCount: 1
            Accessible.ignored: true
        }
    }

    // A double click opens, a right click offers the menu; a press that travels drags the file out.
    MouseArea {
        id: zone
        objectName: "zoneDeGeste"
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        drag.target: fantome
        onDoubleClicked: mouse => {
            if (mouse.button === Qt.LeftButton)
                root.surFichier(root.fichier, "ouvrir");
        }
        onClicked: mouse => {
            if (mouse.button === Qt.RightButton)
                menu.ouvrirPres(root);
        }
    }
    // What the press moves while the file is dragged: nothing on screen moves.
    Item {
        id: fantome
    }
    V5AideView {
        anchors.fill: parent
        texte: root.nom
    }

    // Built once, in the order the menu is given, a divider where its title is empty.
    V5MenuDeLEncoche {
        id: menu
        objectName: "menu"
        Component.onCompleted: {
            for (const entree of V5EtagereLooks.menu(root.revelable)) {
                if (entree.geste === "")
                    menu.addItem(modeleDeSeparateur.createObject(root));
                else
                    menu.addItem(modeleDeGeste.createObject(root, { text: entree.titre, geste: entree.geste }));
            }
        }
    }
    Component {
        id: modeleDeGeste
        MenuItem {
            required property string geste
            objectName: "geste-" + geste
            onTriggered: root.surFichier(root.fichier, geste)
        }
    }
    Component {
        id: modeleDeSeparateur
        MenuSeparator {}
    }
}
