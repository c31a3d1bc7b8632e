// The media module's output chooser: a capsule naming where the sound goes (never cut), opening a menu of the
// outputs, each with a tick (several may play at once where a player allows it). A toggle hands back its device as drawn and keeps
// its old tick until a new list arrives; the last chosen output cannot be unticked. Fed by a V5ChoixDeSortie:
// its appareils and sortieEnService in, surAppareil to its choisir, surOuverture to its relire.
import QtQuick
import QtQuick.Controls.Basic
import Orvanel

Item {
    id: root
    property var appareils: []  // {nom, sorte, choisi, disponible} each
    property var sortieEnService: undefined  // the name of the output in service, or nothing
    signal surAppareil(var appareil)
    signal surOuverture()  // the menu opens: the caller may read the outputs again

    readonly property var valeurs: V5MediaLooks.sortie(root.appareils, root.sortieEnService)
    readonly property alias menu: menu

    implicitWidth: etiquette.implicitWidth + 16
    implicitHeight: 26
    width: implicitWidth
    height: implicitHeight
    Accessible.role: Accessible.ButtonMenu
    Accessible.name: root.valeurs.libelle
    Accessible.onPressAction: menu.ouvrirPres(root)

    V5Shape {
        anchors.fill: parent
        capsule: true
        continuous: true
        fill: V5MediaLooks.fondDeSortie
    }
    Row {
        id: etiquette
        x: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 5
        Accessible.ignored: true
        Text {
            objectName: "glyphe"
            anchors.verticalCenter: parent.verticalCenter
            text: root.valeurs.glyphe
            font: V5MediaLooks.glypheDeSortie
            color: V5MediaLooks.encreDeSortie(root.valeurs.pleineEncre)
        }
        Text {
            objectName: "nom"
            anchors.verticalCenter: parent.verticalCenter
            text: root.valeurs.nom
            textFormat: Text.PlainText
            wrapMode: Text.NoWrap
            font: V5MediaLooks.policeDeSortie
            color: V5MediaLooks.encreDeSortie(root.valeurs.pleineEncre)
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: V5MediaLooks.chevron
            font: V5MediaLooks.chevronDeSortie
            color: V5MediaLooks.encreDeSortie(root.valeurs.pleineEncre)
        }
    }
    MouseArea {
        anchors.fill: parent
        onClicked: menu.ouvrirPres(root)
    }
    V5AideView {
        anchors.fill: parent
        texte: root.valeurs.aide
    }

    // In the panel's look, at the pointer on the capsule.
    V5MenuDeLEncoche {
        id: menu
        objectName: "menu"
        onAboutToShow: root.surOuverture()

        MenuItem {
            objectName: "aucune"
            visible: root.valeurs.lignes.length === 0
            height: visible ? implicitHeight : 0
            enabled: false
            text: root.valeurs.aucune
        }
        Repeater {
            model: root.valeurs.lignes
            MenuItem {
                id: ligne
                required property var modelData
                required property int index
                objectName: "appareil" + index
                checkable: true
                checked: ligne.modelData.appareil.choisi
                enabled: ligne.modelData.active
                text: ligne.modelData.appareil.nom
                contentItem: Row {
                    leftPadding: ligne.indicator ? ligne.indicator.width + ligne.spacing : 0
                    spacing: 6
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: ligne.modelData.glyphe
                        font: V5MediaLooks.glypheDeSortie
                        color: ligne.palette.windowText
                        opacity: ligne.enabled ? 1 : 0.4
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: ligne.text
                        textFormat: Text.PlainText
                        font: ligne.font
                        color: ligne.palette.windowText
                        opacity: ligne.enabled ? 1 : 0.4
                    }
                }
                onTriggered: {
                    root.surAppareil(ligne.modelData.appareil);
                    // The tick follows the list the caller hands in next, not the click.
                    ligne.checked = Qt.binding(() => ligne.modelData.appareil.choisi);
                }
                V5AideView {
                    objectName: "aide"
                    anchors.fill: parent
                    texte: ligne.modelData.aide
                }
            }
        }
    }
}
