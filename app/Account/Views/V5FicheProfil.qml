// The profile sheet: the promise that nothing leaves this computer, the portrait with its two gestures (acting on
// the profile at once), the three drafts, then "Annuler" and "Enregistrer". Modal and 520 wide; Escape or any
// other dismissal saves nothing.
import QtQuick
import QtQuick.Templates as T
import Orvanel

T.Popup {
    id: root
    required property V5CompteState pageState
    required property color accent

    modal: true
    focus: true
    closePolicy: T.Popup.CloseOnEscape
    visible: root.pageState.editingProfile
    x: root.parent ? (root.parent.width - root.width) / 2 : 0
    y: root.parent ? Math.max(0, (root.parent.height - root.height) / 2) : 0
    width: 520
    padding: 24
    implicitHeight: stack.implicitHeight + root.topPadding + root.bottomPadding
    onClosed: root.pageState.annulerFicheProfil()

    T.Overlay.modal: V5SheetBackdrop {
        isDark: root.V5Env.v5IsDark
    }
    background: Rectangle {
        color: V5ControlLooks.confirmationSheet(false, root.V5Env.v5IsDark).fill
        border.color: root.V5Env.tokens.stroke
        border.width: V5CompteLooks.hairline
    }

    contentItem: Column {
        id: stack
        spacing: 16

        Column {
            width: stack.width
            spacing: 4

            Text {
                text: V5CompteLooks.editProfile
                font: V5CompteLooks.headlineFont
                color: root.V5Env.tokens.ink
            }
            Text {
                width: parent.width
                text: V5CompteLooks.sheetPromise
                wrapMode: Text.Wrap
                font: V5CompteLooks.calloutFont
                color: root.V5Env.tokens.ink2
            }
        }
        Row {
            spacing: 16

            V5CompteAvatar {
                anchors.verticalCenter: parent.verticalCenter
                pageState: root.pageState
                accent: root.accent
                side: 64
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 6

                Row {
                    spacing: 8

                    V5Button {
                        objectName: "choisirPhoto"
                        role: "secondary"
                        accent: V5CompteLooks.amber
                        text: V5CompteLooks.choosePhoto
                        onClicked: root.pageState.chooseAvatar()
                    }
                    V5Button {
                        objectName: "retirerPhoto"
                        visible: root.pageState.hasAvatar
                        role: "quiet"
                        accent: V5CompteLooks.amber
                        text: V5CompteLooks.removePhoto
                        onClicked: root.pageState.removeAvatar()
                    }
                }
                Text {
                    text: V5CompteLooks.photoNote
                    font: V5CompteLooks.factLabelFont
                    color: root.V5Env.tokens.ink2
                }
            }
        }
        Row {
            width: stack.width
            spacing: 12

            V5CompteChamp {
                width: (stack.width - 12) / 2
                label: "Prénom"
                invite: "Votre prénom"
                texte: root.pageState.brouillonPrenom
                onTexteEdited: (texte) => root.pageState.brouillonPrenom = texte
            }
            V5CompteChamp {
                width: (stack.width - 12) / 2
                label: "Nom"
                invite: "Votre nom"
                texte: root.pageState.brouillonNom
                onTexteEdited: (texte) => root.pageState.brouillonNom = texte
            }
        }
        V5CompteChamp {
            width: stack.width
            label: "Adresse e-mail"
            invite: V5CompteLooks.emailInvite
            texte: root.pageState.brouillonEmail
            onTexteEdited: (texte) => root.pageState.brouillonEmail = texte
        }
        Item {
            width: stack.width
            height: buttons.height

            Row {
                id: buttons
                anchors.right: parent.right
                spacing: 8

                V5Button {
                    objectName: "annuler"
                    role: "secondary"
                    accent: V5CompteLooks.amber
                    text: "Annuler"
                    onClicked: root.pageState.annulerFicheProfil()
                }
                V5Button {
                    objectName: "enregistrer"
                    role: "primary"
                    accent: V5CompteLooks.amber
                    text: "Enregistrer"
                    onClicked: root.pageState.enregistrerFicheProfil()
                }
            }
        }
    }
}
