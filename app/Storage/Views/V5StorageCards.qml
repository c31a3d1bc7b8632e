// The storage page's card area: what can be freed without risk at full width; below it the decisions beside a
// 400-point column holding the duplicates over the Trash. The cards only show and explain: their buttons open a
// category sheet, ask for the empty-Trash confirmation or start a measurement, all through the page object.
import QtQuick
import Orvanel

Column {
    id: root
    required property V5StorageContent page
    readonly property var cards: root.page.cards
    readonly property bool isDark: root.V5Env.v5IsDark
    // Below the width where rows of cards stack elsewhere, the 400-point column goes under the decisions: beside
    // them it would leave the decision rows too narrow to read.
    readonly property bool stacks: root.width < 820

    spacing: 16

    component CardLabel: Text {
        font: V5StorageLooks.label
        color: V5StorageLooks.toneLabel(V5Env.v5IsDark)
    }
    component CardHeadline: Text {
        font: V5StorageLooks.explorerHeadline
        color: V5Env.tokens.ink
        wrapMode: Text.Wrap
    }
    component Explanation: Text {
        font: V5StorageLooks.callout
        color: V5Env.tokens.ink2
        wrapMode: Text.Wrap
    }
    component EmptyLine: Text {
        font: V5StorageLooks.callout
        color: V5Env.tokens.ink3
        wrapMode: Text.Wrap
    }

    component CategoryRow: Item {
        id: row
        required property var modelData
        required property V5StorageContent page
        objectName: "row:" + row.modelData.id
        height: Math.max(texts.implicitHeight, size.implicitHeight + 1, button.implicitHeight) + 10

        V5SafetyDot {
            id: dot
            y: 5 + 5
            safety: row.modelData.safety
        }
        Column {
            id: texts
            x: dot.width + 12
            y: 5
            width: Math.max(0, size.x - 8 - x)
            spacing: 1
            Text {
                width: parent.width
                text: row.modelData.title
                font: V5StorageLooks.bodyStrong
                color: row.V5Env.tokens.ink
                wrapMode: Text.Wrap
            }
            Text {
                visible: row.modelData.criterion !== ""
                width: parent.width
                text: row.modelData.criterion
                font: V5StorageLooks.plainLabel
                color: row.V5Env.tokens.ink2
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
            Text {
                visible: row.modelData.detail !== ""
                width: parent.width
                text: row.modelData.detail
                font: V5StorageLooks.plainLabel
                color: row.V5Env.tokens.ink3
                wrapMode: Text.Wrap
            }
        }
        Text {
            id: size
            objectName: "size"
            x: button.x - 12 - width
            y: 5 + (row.modelData.sizeIsMeasured ? 1 : 0)
            text: row.modelData.sizeText
            font: row.modelData.sizeIsMeasured ? V5StorageLooks.rowSize : V5StorageLooks.plainLabel
            color: row.modelData.sizeIsMeasured ? row.V5Env.tokens.ink : row.V5Env.tokens.ink3
        }
        V5Button {
            id: button
            objectName: "rowButton"
            x: row.width - width
            y: 5
            role: "quiet"
            accent: V5StorageLooks.amber
            text: row.modelData.buttonTitle
            enabled: row.modelData.buttonEnabled
            Accessible.name: row.modelData.buttonAccessibleName
            onClicked: row.page.pressRow(row.modelData.kind, row.modelData.measures)
        }
    }

    // What can be freed without risk.
    V5Card {
        objectName: "recoverableCard"
        width: root.width
        height: recoverable.implicitHeight + 32
        radius: 17
        isElevated: true

        Column {
            id: recoverable
            x: 16
            y: 16
            width: parent.width - 32
            spacing: 12

            Item {
                width: recoverable.width
                height: Math.max(recoverableTitles.implicitHeight, recoverableReadout.implicitHeight)
                Column {
                    id: recoverableTitles
                    width: Math.max(0, recoverableReadout.x - 16)
                    spacing: 3
                    CardLabel { text: "Sûr et réversible" }
                    CardHeadline {
                        width: parent.width
                        text: "Récupérer sans risque"
                    }
                    Explanation {
                        width: Math.min(parent.width, 520)
                        text: root.cards.recoverable.explanation
                    }
                }
                Column {
                    id: recoverableReadout
                    objectName: "recoverableReadout"
                    x: parent.width - width
                    spacing: 2
                    Accessible.role: Accessible.StaticText
                    Accessible.name: root.cards.recoverable.readout.accessibleName
                    Row {
                        spacing: 4
                        Text {
                            id: recoverableFigure
                            text: root.cards.recoverable.readout.value
                            font: V5StorageLooks.bigFigure
                            color: root.V5Env.tokens.ink
                        }
                        Text {
                            anchors.baseline: recoverableFigure.baseline
                            text: root.cards.recoverable.readout.unit
                            font: V5StorageLooks.unit
                            color: root.V5Env.tokens.ink2
                        }
                    }
                    Text {
                        text: root.cards.recoverable.readout.label
                        font: V5StorageLooks.label
                        color: V5StorageLooks.labelOnMatter(root.isDark)
                    }
                }
            }
            EmptyLine {
                visible: root.cards.recoverable.rows.length === 0
                width: recoverable.width
                text: root.cards.recoverable.emptyLine
            }
            Repeater {
                model: root.cards.recoverable.rows
                delegate: CategoryRow {
                    width: recoverable.width
                    page: root.page
                }
            }
        }
    }

    Item {
        width: root.width
        height: root.stacks ? decisionsCard.height + 16 + side.height : Math.max(decisionsCard.height, side.height)

        // The decisions.
        V5Card {
            id: decisionsCard
            objectName: "decisionsCard"
            width: root.stacks ? parent.width : Math.max(0, parent.width - side.width - 16)
            height: Math.max(decisions.implicitHeight + 32, root.stacks ? 0 : side.height)
            radius: 17
            isElevated: true

            Column {
                id: decisions
                x: 16
                y: 16
                width: parent.width - 32
                spacing: 12

                Column {
                    width: decisions.width
                    spacing: 3
                    CardLabel { text: "À examiner" }
                    CardHeadline {
                        width: parent.width
                        text: root.cards.decisions.headline
                    }
                    Explanation {
                        width: parent.width
                        text: root.cards.decisions.explanation
                    }
                }
                EmptyLine {
                    visible: root.cards.decisions.rows.length === 0
                    width: decisions.width
                    text: root.cards.decisions.emptyLine
                }
                Repeater {
                    model: root.cards.decisions.rows
                    delegate: CategoryRow {
                        width: decisions.width
                        page: root.page
                    }
                }
            }
        }

        Column {
            id: side
            x: root.stacks ? 0 : parent.width - width
            y: root.stacks ? decisionsCard.height + 16 : 0
            width: root.stacks ? parent.width : 400
            spacing: 16

            // The duplicates.
            V5Card {
                objectName: "duplicatesCard"
                width: side.width
                height: duplicates.implicitHeight + 28
                radius: 17
                isElevated: true

                Column {
                    id: duplicates
                    x: 14
                    y: 14
                    width: parent.width - 28
                    spacing: 8

                    CardLabel { text: "Doublons" }
                    CardHeadline {
                        width: duplicates.width
                        text: root.cards.duplicates.isScanning ? "Recherche en cours"
                                                               : root.cards.duplicates.headline
                    }
                    V5CardLoading {
                        visible: root.cards.duplicates.isScanning
                        width: duplicates.width
                        what: "Comparaison des fichiers du dossier personnel"
                        tint: V5StorageLooks.pageToneColor(root.isDark)
                        minHeight: 30
                    }
                    Explanation {
                        width: duplicates.width
                        text: root.cards.duplicates.isScanning
                              ? "Orvanel compare d’abord les tailles, puis l’empreinte des fichiers de même poids. Le relevé peut durer plusieurs minutes."
                              : root.cards.duplicates.detail
                    }
                    Item {
                        visible: !root.cards.duplicates.isScanning
                        width: 1
                        height: 2 + duplicatesButton.implicitHeight
                        V5Button {
                            id: duplicatesButton
                            objectName: "duplicatesButton"
                            y: 2
                            role: "secondary"
                            accent: V5StorageLooks.amber
                            text: root.cards.duplicates.buttonTitle
                            onClicked: root.page.pressDuplicates()
                        }
                    }
                }
            }

            // The Trash.
            V5Card {
                objectName: "trashCard"
                width: side.width
                height: trash.implicitHeight + 28
                radius: 17
                isElevated: true

                Column {
                    id: trash
                    x: 14
                    y: 14
                    width: parent.width - 28
                    spacing: 8

                    CardLabel { text: "Corbeille" }
                    CardHeadline {
                        width: trash.width
                        text: root.cards.trash.headline
                    }
                    Explanation {
                        width: trash.width
                        text: root.cards.trash.detail
                    }
                    Row {
                        topPadding: 2
                        spacing: 8
                        V5Button {
                            objectName: "reviewTrashButton"
                            role: "secondary"
                            accent: V5StorageLooks.amber
                            text: "Passer en revue"
                            enabled: root.cards.trash.buttonsEnabled
                            Accessible.name: "Passer en revue : Corbeille"
                            onClicked: root.page.openCategory("trash")
                        }
                        V5Button {
                            objectName: "emptyTrashButton"
                            role: "destructive"
                            accent: V5StorageLooks.amber
                            text: "Vider la Corbeille…"
                            enabled: root.cards.trash.buttonsEnabled
                            onClicked: root.page.openTrashConfirmation()
                        }
                    }
                }
            }
        }
    }
}
