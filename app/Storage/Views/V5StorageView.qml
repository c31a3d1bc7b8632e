// The second-generation storage page: a page object of its own for as long as this view is shown, over the store's
// one engine. Three layouts: the first scan, the scene (signature panel with the verdict, three readouts and the disk
// rule; the blind-spot note; the question row; the cards) and the explorer (its header above the explorer's slot).
import QtQuick
import Orvanel

Item {
    id: root
    required property StorageScanEngine storage
    required property AgentConnection connection
    required property V5ShellState shell
    readonly property V5StorageContent page: content
    // Read by the shell: while one of the page's sheets is open, Escape is the sheet's.
    readonly property bool isSheetOpen: root.page.isSheetOpen
    // The explorer in the slot below the header.
    property Component explorer: Component {
        V5StorageCompleteView {
            storage: root.storage
            page: root.page
            gap: root.page.gap
        }
    }

    V5PageContext.text: root.page.hasPageContext ? root.page.pageContext : undefined
    Component.onCompleted: root.page.appear()
    Component.onDestruction: root.page.disappear()

    V5StorageContent {
        id: content
        engine: root.storage
        connection: root.connection
        shell: root.shell
    }

    Loader {
        objectName: "layout"
        anchors.fill: parent
        // While the toast shows, the page ends above it: a card under it would be out of reach, even unscrolled.
        anchors.bottomMargin: undoToast.shown ? undoToast.height + 16 + 8 : 0
        sourceComponent: root.page.layout === "firstScan" ? firstScanLayout
                       : root.page.layout === "explorer" ? explorerLayout : sceneLayout
    }

    Component {
        id: firstScanLayout

        Item {
            objectName: "firstScan"
            V5EmptyState {
                x: root.page.inset
                y: 12
                width: Math.max(0, parent.width - 2 * root.page.inset)
                height: Math.max(0, parent.height - 12)
                icon: V5StorageLooks.firstScanIcon
                title: root.page.headline
                message: root.page.firstScanMessage
                actionLabel: root.page.firstScanAction
                hasAction: true
                onActionRequested: root.page.rescan()
            }
        }
    }

    component RescanButton: V5Button {
        id: rescan
        required property V5StorageContent page
        objectName: "rescanButton"
        role: "secondary"
        accent: rescan.page.buttonAccent
        text: rescan.page.rescanTitle
        enabled: rescan.page.rescanEnabled
        onClicked: rescan.page.rescan()
    }

    component Readout: Column {
        id: readout
        required property v5StorageReadout value
        property bool big: false
        // On the signature panel's picture the second ink fades into the olive: the matter's own ink instead.
        property bool onMatter: false
        readonly property color secondInk: readout.onMatter ? V5StorageLooks.labelOnMatter(readout.V5Env.v5IsDark)
                                                            : readout.V5Env.tokens.ink2
        spacing: 2
        Accessible.role: Accessible.StaticText
        Accessible.name: readout.value.accessibleName

        Row {
            spacing: 4
            Text {
                id: figure
                text: readout.value.value
                font: readout.big ? V5StorageLooks.bigFigure : V5StorageLooks.figure
                color: readout.value.isMeasured ? readout.V5Env.tokens.ink : readout.secondInk
                Accessible.ignored: true
            }
            Text {
                visible: readout.value.isMeasured
                anchors.baseline: figure.baseline
                text: readout.value.unit
                font: V5StorageLooks.unit
                color: readout.secondInk
                Accessible.ignored: true
            }
        }
        Text {
            text: readout.value.label
            font: V5StorageLooks.label
            color: V5StorageLooks.labelOnMatter(readout.V5Env.v5IsDark)
            Accessible.ignored: true
        }
    }

    component Badge: V5StatusBadge {
        id: badge
        required property V5StorageContent page
        status: badge.page.badgeStatus
        text: badge.page.badgeText
        visible: badge.page.hasBadge
    }

    Component {
        id: sceneLayout

        Flickable {
            id: scroll
            objectName: "scene"
            contentWidth: width
            contentHeight: scene.height + 12 + root.page.bottomRoom
            clip: true
            boundsBehavior: Flickable.StopAtBounds

            Column {
                id: scene
                x: root.page.inset
                y: 12
                width: Math.max(0, scroll.width - 2 * root.page.inset)
                spacing: root.page.gap

                // The signature panel on its chromatic surface.
                V5SceneCard {
                    id: signature
                    objectName: "signature"
                    width: scene.width
                    height: signatureColumn.implicitHeight + 44
                    radius: 26
                    hasTone: true
                    tone: root.page.pageTone
                    porteMatiere: true

                    V5ChromaticSurface {
                        width: signature.width
                        height: signature.height
                        surface: V5StorageLooks.signatureSurface
                        hasFallbackTint: true
                        fallbackTint: V5StorageLooks.pageToneColor(signature.V5Env.v5IsDark)
                        radius: 26
                        scrim: 1
                    }
                    Column {
                        id: signatureColumn
                        x: 22
                        y: 22
                        width: signature.width - 44
                        spacing: 0

                        Item {
                            id: signatureTop
                            // Narrow, the readouts go under the verdict: beside it they would leave the headline
                            // a column too thin to read.
                            readonly property bool stacks: signatureColumn.width < 760
                            width: signatureColumn.width
                            height: stacks ? verdict.implicitHeight + 16 + actions.implicitHeight
                                           : Math.max(verdict.implicitHeight, actions.implicitHeight)

                            Column {
                                id: verdict
                                width: signatureTop.stacks ? parent.width : Math.max(0, parent.width - actions.width - 16)
                                spacing: 4

                                Row {
                                    spacing: 8
                                    Text {
                                        anchors.verticalCenter: parent.verticalCenter
                                        text: root.page.kicker
                                        font: V5StorageLooks.label
                                        color: V5StorageLooks.labelOnMatter(signature.V5Env.v5IsDark)
                                    }
                                    Badge {
                                        objectName: "stateBadge"
                                        page: root.page
                                        anchors.verticalCenter: parent.verticalCenter
                                    }
                                }
                                Text {
                                    objectName: "headline"
                                    width: verdict.width
                                    text: root.page.headline
                                    font: V5StorageLooks.signatureHeadline
                                    color: signature.V5Env.tokens.ink
                                    wrapMode: Text.Wrap
                                }
                                Text {
                                    objectName: "summary"
                                    visible: root.page.summary !== ""
                                    width: verdict.width
                                    text: root.page.summary
                                    font: V5StorageLooks.body
                                    // The second ink reads at about 2:1 on the light olive picture.
                                    color: signature.V5Env.tokens.ink
                                    wrapMode: Text.Wrap
                                }
                            }
                            Column {
                                id: actions
                                x: signatureTop.stacks ? 0 : parent.width - width
                                y: signatureTop.stacks ? verdict.implicitHeight + 16 : 0
                                spacing: 12

                                RescanButton {
                                    x: signatureTop.stacks ? 0 : parent.width - width
                                    page: root.page
                                }
                                Row {
                                    spacing: 24
                                    Readout {
                                        objectName: "freeReadout"
                                        onMatter: true
                                        anchors.bottom: parent.bottom
                                        value: root.page.freeReadout
                                        big: true
                                    }
                                    Readout {
                                        objectName: "recoverableReadout"
                                        onMatter: true
                                        anchors.bottom: parent.bottom
                                        value: root.page.recoverableReadout
                                    }
                                    Readout {
                                        objectName: "namedReadout"
                                        onMatter: true
                                        anchors.bottom: parent.bottom
                                        value: root.page.namedReadout
                                    }
                                }
                            }
                        }
                        Item {
                            width: 1
                            height: 16
                        }
                        V5Panel {
                            width: signatureColumn.width
                            height: rule.implicitHeight + 28
                            radius: 12

                            V5StorageRule {
                                id: rule
                                objectName: "rule"
                                x: 14
                                y: 14
                                width: signatureColumn.width - 28
                                total: root.page.total
                                used: root.page.used
                                free: root.page.free
                                bands: root.page.bands
                                recoverable: root.page.recoverable
                                recoverableIsPartial: root.page.recoverableIsPartial
                                progress: root.page.familiesProgress
                                focused: root.page.focusedFamily
                                onFocusedChanged: root.page.focusedFamily = rule.focused
                            }
                        }
                    }
                }

                // What could not be read.
                V5Card {
                    objectName: "blindSpotNote"
                    visible: root.page.hasBlindSpot
                    width: scene.width
                    height: blindSpotRow.implicitHeight + 28
                    radius: 17
                    isElevated: true

                    Item {
                        id: blindSpotRow
                        x: 14
                        y: 14
                        width: scene.width - 28
                        implicitHeight: Math.max(blindSpotIcon.height, blindSpotTexts.implicitHeight,
                                                 blindSpotButton.implicitHeight)

                        V5StatusIcon {
                            id: blindSpotIcon
                            status: V5StorageLooks.partialStatus
                            box: 22
                        }
                        Column {
                            id: blindSpotTexts
                            x: blindSpotIcon.width + 12
                            width: Math.max(0, blindSpotButton.x - 12 - x)
                            spacing: 3
                            Text {
                                objectName: "blindSpotTitle"
                                width: parent.width
                                text: root.page.blindSpotTitle
                                font: V5StorageLooks.bodyStrong
                                color: blindSpotRow.V5Env.tokens.ink
                                wrapMode: Text.Wrap
                            }
                            Text {
                                objectName: "blindSpotText"
                                width: parent.width
                                text: root.page.blindSpotText
                                font: V5StorageLooks.callout
                                color: blindSpotRow.V5Env.tokens.ink2
                                wrapMode: Text.Wrap
                            }
                        }
                        V5Button {
                            id: blindSpotButton
                            objectName: "fullDiskAccessButton"
                            visible: root.page.canOpenFullDiskAccess
                            x: blindSpotRow.width - width
                            role: "secondary"
                            accent: root.page.buttonAccent
                            text: root.page.fullDiskAccessButton
                            onClicked: root.page.openFullDiskAccessSettings()
                        }
                    }
                }

                V5AskRow {
                    objectName: "askRow"
                    width: scene.width
                    question: root.page.question
                    accent: root.page.pageTone
                    onAskRequested: root.page.ask()
                }

                V5StorageCards {
                    objectName: "cards"
                    width: scene.width
                    page: root.page
                }
            }
        }
    }

    Component {
        id: explorerLayout

        Column {
            objectName: "explorerLayout"
            spacing: 12

            Item {
                width: 1
                height: 12
            }
            Item {
                objectName: "explorerHeader"
                x: root.page.inset + 4
                width: root.width - 2 * root.page.inset - 8
                height: Math.max(explorerHeadline.implicitHeight, explorerRescan.implicitHeight)

                Row {
                    spacing: 12
                    width: Math.max(0, parent.width - explorerRescan.width - 12)
                    Text {
                        id: explorerHeadline
                        objectName: "explorerHeadline"
                        width: Math.min(implicitWidth, parent.width - (explorerBadge.visible ? explorerBadge.width + 12 : 0))
                        text: root.page.headline
                        font: V5StorageLooks.explorerHeadline
                        color: root.V5Env.tokens.ink
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                    Badge {
                        id: explorerBadge
                        page: root.page
                        anchors.baseline: explorerHeadline.baseline
                    }
                }
                RescanButton {
                    id: explorerRescan
                    page: root.page
                    anchors.right: parent.right
                }
            }
            // The explorer's slot.
            Loader {
                objectName: "explorerSlot"
                x: root.page.inset
                width: root.width - 2 * root.page.inset
                height: Math.max(0, root.height - y - 12)
                active: root.explorer !== null
                sourceComponent: root.explorer
            }
        }
    }

    // The category sheet, over the rows made for each opened category.
    V5StorageReviewSheet {
        objectName: "reviewSheet"
        parent: root
        sheet: root.page.reviewSheet
        visible: root.page.reviewSheet !== null
    }

    component Confirmation: V5ConfirmationSheet {
        id: confirmation
        required property var texts
        visible: confirmation.texts.title !== undefined
        title: confirmation.texts.title ?? ""
        subject: confirmation.texts.subject ?? ""
        consequence: confirmation.texts.consequence ?? ""
        confirmLabel: confirmation.texts.confirmLabel ?? ""
        isDestructive: confirmation.texts.isDestructive ?? false
    }
    Confirmation {
        objectName: "trashConfirmation"
        parent: root
        texts: root.page.trashConfirmation
        onConfirmRequested: root.page.confirmTrash()
        onCancelRequested: root.page.cancelTrash()
        onClosed: root.page.cancelTrash()
    }
    Confirmation {
        objectName: "reviewConfirmation"
        parent: root
        texts: root.page.reviewConfirmation
        onConfirmRequested: root.page.confirmReview()
        onCancelRequested: root.page.cancelReview()
        onClosed: root.page.cancelReview()
    }
    Confirmation {
        objectName: "browseConfirmation"
        parent: root
        texts: root.page.browseConfirmation
        onConfirmRequested: root.page.confirmBrowse()
        onCancelRequested: root.page.cancelBrowse()
        onClosed: root.page.cancelBrowse()
    }

    V5StorageUndoToast {
        id: undoToast
        objectName: "undoToast"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: root.page.inset
        anchors.rightMargin: root.page.inset
        shown: root.page.isToastShown
        headline: root.page.toastHeadline
        detail: root.page.toastDetail
        offersUndo: root.page.offersUndo
        undoLabel: root.page.undoLabel
        onUndoRequested: root.page.undo()
        onCloseRequested: root.page.closeToast()
    }
}
