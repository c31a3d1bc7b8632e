// The screen shown instead of everything else while the product runs from a place it cannot work from: why, the
// one-button install, and after a failed attempt the two manual steps with their three buttons. Return installs
// while the install button is offered and idle.
import QtQuick
import Orvanel

Rectangle {
    id: root
    required property v5EmplacementGardePresentation presentation
    readonly property v5EmplacementGardeLook look: V5EmplacementGardeLooks.look(root.presentation.tone,
                                                                                root.V5Env.v5IsDark)
    signal installRequested()
    signal ouvrirApplicationsRequested()
    signal montrerOuJeSuisRequested()
    signal revoirRequested()

    color: root.look.canvas
    focus: true
    Keys.onReturnPressed: if (root.presentation.peutInstaller) root.installRequested()
    Keys.onEnterPressed: if (root.presentation.peutInstaller) root.installRequested()

    Column {
        id: column
        width: Math.max(0, Math.min(root.look.columnMaxWidth, root.width - 2 * root.look.margin))
        x: (root.width - column.width) / 2
        y: Math.max(root.look.margin, (root.height - column.height) / 2)
        spacing: root.look.columnSpacing

        Row {
            id: brandLine
            spacing: root.look.brandSpacing

            V5BrandMark {
                anchors.verticalCenter: parent.verticalCenter
                side: root.look.brandSide
                width: root.look.brandSide
                height: root.look.brandSide
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: root.presentation.marque
                font: root.look.brandFont
                color: root.look.ink
            }
        }
        Column {
            id: explanation
            width: column.width
            spacing: root.look.explanationSpacing

            Text {
                objectName: "surtitre"
                text: root.presentation.surtitre
                font: root.look.labelFont
                color: root.look.labelColor
            }
            Text {
                objectName: "titre"
                width: explanation.width
                text: root.presentation.titre
                font: root.look.titleFont
                color: root.look.ink
                wrapMode: Text.Wrap
            }
            Text {
                objectName: "explication"
                width: explanation.width
                text: root.presentation.explication
                font: root.look.bodyFont
                color: root.look.ink2
                wrapMode: Text.Wrap
            }
        }
        Text {
            objectName: "description"
            visible: root.presentation.montreInstaller
            width: column.width
            text: root.presentation.description
            font: root.look.calloutFont
            color: root.look.ink2
            wrapMode: Text.Wrap
        }
        V5Button {
            objectName: "installer"
            visible: root.presentation.montreInstaller
            enabled: root.presentation.peutInstaller
            role: "primary"
            accent: root.look.buttonAccent
            text: root.presentation.boutonInstaller
            focusPolicy: Qt.TabFocus
            onClicked: root.installRequested()
        }
        Column {
            id: failure
            visible: root.presentation.montreEchec
            width: column.width
            spacing: root.look.stepsSpacing

            Text {
                objectName: "messageEchec"
                width: failure.width
                text: root.presentation.messageEchec
                font: root.look.calloutFont
                color: root.look.echecColor
                wrapMode: Text.Wrap
            }
            V5EmplacementEtape {
                objectName: "etape1"
                width: failure.width
                look: root.look
                numero: "1"
                texte: root.presentation.etape1
                etiquette: root.presentation.etiquetteEtape1
            }
            V5EmplacementEtape {
                objectName: "etape2"
                width: failure.width
                look: root.look
                numero: "2"
                texte: root.presentation.etape2
                etiquette: root.presentation.etiquetteEtape2
            }
        }
        Item {
            id: failureButtons
            visible: root.presentation.montreEchec
            width: column.width
            height: Math.max(ouvrir.height, montrer.height, revoir.height)

            V5Button {
                id: ouvrir
                objectName: "ouvrirApplications"
                anchors.verticalCenter: parent.verticalCenter
                role: "primary"
                accent: root.look.buttonAccent
                text: root.presentation.ouvrirApplications
                focusPolicy: Qt.TabFocus
                onClicked: root.ouvrirApplicationsRequested()
            }
            V5Button {
                id: montrer
                objectName: "montrerOuJeSuis"
                x: ouvrir.width + root.look.rowSpacing
                anchors.verticalCenter: parent.verticalCenter
                role: "secondary"
                accent: root.look.buttonAccent
                text: root.presentation.montrerOuJeSuis
                focusPolicy: Qt.TabFocus
                onClicked: root.montrerOuJeSuisRequested()
            }
            V5Button {
                id: revoir
                objectName: "jAiDeplace"
                x: Math.max(montrer.x + montrer.width + root.look.quietMinimumGap, failureButtons.width - revoir.width)
                anchors.verticalCenter: parent.verticalCenter
                role: "quiet"
                accent: root.look.buttonAccent
                text: root.presentation.jAiDeplace
                focusPolicy: Qt.TabFocus
                onClicked: root.revoirRequested()
            }
        }
    }
}
