// The profile card: the portrait, the name and the address beside the way to the profile sheet, a hairline, then
// three facts (member since, days of use, country), on the petrol picture under a transparent card.
import QtQuick
import Orvanel

Item {
    id: root
    required property V5CompteState pageState
    required property color accent

    implicitHeight: stack.implicitHeight + 48

    V5ChromaticSurface {
        anchors.fill: parent
        surface: V5CompteLooks.petrolFold
        hasFallbackTint: true
        fallbackTint: root.accent
        radius: 22
        scrim: 1
    }
    V5Card {
        anchors.fill: parent
        radius: 22
        background: "transparent"
        isElevated: true
    }

    Column {
        id: stack
        x: 24
        y: 24
        width: Math.max(0, root.width - 48)
        spacing: 12

        Item {
            width: stack.width
            height: Math.max(portrait.height, identity.implicitHeight, edit.height)

            V5CompteAvatar {
                id: portrait
                anchors.verticalCenter: parent.verticalCenter
                pageState: root.pageState
                accent: root.accent
                side: 64
            }
            Column {
                id: identity
                anchors.verticalCenter: parent.verticalCenter
                x: portrait.width + 16
                width: Math.max(0, parent.width - x - 16 - 8 - edit.width)
                spacing: 2

                Text {
                    width: parent.width
                    text: V5CompteLooks.eyebrowVous
                    font: V5CompteLooks.labelFont
                    color: V5CompteLooks.onMatterColor(root.V5Env.v5IsDark)
                }
                Text {
                    objectName: "nom"
                    width: parent.width
                    text: root.pageState.displayName
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: V5CompteLooks.nameFont
                    color: root.V5Env.tokens.ink
                }
                TextEdit {
                    objectName: "adresse"
                    width: parent.width
                    text: root.pageState.addressLine
                    textFormat: TextEdit.PlainText
                    readOnly: true
                    selectByMouse: true
                    clip: true
                    font: V5CompteLooks.calloutFont
                    color: root.V5Env.tokens.ink2
                    selectionColor: root.V5Env.tokens.stroke
                }
            }
            V5Button {
                id: edit
                objectName: "modifierProfil"
                anchors.verticalCenter: parent.verticalCenter
                anchors.right: parent.right
                role: "secondary"
                accent: V5CompteLooks.amber
                text: V5CompteLooks.editProfile
                onClicked: root.pageState.ouvrirFicheProfil()
            }
        }
        Item {
            width: stack.width
            height: hairline.height + 8

            Rectangle {
                id: hairline
                y: 4
                width: parent.width
                height: V5CompteLooks.hairline
                color: root.V5Env.tokens.stroke
            }
        }
        V5CompteFaits {
            width: stack.width
            colonnes: 3
            faits: [[V5CompteLooks.memberSinceLabel, root.pageState.memberSinceText],
                    [V5CompteLooks.usageDaysLabel, root.pageState.usageDaysText],
                    [V5CompteLooks.regionLabel, root.pageState.regionText]]
        }
    }
}
