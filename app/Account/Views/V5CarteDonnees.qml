// What the application keeps on this disk: the history's size, its retention and the conversations, then the
// erase panel with its failure text; "Effacer" asks for the confirmation, which erases.
import QtQuick
import Orvanel

V5CompteCarte {
    id: root

    V5CompteEnTete {
        width: parent.width
        icon: V5CompteLooks.dataIcon
        eyebrow: "VOS DONNÉES"
        title: "Sur ce disque"
    }
    Text {
        objectName: "rienDeMesure"
        visible: !root.pageState.isSizeMeasured
        width: parent.width
        text: V5CompteLooks.nothingMeasured
        wrapMode: Text.Wrap
        font: V5CompteLooks.calloutFont
        color: root.V5Env.tokens.ink2
    }
    Row {
        visible: root.pageState.isSizeMeasured
        spacing: 7

        Text {
            id: figure
            objectName: "tailleChiffre"
            text: root.pageState.sizeFigure
            font: V5CompteLooks.figureFont
            color: root.V5Env.tokens.ink
        }
        Text {
            anchors.baseline: figure.baseline
            text: root.pageState.sizeCaption
            font: V5CompteLooks.calloutFont
            color: root.V5Env.tokens.ink2
        }
    }
    V5CompteFaits {
        width: parent.width
        colonnes: 2
        faits: root.pageState.dataFacts
    }

    bas: V5Panel {
        width: root.width - 32
        height: panelRow.height + 20
        radius: 12

        Item {
            id: panelRow
            x: 14
            y: 10
            width: parent.width - 28
            height: Math.max(panelTexts.implicitHeight, erase.height)

            Column {
                id: panelTexts
                anchors.verticalCenter: parent.verticalCenter
                width: Math.max(0, parent.width - erase.width - 12 - 8)
                spacing: 1

                Text {
                    width: parent.width
                    text: V5CompteLooks.eraseTitle
                    wrapMode: Text.Wrap
                    font: V5CompteLooks.bodyStrongFont
                    color: root.V5Env.tokens.ink
                }
                Text {
                    objectName: "echecEffacement"
                    visible: text.length > 0
                    width: parent.width
                    text: root.pageState.eraseFailureText
                    wrapMode: Text.Wrap
                    font: V5CompteLooks.factLabelFont
                    color: V5CompteLooks.failureColor(root.V5Env.v5IsDark)
                }
            }
            V5Button {
                id: erase
                objectName: "effacer"
                anchors.verticalCenter: parent.verticalCenter
                anchors.right: parent.right
                role: "secondary"
                accent: V5CompteLooks.amber
                text: "Effacer"
                enabled: root.pageState.canErase
                onClicked: root.pageState.demanderEffacement()
            }
        }
    }

    V5ConfirmationSheet {
        objectName: "confirmationEffacement"
        parent: root.page ? root.page : root
        visible: root.pageState.confirmingErase
        title: V5CompteLooks.eraseTitle
        subject: root.pageState.eraseSubject
        consequence: V5CompteLooks.eraseConsequence
        confirmLabel: "Effacer"
        isDestructive: true
        onConfirmRequested: root.pageState.confirmerEffacement()
        onCancelRequested: root.pageState.annulerEffacement()
        onClosed: root.pageState.annulerEffacement()
    }
}
