// The owl window's source bar: "Résumer", the target menu and "Traduire" at the trailing end of a row. Its texts,
// states and inks come from the workshop (V5ChouetteVue); it only reports the gesture and the target picked.
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Orvanel

RowLayout {
    id: root
    required property var valeurs
    signal geste(string geste)     // "resumer" or "traduire"
    signal langue(string brute)    // the target's raw value, "" for automatic

    readonly property bool actif: root.valeurs.actif === true

    component BoutonDeGeste: Rectangle {
        id: bouton
        required property string verbe
        required property string nom
        required property string aide
        required property string acces
        implicitWidth: mot.implicitWidth + 24
        implicitHeight: 26
        radius: height / 2
        color: root.valeurs.fond ?? "transparent"
        enabled: root.actif
        Accessible.role: Accessible.Button
        Accessible.name: bouton.acces
        Accessible.onPressAction: if (bouton.enabled) root.geste(bouton.nom)

        Text {
            id: mot
            anchors.centerIn: parent
            text: bouton.verbe
            font: V5ChouetteLooks.verbe
            color: root.valeurs.encre ?? V5HudLooks.faible
            Accessible.ignored: true
        }
        MouseArea {
            objectName: "cible"
            anchors.fill: parent
            onClicked: root.geste(bouton.nom)
        }
        V5AideView {
            anchors.fill: parent
            texte: bouton.aide
        }
    }

    spacing: 8
    height: 26

    Item {
        Layout.fillWidth: true
        Layout.minimumWidth: 8
    }
    BoutonDeGeste {
        objectName: "resumer"
        verbe: "Résumer"
        nom: "resumer"
        aide: root.valeurs.aideResumer ?? ""
        acces: root.valeurs.accesResumer ?? ""
    }
    Item {
        id: menuDeLangue
        objectName: "menuDeLangue"
        implicitWidth: Math.max(24, libelle.implicitWidth)
        implicitHeight: 26
        Accessible.role: Accessible.ButtonMenu
        Accessible.name: root.valeurs.accesDuMenu ?? ""
        Accessible.onPressAction: menu.open()

        Row {
            id: libelle
            anchors.verticalCenter: parent.verticalCenter
            Text {
                objectName: "libelleDuMenu"
                anchors.verticalCenter: parent.verticalCenter
                text: root.valeurs.libelleDuMenu ?? ""
                font: V5ChouetteLooks.verbe
                color: V5HudLooks.moyenne
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: V5WidgetVolantLooks.symbole("chevron.down")
                font: V5ChouetteLooks.chevron
                color: V5HudLooks.moyenne
            }
        }
        MouseArea {
            objectName: "cible"
            anchors.fill: parent
            onClicked: menu.open()
        }
        V5AideView {
            anchors.fill: parent
            texte: root.valeurs.aideDuMenu ?? ""
        }
        Menu {
            id: menu
            objectName: "menu"
            y: parent.height

            MenuItem {
                objectName: "automatique"
                text: (root.valeurs.elements ?? [{ titre: "" }])[0].titre
                onTriggered: root.langue("")
            }
            MenuSeparator {}
        }
        // One item per language after the divider, in the order given.
        Instantiator {
            model: (root.valeurs.elements ?? []).slice(1)
            delegate: MenuItem {
                required property var modelData
                text: modelData.titre
                onTriggered: root.langue(modelData.brute)
            }
            onObjectAdded: (index, object) => menu.insertItem(index + 2, object)
            onObjectRemoved: (index, object) => menu.removeItem(object)
        }
    }
    BoutonDeGeste {
        objectName: "traduire"
        verbe: "Traduire"
        nom: "traduire"
        aide: root.valeurs.aideTraduire ?? ""
        acces: root.valeurs.accesTraduire ?? ""
    }
}
