// The access sheet: why the access is asked, what it brings, and the two answers. Return opens the settings.
import QtQuick
import Orvanel

Column {
    id: root
    required property QtObject window
    required property v5OnboardingLook look

    objectName: "feuilleAccesContenu"
    width: 412
    spacing: 16
    focus: true
    Keys.onReturnPressed: root.window.openAccessSettings()
    Keys.onEnterPressed: root.window.openAccessSettings()

    Row {
        spacing: 12
        V5StatusIcon {
            anchors.verticalCenter: parent.verticalCenter
            status: 4
            box: 26
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2
            Text {
                text: "Autorisation du système"
                font: root.look.trackedLabelFont
                color: root.look.toneLabel
            }
            Text {
                text: "Accès à vos dossiers"
                font: root.look.panelTitleFont
                color: root.look.ink
            }
        }
    }
    Text {
        width: root.width
        text: "Orvanel en a besoin pour examiner les fichiers, le stockage et les éléments au démarrage. Rien n’est modifié sans votre action."
        font: root.look.bodyFont
        color: root.look.ink2
        wrapMode: Text.Wrap
    }
    V5Panel {
        width: root.width
        height: permits.height + 24
        radius: 12
        Column {
            id: permits
            x: 12
            y: 12
            spacing: 2
            Text {
                text: "Permet"
                font: root.look.trackedLabelFont
                color: root.look.toneLabel
            }
            Text {
                text: "Une analyse complète et explicable"
                font: root.look.bodyStrongFont
                color: root.look.ink
            }
        }
    }
    Item {
        width: root.width
        height: Math.max(decline.height, open.height)
        V5Button {
            id: decline
            objectName: "continuerSansAcces"
            anchors.verticalCenter: parent.verticalCenter
            role: "secondary"
            accent: root.look.accent
            text: "Continuer sans cet accès"
            focusPolicy: Qt.TabFocus
            onClicked: root.window.declineAccess()
        }
        V5Button {
            id: open
            objectName: "ouvrirParametres"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            role: "primary"
            accent: root.look.accent
            text: "Ouvrir les Paramètres"
            focusPolicy: Qt.TabFocus
            onClicked: root.window.openAccessSettings()
        }
    }
}
