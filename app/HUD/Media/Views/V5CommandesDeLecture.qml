// The media module's playback controls: repeat (or a clear slot), previous, play/pause and next (or the permission
// button when the commands cannot reach the player) and shuffle (or a clear slot), in one row or as a cross framed
// to `cote` × `cote` that never clips. Each tap calls one callback once; the view keeps no state.
import QtQuick
import Orvanel

Item {
    id: root
    property bool enLecture: false
    property bool commandable: true
    property var repetition: undefined  // "aucune", "une", "toutes", or nothing: no repeat control
    property var aleatoire: undefined   // a boolean, or nothing: no shuffle control
    property color accent: "white"
    property string disposition: "rangee"  // or "croix"
    property real cote: 152

    signal surGeste(string geste)  // "precedent", "bascule" or "suivant"
    signal surRepetition()
    signal surAleatoire()
    signal surAutoriser()

    readonly property var valeurs: V5MediaLooks.commandes(root.enLecture, root.commandable, root.repetition,
                                                          root.aleatoire)
    readonly property bool enCroix: root.disposition === "croix"

    width: root.enCroix ? root.cote : root.valeurs.largeurDeLaRangee
    height: root.enCroix ? root.cote : root.valeurs.hauteurDeLaRangee

    function toucher(controle) {
        if (controle === "repetition")
            root.surRepetition();
        else if (controle === "aleatoire")
            root.surAleatoire();
        else if (controle === "autorisation")
            root.surAutoriser();
        else if (controle === "precedent" || controle === "bascule" || controle === "suivant")
            root.surGeste(controle);
    }

    component Commande: Item {
        id: commande
        required property var bouton
        readonly property bool vide: commande.bouton.controle === "placeVide"
        objectName: commande.bouton.controle
        width: commande.bouton.largeur
        height: commande.bouton.hauteur
        Accessible.role: commande.vide ? Accessible.NoRole : Accessible.Button
        Accessible.ignored: commande.vide
        Accessible.name: commande.bouton.controle === "autorisation" ? V5MediaLooks.motDAutorisation
                                                                     : commande.bouton.etiquette
        Accessible.description: commande.bouton.valeur
        Accessible.onPressAction: root.toucher(commande.bouton.controle)

        V5Shape {
            anchors.fill: parent
            visible: commande.bouton.rond
            capsule: true
            fill: root.accent
        }
        V5Shape {
            anchors.fill: parent
            visible: commande.bouton.controle === "autorisation"
            radius: 12
            continuous: true
            fill: V5MediaLooks.fondDAutorisation
        }
        Column {
            anchors.centerIn: parent
            spacing: 4
            Text {
                objectName: "glyphe"
                anchors.horizontalCenter: parent.horizontalCenter
                text: commande.bouton.texte
                font: commande.bouton.police
                color: V5MediaLooks.encre(commande.bouton.encre, root.accent)
                Accessible.ignored: true
            }
            Text {
                visible: commande.bouton.controle === "autorisation"
                anchors.horizontalCenter: parent.horizontalCenter
                text: V5MediaLooks.motDAutorisation
                font: V5MediaLooks.texteDAutorisation
                horizontalAlignment: Text.AlignHCenter
                color: V5MediaLooks.encre("moyenne", root.accent)
                Accessible.ignored: true
            }
        }
        MouseArea {
            anchors.fill: parent
            enabled: !commande.vide
            // The disc answers within its circle only.
            onPressed: mouse => mouse.accepted = !commande.bouton.rond
                       || Math.hypot(mouse.x - width / 2, mouse.y - height / 2) <= width / 2
            onClicked: root.toucher(commande.bouton.controle)
        }
        V5AideView {
            anchors.fill: parent
            visible: commande.bouton.aide !== ""
            texte: commande.bouton.aide
        }
    }

    V5Shape {
        objectName: "fond"
        anchors.fill: parent
        radius: 17
        continuous: true
        fill: V5MediaLooks.fondDesCommandes
    }

    Row {
        objectName: "rangee"
        visible: !root.enCroix
        anchors.centerIn: parent
        spacing: 8
        Commande {
            anchors.verticalCenter: parent.verticalCenter
            bouton: root.valeurs.haut
        }
        Repeater {
            model: root.valeurs.transport
            Commande {
                required property var modelData
                anchors.verticalCenter: parent.verticalCenter
                bouton: modelData
            }
        }
        Commande {
            anchors.verticalCenter: parent.verticalCenter
            bouton: root.valeurs.bas
        }
    }

    Column {
        objectName: "croix"
        visible: root.enCroix
        anchors.centerIn: parent
        spacing: 14
        Commande {
            anchors.horizontalCenter: parent.horizontalCenter
            bouton: root.valeurs.haut
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 4
            Repeater {
                model: root.valeurs.transport
                Commande {
                    required property var modelData
                    anchors.verticalCenter: parent.verticalCenter
                    bouton: modelData
                }
            }
        }
        Commande {
            anchors.horizontalCenter: parent.horizontalCenter
            bouton: root.valeurs.bas
        }
    }
}
