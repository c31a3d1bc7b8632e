// What leaves this computer: two fixed proofs and the ledger's sentence, then the way to the settings page when
// the page was given one.
import QtQuick
import Orvanel

V5CompteCarte {
    id: root

    component Preuve: Item {
        id: proof
        required property string texte
        width: parent ? parent.width : 0
        implicitHeight: line.implicitHeight

        Rectangle {
            y: line.y + line.baselineOffset - line.font.pixelSize * 0.35 - 3
            width: 5
            height: 5
            radius: 2.5
            color: root.accent
        }
        Text {
            id: line
            x: 14
            width: Math.max(0, proof.width - 14)
            text: proof.texte
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: V5CompteLooks.calloutFont
            color: root.V5Env.tokens.ink2
        }
    }

    V5CompteEnTete {
        width: parent.width
        icon: V5CompteLooks.flowsIcon
        eyebrow: "CE QUI SORT DE CET ORDINATEUR"
        title: "Déclaré"
    }
    Column {
        width: parent.width
        spacing: 7

        Preuve { texte: V5CompteLooks.proofs[0] }
        Preuve { texte: V5CompteLooks.proofs[1] }
        Preuve {
            objectName: "resumeDesSorties"
            texte: root.pageState.ledgerSentence
        }
    }

    bas: Column {
        width: root.width - 32
        spacing: 4

        Rectangle {
            width: parent.width
            height: V5CompteLooks.hairline
            color: root.V5Env.tokens.stroke
        }
        Item {
            width: parent.width
            height: Math.max(settingsText.implicitHeight, open.visible ? open.height : 0) + 4

            Text {
                id: settingsText
                anchors.verticalCenter: parent.verticalCenter
                width: Math.max(0, parent.width - (open.visible ? open.width + 12 + 8 : 0))
                text: V5CompteLooks.settingsLine
                wrapMode: Text.Wrap
                font: V5CompteLooks.factLabelFont
                color: root.V5Env.tokens.ink2
            }
            V5Button {
                id: open
                objectName: "ouvrirReglages"
                visible: root.page !== null && typeof root.page.openSettings === "function"
                anchors.verticalCenter: parent.verticalCenter
                anchors.right: parent.right
                role: "secondary"
                accent: V5CompteLooks.amber
                text: "Ouvrir"
                onClicked: root.page.openSettings()
            }
        }
    }
}
