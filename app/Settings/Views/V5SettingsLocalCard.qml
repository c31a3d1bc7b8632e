// What stays on this computer: the program's own open connections with the ledger's sentence, how long the
// history is kept, the permissions' summary row, then the assistant engine's block.
import QtQuick
import Orvanel

Item {
    id: root
    required property V5SettingsContent pageState
    readonly property v5Tone proofTone: V5SettingsLooks.proofTone

    implicitHeight: Math.max(root.minimumHeight, column.implicitHeight + 48)
    // Beside the alerts card the card is as tall as the row: the engine block then sits at its foot.
    property real minimumHeight: 0

    V5Card {
        anchors.fill: parent
        radius: 22
        isElevated: true
    }
    Column {
        id: column
        x: 24
        y: 24
        width: Math.max(0, root.width - 48)

        V5SettingsCardHeader {
            id: header
            width: parent.width
            icon: V5SettingsLooks.localIcon
            kicker: "SUR CET ORDINATEUR"
            title: "L’IA ne sort jamais d’ici"
        }
        Item {
            id: proofRow
            objectName: "proofRow"
            width: parent.width
            height: Math.max(figure.implicitHeight, proofTexts.implicitHeight) + 25

            Text {
                id: figure
                objectName: "proofValue"
                y: 25 + (parent.height - 25 - height) / 2
                text: root.pageState.proofValue
                textFormat: Text.PlainText
                wrapMode: Text.NoWrap
                font: V5SettingsLooks.figureFont
                color: root.V5Env.v5IsDark ? root.proofTone.dark : root.proofTone.light
            }
            Column {
                id: proofTexts
                x: figure.width + 13
                y: 25 + (parent.height - 25 - height) / 2
                width: Math.max(0, parent.width - x)
                spacing: 3

                Text {
                    width: parent.width
                    text: root.pageState.proofLabel
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: V5SettingsLooks.bodyStrongFont
                    color: root.V5Env.tokens.ink
                }
                Text {
                    objectName: "ledgerSentence"
                    width: parent.width
                    text: root.pageState.ledgerSentence
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: V5SettingsLooks.plainLabelFont
                    color: root.V5Env.tokens.ink2
                }
                Text {
                    width: parent.width
                    text: "Les relevés et les conversations, eux, ne sortent jamais."
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: V5SettingsLooks.plainLabelFont
                    color: root.V5Env.tokens.ink2
                }
            }
        }
        Item { width: 1; height: 12 }
        Item {
            id: retentionRow
            width: parent.width
            height: retention.height + 12

            V5Panel {
                id: retention
                // Too narrow beside the picker, the sentence would break inside its words: the picker goes below.
                readonly property bool stacked: width - 28 - picker.width - 12 < 160
                width: parent.width
                height: stacked ? retentionTexts.implicitHeight + 8 + picker.implicitHeight + 22
                                : Math.max(retentionTexts.implicitHeight, picker.implicitHeight) + 22
                radius: 12

                Column {
                    id: retentionTexts
                    objectName: "retentionTexts"
                    x: 14
                    y: retention.stacked ? 11 : (retention.height - height) / 2
                    width: Math.max(0, retention.stacked ? retention.width - 28 : retention.width - 28 - picker.width - 12)
                    spacing: 2
                    Text {
                        width: parent.width
                        text: "Historique local"
                        textFormat: Text.PlainText
                        font: V5SettingsLooks.bodyStrongFont
                        color: root.V5Env.tokens.ink
                    }
                    Text {
                        width: parent.width
                        text: "Les mesures plus anciennes sont effacées de cet ordinateur"
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: V5SettingsLooks.plainLabelFont
                        color: root.V5Env.tokens.ink2
                    }
                }
                V5MenuPicker {
                    id: picker
                    objectName: "retentionPicker"
                    x: retention.stacked ? 14 : retention.width - 14 - width
                    y: retention.stacked ? retentionTexts.y + retentionTexts.implicitHeight + 8
                                         : (retention.height - height) / 2
                    width: implicitWidth
                    model: root.pageState.retentionOptions
                    currentIndex: root.pageState.retentionSelection
                    Accessible.name: "Durée de conservation"
                    onChosen: (index) => root.pageState.setRetention(index)
                }
            }
        }
        V5SettingsPermissionsBlock {
            id: summary
            objectName: "permissionsSummary"
            width: parent.width
            height: implicitHeight
            pageState: root.pageState
        }
        Item {
            width: 1
            height: Math.max(12, root.minimumHeight - 48 - header.height - proofRow.height - 12 - retentionRow.height
                                 - summary.height - engine.height)
        }
        V5SettingsEngineBlock {
            id: engine
            objectName: "engineBlock"
            width: parent.width
            pageState: root.pageState
        }
    }
}
