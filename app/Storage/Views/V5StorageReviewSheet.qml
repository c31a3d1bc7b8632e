// The review sheet of one category: header, toolbar with the choice summary, the list (built lazily, group headers
// pinned) beside a 300-point inspector, and the footer's buttons. 940 × 620, modal; Escape closes it. Names come from
// the disk and are shown as plain text.
import QtQuick
import QtQuick.Templates as T
import Orvanel

T.Popup {
    id: root
    // Absent while no category is open: the content is then not made at all.
    property V5StorageReviewRows sheet: null
    property v5Tone tone: V5StorageLooks.pageTone
    readonly property bool isDark: root.V5Env.v5IsDark
    readonly property real hairline: V5Looks.hairline(Screen.devicePixelRatio)
    readonly property v5Tone amber: V5StorageLooks.amber

    modal: true
    focus: true
    closePolicy: T.Popup.CloseOnEscape
    width: 940
    height: 620
    x: root.parent ? (root.parent.width - root.width) / 2 : 0
    y: root.parent ? (root.parent.height - root.height) / 2 : 0
    // Centred on the page, but kept inside the window: at its least height the sheet is shortened to fit.
    margins: 12
    padding: 24
    onClosed: {
        if (root.sheet)
            root.sheet.requestClose()
    }

    T.Overlay.modal: V5SheetBackdrop {
        isDark: root.isDark
    }
    background: Rectangle {
        radius: 14
        color: root.V5Env.tokens.surface
        border.color: root.V5Env.tokens.stroke
        border.width: root.hairline
    }

    contentItem: Loader {
        active: root.sheet !== null
        sourceComponent: Component {
            Column {
                id: stack
                spacing: 12

                // Header.
                Column {
                    width: stack.width
                    spacing: 3
                    Text {
                        text: "Revue avant action"
                        font: V5StorageLooks.label
                        color: V5StorageLooks.toneLabel(root.isDark)
                    }
                    Text {
                        objectName: "sheetTitle"
                        width: parent.width
                        text: root.sheet.title
                        font: V5StorageLooks.explorerHeadline
                        color: root.V5Env.tokens.ink
                        elide: Text.ElideRight
                    }
                    Text {
                        objectName: "sheetHeaderLine"
                        width: parent.width
                        text: root.sheet.headerLine
                        font: V5StorageLooks.callout
                        color: root.V5Env.tokens.ink2
                        wrapMode: Text.Wrap
                    }
                    Text {
                        visible: root.sheet.criterion !== ""
                        width: parent.width
                        text: root.sheet.criterion
                        font: V5StorageLooks.plainLabel
                        color: root.V5Env.tokens.ink3
                        wrapMode: Text.Wrap
                    }
                    Text {
                        visible: root.sheet.groupsNote !== ""
                        width: parent.width
                        text: root.sheet.groupsNote
                        font: V5StorageLooks.plainLabel
                        color: root.V5Env.tokens.ink3
                        wrapMode: Text.Wrap
                    }
                }

                // Toolbar.
                Column {
                    visible: !root.sheet.isEmpty
                    width: stack.width
                    spacing: 4
                    Item {
                        width: parent.width
                        height: Math.max(selectAll.implicitHeight, summary.implicitHeight)
                        Row {
                            spacing: 8
                            V5Button {
                                id: selectAll
                                objectName: "selectAll"
                                role: "quiet"
                                accent: root.amber
                                text: "Tout sélectionner"
                                enabled: root.sheet.selectAllEnabled
                                onClicked: root.sheet.selectAll()
                            }
                            V5Button {
                                objectName: "selectNone"
                                role: "quiet"
                                accent: root.amber
                                text: "Ne rien sélectionner"
                                enabled: root.sheet.selectNoneEnabled
                                onClicked: root.sheet.selectNone()
                            }
                        }
                        Text {
                            id: summary
                            objectName: "choiceSummary"
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            text: root.sheet.choiceSummary
                            font: V5StorageLooks.plainLabel
                            color: root.sheet.hasChoice ? root.V5Env.tokens.ink : root.V5Env.tokens.ink3
                        }
                    }
                    Text {
                        objectName: "lockedNote"
                        visible: root.sheet.lockedText !== ""
                        width: parent.width
                        text: root.sheet.lockedText
                        font: V5StorageLooks.plainLabel
                        color: root.V5Env.tokens.ink3
                        wrapMode: Text.Wrap
                    }
                }

                // List and inspector, or the empty state.
                Item {
                    id: middle
                    width: stack.width
                    height: Math.max(0, root.availableHeight - y - footer.height - stack.spacing)

                    Rectangle {
                        objectName: "emptyCard"
                        visible: root.sheet.isEmpty
                        width: parent.width
                        height: emptyColumn.implicitHeight + 24
                        radius: 17
                        color: root.V5Env.tokens.surface
                        border.color: root.V5Env.tokens.stroke
                        border.width: root.hairline
                        Column {
                            id: emptyColumn
                            x: 12
                            y: 12
                            width: parent.width - 24
                            spacing: 4
                            V5CardLoading {
                                visible: root.sheet.isScanning
                                width: parent.width
                                what: root.sheet.loadingText
                                tint: V5StorageLooks.pageToneColor(root.isDark)
                                minHeight: 40
                            }
                            Text {
                                visible: !root.sheet.isScanning
                                text: root.sheet.emptyTitle
                                font: V5StorageLooks.bodyStrong
                                color: root.V5Env.tokens.ink
                            }
                            Text {
                                visible: !root.sheet.isScanning
                                width: parent.width
                                text: root.sheet.emptyMessage
                                font: V5StorageLooks.callout
                                color: root.V5Env.tokens.ink2
                                wrapMode: Text.Wrap
                            }
                        }
                    }

                    Rectangle {
                        id: listFrame
                        visible: !root.sheet.isEmpty
                        width: parent.width - inspector.width - 12
                        height: parent.height
                        radius: 12
                        color: root.V5Env.tokens.surface
                        border.color: root.V5Env.tokens.stroke
                        border.width: root.hairline
                        clip: true

                        ListView {
                            id: list
                            objectName: "reviewList"
                            anchors.fill: parent
                            anchors.margins: root.hairline
                            model: root.sheet
                            boundsBehavior: Flickable.StopAtBounds
                            section.property: "section"
                            section.labelPositioning: ViewSection.InlineLabels | ViewSection.CurrentLabelAtStart
                            section.delegate: Rectangle {
                                required property string section
                                objectName: "groupHeader"
                                width: list.width
                                height: section === "" ? 0 : groupLine.implicitHeight + 10
                                visible: section !== ""
                                color: Qt.alpha(root.V5Env.tokens.surface, 0.94)
                                id: header
                                Row {
                                    x: 12
                                    y: 5
                                    spacing: 8
                                    // The section carries the group's title and its line, a tab between them.
                                    Text {
                                        objectName: "groupTitle"
                                        text: header.section.split("\t")[0]
                                        font: V5StorageLooks.plainLabel
                                        color: root.V5Env.tokens.ink2
                                    }
                                    Text {
                                        id: groupLine
                                        text: header.section.split("\t")[1] ?? ""
                                        font: V5StorageLooks.plainLabel
                                        color: root.V5Env.tokens.ink2
                                    }
                                }
                            }
                            footer: Text {
                                objectName: "hiddenGroupsNote"
                                visible: root.sheet.hiddenGroupsNote !== ""
                                width: list.width
                                height: visible ? implicitHeight : 0
                                padding: 12
                                text: root.sheet.hiddenGroupsNote
                                font: V5StorageLooks.plainLabel
                                color: root.V5Env.tokens.ink3
                                wrapMode: Text.Wrap
                            }
                            delegate: V5CommeUnBouton {
                                id: row
                                required property string itemId
                                required property string name
                                required property string folder
                                required property string sizeText
                                required property string path
                                required property bool isKept
                                required property bool isLocked
                                required property bool isTicked
                                required property bool isInspected
                                required property string accessibleName
                                objectName: "row:" + row.name
                                width: list.width
                                height: 46
                                mot: row.accessibleName
                                onAction: root.sheet.inspect(row.itemId)

                                Rectangle {
                                    width: row.width
                                    height: row.height
                                    color: row.isInspected ? root.V5Env.tokens.raised : "transparent"

                                    TapHandler {
                                        onTapped: root.sheet.inspect(row.itemId)
                                    }
                                    Item {
                                        id: mark
                                        x: 12
                                        width: 18
                                        height: parent.height
                                        V5StatusIcon {
                                            visible: row.isKept
                                            anchors.centerIn: parent
                                            status: V5StorageLooks.okStatus
                                            box: 18
                                        }
                                        Rectangle {
                                            objectName: "checkbox"
                                            visible: !row.isKept && !row.isLocked
                                            anchors.centerIn: parent
                                            width: 16
                                            height: 16
                                            radius: 4
                                            color: row.isTicked ? V5StorageLooks.pageToneColor(root.isDark) : "transparent"
                                            border.color: row.isTicked ? color : root.V5Env.tokens.strokeStrong
                                            border.width: 1
                                            Text {
                                                anchors.centerIn: parent
                                                visible: row.isTicked
                                                text: "✓"
                                                font: V5StorageLooks.plainLabel
                                                color: root.V5Env.tokens.surface
                                            }
                                            TapHandler {
                                                onTapped: root.sheet.setTicked(row.itemId, !row.isTicked)
                                            }
                                        }
                                        V5IconView {
                                            objectName: "lock"
                                            visible: !row.isKept && row.isLocked
                                            anchors.centerIn: parent
                                            icon: V5StorageLooks.lockIcon
                                            box: 18
                                            glyph: 12
                                            tint: root.V5Env.tokens.ink3
                                            V5AideView {
                                                anchors.fill: parent
                                                texte: root.sheet.lockTooltip
                                            }
                                        }
                                    }
                                    V5FileThumbnail {
                                        id: thumb
                                        x: mark.x + mark.width + 12
                                        anchors.verticalCenter: parent.verticalCenter
                                        path: row.path
                                        side: 34
                                    }
                                    Column {
                                        x: thumb.x + thumb.width + 12
                                        anchors.verticalCenter: parent.verticalCenter
                                        width: Math.max(0, trailing.x - 8 - x)
                                        spacing: 1
                                        Text {
                                            width: parent.width
                                            text: row.name
                                            textFormat: Text.PlainText
                                            elide: Text.ElideMiddle
                                            maximumLineCount: 1
                                            font: V5StorageLooks.bodyStrong
                                            color: root.V5Env.tokens.ink
                                            Accessible.ignored: true
                                        }
                                        Text {
                                            width: parent.width
                                            text: row.folder
                                            textFormat: Text.PlainText
                                            elide: Text.ElideMiddle
                                            maximumLineCount: 1
                                            font: V5StorageLooks.plainLabel
                                            color: root.V5Env.tokens.ink3
                                            Accessible.ignored: true
                                        }
                                    }
                                    Row {
                                        id: trailing
                                        x: parent.width - 12 - width
                                        anchors.verticalCenter: parent.verticalCenter
                                        spacing: 12
                                        Text {
                                            visible: row.isKept
                                            anchors.verticalCenter: parent.verticalCenter
                                            text: root.sheet.keptLabel
                                            font: V5StorageLooks.plainLabel
                                            color: V5StorageLooks.keptGreen(root.isDark)
                                            Accessible.ignored: true
                                        }
                                        Text {
                                            anchors.verticalCenter: parent.verticalCenter
                                            text: row.sizeText
                                            font: V5StorageLooks.rowSize
                                            color: root.V5Env.tokens.ink2
                                            Accessible.ignored: true
                                        }
                                    }
                                }
                            }
                        }
                    }

                    // Inspector.
                    Rectangle {
                        id: inspector
                        objectName: "inspector"
                        visible: !root.sheet.isEmpty
                        x: parent.width - width
                        width: 300
                        height: parent.height
                        radius: 12
                        color: root.V5Env.tokens.surface
                        border.color: root.V5Env.tokens.stroke
                        border.width: root.hairline

                        V5EmptyState {
                            visible: !root.sheet.hasInspected
                            anchors.fill: parent
                            icon: V5StorageLooks.okIcon
                            title: "Aucun élément choisi"
                            message: "Cliquez une ligne pour la voir ici, sans quitter Orvanel."
                        }
                        Column {
                            visible: root.sheet.hasInspected
                            x: 12
                            y: 12
                            width: parent.width - 24
                            height: parent.height - 24
                            spacing: 8

                            V5FilePreview {
                                objectName: "preview"
                                width: parent.width
                                path: root.sheet.inspectedPath
                                isDirectory: root.sheet.inspectedIsDirectory
                                side: 320
                            }
                            Text {
                                objectName: "inspectedName"
                                width: parent.width
                                text: root.sheet.inspectedName
                                textFormat: Text.PlainText
                                wrapMode: Text.WrapAnywhere
                                maximumLineCount: 2
                                elide: Text.ElideRight
                                font: V5StorageLooks.bodyStrong
                                color: root.V5Env.tokens.ink
                            }
                            Repeater {
                                model: root.sheet.inspectedFacts
                                delegate: Row {
                                    required property var modelData
                                    spacing: 8
                                    Text {
                                        width: 92
                                        text: modelData.label
                                        font: V5StorageLooks.plainLabel
                                        color: root.V5Env.tokens.ink3
                                    }
                                    Text {
                                        width: inspector.width - 24 - 100
                                        text: modelData.value
                                        textFormat: Text.PlainText
                                        elide: Text.ElideMiddle
                                        maximumLineCount: 2
                                        font: V5StorageLooks.callout
                                        color: root.V5Env.tokens.ink2
                                    }
                                }
                            }
                            V5Button {
                                objectName: "revealButton"
                                visible: WindowReveal.offered
                                role: "quiet"
                                accent: root.amber
                                text: "Révéler dans le gestionnaire de fichiers"
                                onClicked: root.sheet.revealInspected()
                            }
                        }
                    }
                }

                // Footer.
                Item {
                    id: footer
                    width: stack.width
                    height: Math.max(closeButton.implicitHeight, trashButton.implicitHeight)
                    V5Button {
                        objectName: "askButton"
                        visible: root.sheet.offersAsk
                        role: "quiet"
                        accent: root.amber
                        text: "Demander à Orvanel"
                        onClicked: root.sheet.requestAsk()
                    }
                    Row {
                        anchors.right: parent.right
                        spacing: 8
                        V5Button {
                            id: closeButton
                            objectName: "closeButton"
                            role: "secondary"
                            accent: root.amber
                            text: "Fermer"
                            onClicked: root.sheet.requestClose()
                        }
                        V5Button {
                            id: trashButton
                            objectName: "trashButton"
                            role: root.sheet.isDestructive ? "destructive" : "primary"
                            accent: root.amber
                            text: root.sheet.trashLabel
                            enabled: root.sheet.trashEnabled
                            onClicked: root.sheet.requestTrash()
                        }
                    }
                }
            }
        }
    }
}
