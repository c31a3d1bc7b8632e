// The owl text window's content: the header (drag it to move the window), the editor bound to the workshop's
// draft with its placeholder and word count, the dictation's impediment, the bottom row (dictation, spoken
// language, source bar) and, while there is an answer, the result card. Texts come from the workshop; the window
// gives `pont` (its gestures) and `atelier`.
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Orvanel

Item {
    id: root
    property QtObject pont: null
    property QtObject atelier: null

    readonly property var vue: root.atelier ? root.atelier.valeursDeLaVue : ({})

    // The window calls this once the content is laid out.
    function focaliser() {
        editeur.forceActiveFocus()
    }

    implicitWidth: 560
    implicitHeight: 560
    Accessible.role: Accessible.Grouping
    Accessible.name: "Texte à résumer ou à traduire"

    V5Shape {
        anchors.fill: parent
        radius: 18
        continuous: true
        // Black at 0.9 over a black ground: opaque, so a compositor shows nothing of the windows beneath.
        fill: "black"
        stroke: Qt.rgba(1, 1, 1, 0.1)
        strokeWidth: 1
    }
    // The window's shape where no compositing manager shows its clear corners.
    V5FormeDeFenetre {
        anchors.fill: parent
        radius: 18
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        anchors.bottomMargin: 12
        spacing: 8

        RowLayout {
            id: enTete
            objectName: "enTete"
            Layout.fillWidth: true
            Layout.topMargin: 12
            spacing: 8

            DragHandler {
                objectName: "glisse"
                target: null
                dragThreshold: 2
                onActiveChanged: if (root.pont) active ? root.pont.deplacer() : root.pont.lacher()
                onCentroidChanged: if (active && root.pont) root.pont.deplacer()
            }
            V5Watermark {
                objectName: "marque"
                Layout.preferredWidth: 16
                Layout.preferredHeight: 16
                teinte: V5HudLooks.moyenne
            }
            Text {
                text: "Texte"
                font: V5ChouetteLooks.titre
                color: V5HudLooks.forte
            }
            Item {
                Layout.fillWidth: true
                Layout.minimumWidth: 8
                implicitHeight: 1
            }
            V5PetiteCommande {
                objectName: "fermer"
                symbole: "xmark"
                mot: "Fermer la fenêtre — le texte est gardé"
                teinte: V5HudLooks.moyenne
                avecFond: true
                onAction: if (root.pont) root.pont.fermer()
            }
        }

        Item {
            objectName: "saisie"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.minimumHeight: 72

            V5Shape {
                anchors.fill: parent
                radius: 10
                continuous: true
                fill: V5HudLooks.releveDoux
            }
            Text {
                id: placeholder
                objectName: "placeholder"
                visible: root.atelier !== null && root.atelier.brouillon === ""
                x: 4 + 5
                y: 4 + 8
                width: parent.width - 8 - 10
                text: root.vue.placeholder ?? ""
                textFormat: Text.PlainText
                font: V5ChouetteLooks.corps
                color: V5HudLooks.faible
                wrapMode: Text.WordWrap
            }
            // A chosen document's beginning, under its name, until a text is typed in its place.
            Text {
                objectName: "apercu"
                visible: placeholder.visible && text !== ""
                x: placeholder.x
                y: placeholder.y + placeholder.height + 10
                width: placeholder.width
                height: Math.max(0, parent.height - y - 8)
                text: root.vue.apercu ?? ""
                textFormat: Text.PlainText
                font: V5ChouetteLooks.corps
                color: V5HudLooks.moyenne
                wrapMode: Text.WordWrap
                elide: Text.ElideRight
                clip: true
            }
            ScrollView {
                anchors.fill: parent
                anchors.margins: 4
                TextArea {
                    id: editeur
                    objectName: "editeur"
                    leftPadding: 1
                    rightPadding: 1
                    topPadding: 3
                    background: null
                    wrapMode: TextEdit.Wrap
                    textFormat: TextEdit.PlainText
                    font: V5ChouetteLooks.corps
                    color: V5HudLooks.forte
                    selectionColor: V5HudLooks.releve
                    text: root.atelier ? root.atelier.brouillon : ""
                    onTextChanged: if (root.atelier && root.atelier.brouillon !== text) root.atelier.brouillon = text
                    Keys.onEscapePressed: if (root.pont) root.pont.fermer()
                }
            }
            Text {
                objectName: "compte"
                visible: text !== ""
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.margins: 8
                text: root.vue.compte ?? ""
                font: V5ChouetteLooks.petit
                color: V5HudLooks.faible
            }
        }

        Text {
            objectName: "empechement"
            Layout.fillWidth: true
            visible: text !== ""
            text: root.vue.empechement ?? ""
            textFormat: Text.PlainText
            font: V5ChouetteLooks.petit
            color: V5HudLooks.moyenne
            wrapMode: Text.WordWrap
        }

        RowLayout {
            objectName: "bas"
            Layout.fillWidth: true
            spacing: 8

            Item {
                objectName: "micro"
                implicitWidth: 26
                implicitHeight: 26
                Accessible.role: Accessible.Button
                Accessible.name: root.vue.accesMicro ?? ""
                Accessible.onPressAction: if (root.atelier) root.atelier.basculerLaDictee()
                Rectangle {
                    anchors.fill: parent
                    radius: 13
                    color: root.vue.fondMicro ?? V5HudLooks.releve
                }
                Text {
                    anchors.centerIn: parent
                    text: V5WidgetVolantLooks.symbole(root.vue.symboleMicro ?? "mic.fill")
                    font: V5WidgetVolantLooks.symboleMoyen
                    color: V5HudLooks.forte
                    Accessible.ignored: true
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: if (root.atelier) root.atelier.basculerLaDictee()
                }
                V5AideView {
                    anchors.fill: parent
                    texte: root.vue.aideMicro ?? ""
                }
            }
            Item {
                objectName: "menuDeLangueParlee"
                implicitWidth: Math.max(24, codeParle.implicitWidth)
                implicitHeight: 26
                Accessible.role: Accessible.ButtonMenu
                Accessible.name: root.vue.accesParle ?? ""
                Accessible.onPressAction: menuParle.open()
                Text {
                    id: codeParle
                    objectName: "codeParle"
                    anchors.centerIn: parent
                    text: root.vue.codeParle ?? ""
                    font: V5ChouetteLooks.verbe
                    color: V5HudLooks.faible
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: menuParle.open()
                }
                V5AideView {
                    anchors.fill: parent
                    texte: root.vue.aideParle ?? ""
                }
                Menu {
                    id: menuParle
                    objectName: "menuParle"
                    y: -height
                    Repeater {
                        model: root.vue.langues ?? []
                        delegate: MenuItem {
                            required property var modelData
                            text: modelData.titre
                            onTriggered: if (root.atelier) root.atelier.choisirLaLangueParleeBrute(modelData.brute)
                        }
                    }
                }
            }
            V5BarreDeLaMatiere {
                objectName: "barre"
                Layout.fillWidth: true
                valeurs: root.atelier ? root.atelier.valeursDeLaBarre : ({})
                onGeste: (geste) => { if (root.pont) root.pont.geste(geste) }
                onLangue: (brute) => { if (root.atelier) root.atelier.choisirLaLangueBrute(brute) }
            }
        }

        // Made afresh for each answer shown, so its layout never keeps the one of a hidden card.
        Loader {
            objectName: "carte"
            active: root.atelier !== null && root.atelier.aUneReponse
            visible: active
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredHeight: 220
            sourceComponent: V5ChouetteVue {
                valeurs: root.atelier ? root.atelier.valeursDeLaCarte : ({})
                onCopier: if (root.pont) root.pont.copier()
                onArreter: if (root.pont) root.pont.arreter()
                onEffacer: if (root.atelier) root.atelier.effacer()
            }
        }
    }
}
