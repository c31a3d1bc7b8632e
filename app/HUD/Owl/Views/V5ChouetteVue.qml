// The owl's result card: the task and its source with stop, copy and clear, the trimmed-input notice, the body
// (waiting row, the answer as selectable plain text, or a sentence) and the footer. Every text and state comes
// from the workshop (V5ChouetteVue); the card keeps only whether its copy pill confirms and whether the answer
// overflows, which a painted fade over the last 14 % then shows.
import QtQuick
import QtQuick.Layouts
import Orvanel

Item {
    id: root
    required property var valeurs
    signal copier()
    signal arreter()
    signal effacer()

    property bool copie: false
    readonly property bool deborde: corpsDuTexte.visible && texte.contentHeight + 8 > corpsDuTexte.height + 2

    function copierLeResultat() {
        root.copier()
        root.copie = true
        retourDeCopie.restart()
    }

    implicitWidth: 360
    implicitHeight: 240
    Accessible.role: Accessible.Grouping
    Accessible.name: root.valeurs.etiquette ?? ""

    Timer {
        id: retourDeCopie
        objectName: "retourDeCopie"
        interval: 1200
        onTriggered: root.copie = false
    }

    component Pastille: V5BoutonAPrise {
        id: pastille
        required property string texte
        property bool actif: true
        dessin: 22
        verticale: 24
        Rectangle {
            implicitWidth: motDePastille.implicitWidth + 24
            implicitHeight: 22
            radius: height / 2
            color: V5HudLooks.releve
            Text {
                id: motDePastille
                anchors.centerIn: parent
                text: pastille.texte
                font: V5ChouetteLooks.verbe
                color: pastille.actif ? V5HudLooks.forte : V5HudLooks.faible
                Accessible.ignored: true
            }
        }
    }

    V5Shape {
        anchors.fill: parent
        radius: 10
        continuous: true
        fill: V5HudLooks.releveDoux
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 12
        spacing: 8

        RowLayout {
            objectName: "enTete"
            Layout.fillWidth: true
            Layout.minimumHeight: 24
            spacing: 8

            Text {
                Layout.preferredWidth: 15
                horizontalAlignment: Text.AlignHCenter
                text: V5WidgetVolantLooks.symbole(root.valeurs.symbole ?? "")
                font: V5ChouetteLooks.icone
                color: V5HudLooks.moyenne
                Accessible.ignored: true
            }
            Text {
                objectName: "titre"
                Layout.minimumWidth: implicitWidth
                Layout.preferredWidth: implicitWidth
                text: root.valeurs.titre ?? ""
                textFormat: Text.PlainText
                font: V5ChouetteLooks.titre
                color: V5HudLooks.forte
            }
            Text {
                objectName: "origine"
                Layout.fillWidth: true
                Layout.minimumWidth: 0
                text: root.valeurs.origine ?? ""
                textFormat: Text.PlainText
                font: V5ChouetteLooks.petit
                color: V5HudLooks.faible
                elide: Text.ElideMiddle
                maximumLineCount: 1
            }
            Pastille {
                objectName: "arret"
                visible: root.valeurs.enCours === true
                texte: "Arrêter"
                mot: "Arrêter le calcul et garder ce qui est écrit"
                onAction: root.arreter()
            }
            Pastille {
                objectName: "copie"
                texte: root.copie ? "Copié" : "Copier"
                actif: root.valeurs.copiable === true
                enabled: root.valeurs.copiable === true
                mot: "Copier le résultat"
                onAction: root.copierLeResultat()
            }
            V5PetiteCommande {
                objectName: "effacer"
                symbole: "xmark"
                mot: "Effacer le résultat"
                teinte: V5HudLooks.moyenne
                avecFond: true
                onAction: root.effacer()
            }
        }
        Text {
            objectName: "avertissement"
            Layout.fillWidth: true
            visible: text !== ""
            text: root.valeurs.avertissement ?? ""
            textFormat: Text.PlainText
            font: V5ChouetteLooks.petit
            color: V5ChouetteLooks.ambre
            wrapMode: Text.WordWrap
            maximumLineCount: 2
        }

        // The body, by state.
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            RowLayout {
                objectName: "attente"
                visible: root.valeurs.corps === "attente"
                width: parent.width
                spacing: 8
                V5HudAttenteLoader {}
                Text {
                    objectName: "motDAttente"
                    text: root.valeurs.motDAttente ?? ""
                    font: V5ChouetteLooks.corps
                    color: V5HudLooks.faible
                }
                Item { Layout.fillWidth: true }
            }

            Flickable {
                id: corpsDuTexte
                objectName: "corpsDuTexte"
                visible: root.valeurs.corps === "texte"
                anchors.fill: parent
                clip: true
                contentWidth: width
                contentHeight: texte.contentHeight + 8
                boundsBehavior: Flickable.StopAtBounds

                TextEdit {
                    id: texte
                    objectName: "texte"
                    width: corpsDuTexte.width
                    readOnly: true
                    selectByMouse: true
                    textFormat: TextEdit.PlainText
                    wrapMode: TextEdit.Wrap
                    text: root.valeurs.texte ?? ""
                    font: V5ChouetteLooks.corps
                    color: root.valeurs.texteFinal === true ? V5HudLooks.forte : V5HudLooks.moyenne
                    selectionColor: V5HudLooks.releve
                    // Each new text gets its 5.85 points between lines.
                    onTextChanged: V5ChouetteLooks.espacer(texte.textDocument, V5ChouetteLooks.interligne)
                    Component.onCompleted: V5ChouetteLooks.espacer(texte.textDocument, V5ChouetteLooks.interligne)
                }
            }
            // Over the last 14 % of an overflowing answer: the card's own colour, fading in.
            Rectangle {
                objectName: "fondu"
                visible: root.deborde
                anchors.fill: corpsDuTexte
                gradient: Gradient {
                    GradientStop { position: 0.0; color: "transparent" }
                    GradientStop { position: 0.86; color: "transparent" }
                    GradientStop { position: 1.0; color: V5HudLooks.tuileSurPanneau }
                }
            }

            ColumnLayout {
                objectName: "phrase"
                visible: root.valeurs.corps === "phrase"
                width: parent.width
                spacing: 4
                Text {
                    objectName: "phraseTexte"
                    Layout.fillWidth: true
                    text: root.valeurs.phrase ?? ""
                    textFormat: Text.PlainText
                    font: V5ChouetteLooks.corps
                    color: V5HudLooks.forte
                    wrapMode: Text.WordWrap
                }
                Text {
                    objectName: "detail"
                    Layout.fillWidth: true
                    visible: text !== ""
                    text: root.valeurs.detail ?? ""
                    textFormat: Text.PlainText
                    font: V5ChouetteLooks.petit
                    color: V5HudLooks.faible
                    wrapMode: Text.WordWrap
                }
            }
        }
        Text {
            objectName: "pied"
            visible: root.valeurs.pied === true
            text: root.valeurs.textePied ?? ""
            font: V5ChouetteLooks.petit
            color: V5HudLooks.faible
            maximumLineCount: 1
        }
    }
}
