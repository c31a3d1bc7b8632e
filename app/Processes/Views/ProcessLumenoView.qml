// The first-generation process page: the persona ground, then the measured column of the header, the hero row
// (families card and scan card), the voice card and the list card with its inspector from 1010 points; over the
// window the scan scene, the scan results and the close report, each on its own dimmed ground; and the three
// confirmations.
// Every text and flag comes from the host's page map; a gesture goes to the host.
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QtQuick.Templates as T
import Orvanel

Item {
    id: root
    objectName: "ProcessLumenoView"
    required property ProcessLumenoHost host
    property bool isDark: false
    readonly property var page: root.host.page
    readonly property lumenoPalette palette: Lumeno.palette(root.isDark)
    // An overlay or a confirmation is up: the window leaves Escape to it.
    readonly property bool isSheetOpen: root.page.overlays.length > 0 || root.page.quitConfirmation.shown
                                        || root.page.bulkConfirmation.shown || root.page.forceConfirmation.shown

    Component.onCompleted: root.host.appear()
    onWidthChanged: if (root.width > 0) root.host.setPageWidth(root.width)

    LumenoBackground {
        anchors.fill: parent
        isDark: root.isDark
    }

    // The cards stacked by anchors, not a ColumnLayout: a layout moves them at the next polish, inside the frame that
    // shows the voice's sentence gaining a line, and the moved items then ask for a second frame.
    Item {
        id: column
        anchors.fill: parent
        anchors.leftMargin: 20
        anchors.rightMargin: 20
        anchors.topMargin: 14
        anchors.bottomMargin: 14

        // ---- header
        RowLayout {
            id: header
            objectName: "header"
            width: column.width
            height: header.implicitHeight
            spacing: 13
            Text {
                text: "Processus"
                font: Lumeno.bricolage(Font.Bold, 24)
                color: root.palette.ink
            }
            LumenoStamp {
                objectName: "stamp"
                visible: root.page.wide
                secondsAgo: root.page.stampSeconds
                isDark: root.isDark
            }
            Item { Layout.fillWidth: true; Layout.minimumWidth: 8 }
            LumenoChipStyle {
                id: refreeze
                objectName: "refreeze"
                isDark: root.isDark
                // The symbol, with its label from 1010 points.
                text: root.page.refreezeLabel
                contentItem: Row {
                    spacing: 5
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: ProcessLumenoListLooks.symbol("arrow.clockwise")
                        font.family: ProcessLumenoListLooks.symbolFamily
                        font.pixelSize: 13
                        font.weight: Font.DemiBold
                        color: refreeze.look.text
                    }
                    Text {
                        objectName: "refreezeLabel"
                        anchors.verticalCenter: parent.verticalCenter
                        visible: refreeze.text !== ""
                        text: refreeze.text
                        textFormat: Text.PlainText
                        font: Lumeno.bricolage(Font.DemiBold, 12)
                        color: refreeze.look.text
                    }
                }
                ToolTip.visible: hovered
                ToolTip.text: root.page.refreezeHelp
                onClicked: root.host.refreeze()
            }
            LumenoSegmented {
                objectName: "detailLevel"
                options: ["Essentiel", "Complet"]
                selection: root.page.expertMode ? 1 : 0
                isDark: root.isDark
                onChosen: index => root.host.setExpertMode(index === 1)
            }
        }

        // ---- hero row: families card beside the scan card from 1010, above the compact one below
        GridLayout {
            id: heroRow
            objectName: "heroRow"
            anchors.top: header.bottom
            anchors.topMargin: 12
            width: column.width
            height: root.page.wide ? 152 : heroRow.implicitHeight
            columns: root.page.wide ? 2 : 1
            columnSpacing: 11
            rowSpacing: 10

            LumenoCard {
                objectName: "familiesCard"
                Layout.fillWidth: true
                Layout.fillHeight: root.page.wide
                Layout.preferredHeight: root.page.wide ? -1 : root.page.familiesHeight
                Layout.maximumHeight: root.page.wide ? 152 : root.page.familiesHeight
                isDark: root.isDark
                ColumnLayout {
                    anchors.fill: parent
                    anchors.leftMargin: 16
                    anchors.rightMargin: 16
                    anchors.topMargin: 13
                    anchors.bottomMargin: 13
                    spacing: 10
                    // Placed by anchors, not a layout: a layout moves its texts at the next polish, inside the
                    // frame that shows a new count, and the moved items then ask for a second frame.
                    Item {
                        objectName: "familiesHeader"
                        Layout.fillWidth: true
                        implicitWidth: headlineCount.implicitWidth + headlineApps.implicitWidth
                        implicitHeight: Math.max(headlineCount.implicitHeight, headlineApps.implicitHeight)
                        Text {
                            id: headlineCount
                            objectName: "headlineCount"
                            anchors.left: parent.left
                            anchors.verticalCenter: parent.verticalCenter
                            text: root.page.headlineCount
                            font: Lumeno.bricolage(Font.Black, 10.5, 1.3)
                            color: root.palette.inkFaint
                        }
                        Text {
                            id: headlineApps
                            objectName: "headlineApps"
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            text: root.page.headlineApps
                            font: Lumeno.spline(Font.Normal, 10.5)
                            color: root.palette.inkFaint
                        }
                    }
                    // Placed by hand: a GridLayout keeps its old cells when its columns change while shown.
                    Item {
                        id: tilesArea
                        objectName: "tiles"
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        readonly property int columns: root.page.tileGrid ? 2 : 4
                        readonly property int rows: root.page.tileGrid ? 2 : 1
                        readonly property real cellWidth:
                            Math.max(10, (tilesArea.width - 9 * (tilesArea.columns - 1)) / tilesArea.columns)
                        readonly property real cellHeight:
                            Math.max(0, (tilesArea.height - 9 * (tilesArea.rows - 1)) / tilesArea.rows)
                        // Keyed by family: a new capture updates the tiles in place, so only a count that
                        // changed rolls.
                        Repeater {
                            model: ProcessLumenoRowModel { rows: root.page.tiles }
                            delegate: AbstractButton {
                                id: tile
                                required property var row
                                required property int index
                                readonly property var modelData: tile.row
                                objectName: "tile:" + modelData.family
                                x: (tile.index % tilesArea.columns) * (tilesArea.cellWidth + 9)
                                y: Math.floor(tile.index / tilesArea.columns) * (tilesArea.cellHeight + 9)
                                width: tilesArea.cellWidth
                                height: tilesArea.cellHeight
                                focusPolicy: Qt.TabFocus
                                hoverEnabled: true
                                readonly property bool lifted: modelData.hovered && !modelData.active
                                transform: Translate { y: tile.lifted ? -1.5 : 0 }
                                onHoveredChanged: hovered ? root.host.enterTile(modelData.family)
                                                          : root.host.leaveTile(modelData.family)
                                onClicked: root.host.chooseFamily(modelData.family)
                                ToolTip.visible: hovered
                                ToolTip.text: modelData.help
                                HoverHandler { cursorShape: Qt.PointingHandCursor }
                                background: Rectangle {
                                    radius: 13
                                    color: tile.modelData.active ? root.palette.amberWash
                                         : tile.modelData.hovered ? root.palette.card : root.palette.sunken
                                    border.width: tile.modelData.active || tile.modelData.hovered ? 1.5 : 0
                                    border.color: tile.modelData.active ? root.palette.amber
                                                : Qt.alpha(root.palette.amber, 0.45)
                                }
                                // Placed by anchors, so a count that gains a digit moves nothing at the
                                // next polish (a second frame).
                                contentItem: Item {
                                    implicitWidth: 14 + Math.max(tileCount.implicitWidth, tileLabel.implicitWidth)
                                                   + 6 + chevron.implicitWidth + 14
                                    implicitHeight: tileCount.implicitHeight + 2 + tileLabel.implicitHeight
                                    LumenoRollingNumber {
                                        id: tileCount
                                        objectName: "tileCount"
                                        anchors.left: parent.left
                                        anchors.leftMargin: 14
                                        // The count and its label, one above the other, centred together.
                                        y: Math.round((parent.height - parent.implicitHeight) / 2)
                                        text: String(tile.modelData.count)
                                        font: Lumeno.spline(Font.Bold, 27)
                                        color: root.palette.ink
                                    }
                                    Text {
                                        id: tileLabel
                                        objectName: "tileLabel"
                                        anchors.left: tileCount.left
                                        anchors.top: tileCount.bottom
                                        anchors.topMargin: 2
                                        text: tile.modelData.label
                                        font: Lumeno.bricolage(Font.DemiBold, 11.5)
                                        color: root.palette.inkSoft
                                    }
                                    Text {
                                        id: chevron
                                        objectName: "tileChevron"
                                        anchors.right: parent.right
                                        anchors.rightMargin: tile.lifted ? 12 : 14
                                        anchors.verticalCenter: parent.verticalCenter
                                        text: ProcessLumenoListLooks.symbol("chevron.right")
                                        font.family: ProcessLumenoListLooks.symbolFamily
                                        font.pixelSize: 14
                                        color: tile.modelData.active ? root.palette.amberDeep : root.palette.inkFaint
                                        opacity: tile.modelData.active || tile.modelData.hovered ? 1 : 0.45
                                    }
                                }
                            }
                        }
                    }
                }
            }
            ProcessLumenoScanCard {
                objectName: root.page.wide ? "scanCard" : "scanCardCompact"
                Layout.fillWidth: !root.page.wide
                Layout.preferredWidth: root.page.wide ? 312 : -1
                Layout.fillHeight: root.page.wide
                compact: !root.page.wide
                isDark: root.isDark
                scanning: root.page.scanning
                closing: root.page.closing
                pageWidth: root.page.pageWidth
                lastScanLabel: root.page.lastScanLabel
                onScan: root.host.runScan()
            }
        }

        // ---- the voice
        LumenoRegardCard {
            id: voiceCard
            objectName: "voiceCard"
            anchors.top: heroRow.bottom
            anchors.topMargin: 12
            width: column.width
            // Whole points, as the layout gave it.
            height: Math.ceil(voiceCard.implicitHeight)
            regardTone: "proposal"
            showsOwl: true
            runs: root.page.voiceRuns
            isDark: root.isDark
            LumenoChipStyle {
                objectName: "showDormant"
                visible: root.page.voiceButton !== ""
                isDark: root.isDark
                text: root.page.voiceButton
                onClicked: root.host.showDormant()
            }
        }

        // ---- the list card
        // Its parts placed by anchors too, so a new height from the voice card above reaches them at once.
        LumenoCard {
            objectName: "masse"
            anchors.top: voiceCard.bottom
            anchors.topMargin: 12
            anchors.bottom: column.bottom
            width: column.width
            isDark: root.isDark
            clipsContent: true
            Item {
                anchors.fill: parent
                Item {
                    id: listSide
                    anchors.left: parent.left
                    anchors.top: parent.top
                    anchors.bottom: parent.bottom
                    anchors.right: root.page.wide ? hairline.left : parent.right
                    ProcessLumenoSearchBar {
                        id: searchBar
                        objectName: "searchBar"
                        visible: root.page.expertMode
                        width: listSide.width
                        height: searchBar.implicitHeight
                        isDark: root.isDark
                        query: root.page.query
                        processCount: root.page.processCount
                        countKnown: !root.page.familyUnread
                        onEdited: text => root.host.setQuery(text)
                    }
                    Item {
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.top: searchBar.visible ? searchBar.bottom : parent.top
                        anchors.bottom: bulkBar.visible ? bulkBar.top : footerBar.top
                        LumenoWatermark {
                            anchors.right: parent.right
                            anchors.bottom: parent.bottom
                            isDark: root.isDark
                        }
                        ListView {
                            id: list
                            objectName: "list"
                            anchors.fill: parent
                            clip: true
                            model: 1
                            ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
                            delegate: Item {
                                width: list.width
                                implicitHeight: content.implicitHeight + 14
                                Loader {
                                    id: content
                                    x: 6
                                    y: 7
                                    width: parent.width - 12
                                    sourceComponent: root.page.expertMode ? complete : simple
                                }
                            }
                        }
                    }
                    ProcessLumenoBulkBar {
                        id: bulkBar
                        objectName: "bulkBarHolder"
                        visible: root.page.showsBulkBar
                        anchors.bottom: footerBar.top
                        width: listSide.width
                        height: bulkBar.implicitHeight
                        isDark: root.isDark
                        countText: root.page.bulkCount
                        memoryText: root.page.bulkMemory
                        onUncheckAll: root.host.uncheckAll()
                        onCloseSelection: root.host.chooseBulkClose()
                    }
                    ProcessLumenoFooterBar {
                        id: footerBar
                        anchors.bottom: parent.bottom
                        width: listSide.width
                        height: footerBar.implicitHeight
                        isDark: root.isDark
                        counts: root.page.footer.counts
                        alertSuffix: root.page.footer.alertSuffix
                        freshness: root.page.footer.freshness
                        trailingRoom: root.page.wide ? 0 : LumenoControls.footerTrailingRoom
                    }
                }
                Rectangle {
                    id: hairline
                    visible: root.page.wide
                    anchors.right: inspector.left
                    anchors.top: parent.top
                    anchors.bottom: parent.bottom
                    width: 1
                    color: root.palette.hairline
                }
                ProcessLumenoInspectorColumn {
                    id: inspector
                    objectName: "inspector"
                    visible: root.page.wide
                    anchors.right: parent.right
                    anchors.top: parent.top
                    anchors.bottom: parent.bottom
                    width: 332
                    isDark: root.isDark
                    look: root.page.inspector
                    onNormalRequested: id => root.host.noteNormal(id)
                    onQuitRequested: id => root.host.requestQuit(id)
                    onRevealRequested: path => root.host.reveal(path)
                }
            }
        }
    }

    Component {
        id: simple
        ProcessLumenoListSections {
            isDark: root.isDark
            sections: root.page.sections
            pins: root.page.pins
            selectedID: root.page.selectedID
            hoveredID: root.page.hoveredID
            onSelect: id => root.host.selectRow(id)
            onQuit: id => root.host.requestQuit(id)
            onPin: id => root.host.togglePin(id)
            onRelaunch: id => root.host.relaunch(id)
            onNormal: id => root.host.markNormal(id)
            onPointerEntered: id => root.host.enterRow(id)
            onPointerLeft: id => root.host.leaveRow(id)
        }
    }
    Component {
        id: complete
        ProcessLumenoCompleteSections {
            isDark: root.isDark
            rows: root.page.rows
            query: root.page.query
            unread: root.page.familyUnread
            expandedID: root.page.expandedID
            lines: root.page.lines
            checked: root.page.checked
            selectedID: root.page.selectedID
            hoveredID: root.page.hoveredID
            onTapped: id => root.host.tapRow(id)
            onTickToggled: id => root.host.toggleTick(id)
            onPointerEntered: id => root.host.enterRow(id)
            onPointerLeft: id => root.host.leaveRow(id)
        }
    }

    // ---- overlays, back to front, each on its own 25 % ground over the whole window (sidebar and assistant
    // button included)
    component Layer: T.Popup {
        id: layer
        required property bool shown
        // The layer's content, made only while it shows.
        property alias sourceComponent: loader.sourceComponent
        property alias layerName: holder.objectName
        parent: T.Overlay.overlay
        anchors.centerIn: parent
        visible: layer.shown
        modal: true
        focus: true
        closePolicy: T.Popup.NoAutoClose
        padding: 0
        implicitWidth: holder.implicitWidth
        implicitHeight: holder.implicitHeight
        background: null
        T.Overlay.modal: Rectangle {
            color: Qt.rgba(0, 0, 0, 0.25)
        }
        contentItem: Item {
            id: holder
            implicitWidth: loader.implicitWidth
            implicitHeight: loader.implicitHeight
            Loader {
                id: loader
                active: layer.shown
            }
        }
    }
    Layer {
        objectName: "scenePopup"
        layerName: "sceneOverlay"
        z: 0
        shown: root.page.overlays.indexOf("scene") >= 0
        sourceComponent: ProcessLumenoScanScene {
            isDark: root.isDark
            total: root.page.total
            closing: root.page.closing
        }
    }
    // A click on the ground, Escape or the card's close button puts the decision off.
    Layer {
        objectName: "resultsPopup"
        layerName: "resultsOverlay"
        z: 1
        shown: root.page.overlays.indexOf("results") >= 0
        closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnReleaseOutside
        onClosed: if (root.page.overlays.indexOf("results") >= 0) root.host.dismissResults()
        sourceComponent: LumenoScanResultsSheet {
            isDark: root.isDark
            result: root.page.scanResult
            onClose: ids => root.host.closeSelected(ids)
            onDismiss: root.host.dismissResults()
        }
    }
    Layer {
        objectName: "reportPopup"
        layerName: "reportOverlay"
        z: 2
        shown: root.page.overlays.indexOf("report") >= 0
        sourceComponent: LumenoCloseReportSheet {
            isDark: root.isDark
            report: root.page.report
            forceableNames: root.page.forceableNames
            onForce: root.host.askForce()
            onDismiss: root.host.dismissReport()
        }
    }

    // ---- confirmations: a cancel and a destructive button, Escape cancelling
    component Confirmation: Dialog {
        id: box
        property var texts: ({shown: false, title: "", message: "", cancel: "", destructive: ""})
        signal confirmed()
        signal cancelled()
        modal: true
        z: 3  // over the layers: the force confirmation rises over the report
        x: (root.width - box.width) / 2
        y: (root.height - box.height) / 2
        width: 380
        padding: 20
        closePolicy: Popup.CloseOnEscape
        title: box.texts.title
        readonly property bool shown: box.texts.shown
        onShownChanged: box.shown ? box.open() : box.close()
        Component.onCompleted: if (box.shown) box.open()
        property bool settled: false
        onOpened: box.settled = false
        onClosed: if (!box.settled) box.cancelled()
        background: Rectangle {
            color: root.palette.card
            radius: 14
            border.width: 1
            border.color: root.palette.hairline
        }
        header: Text {
            objectName: "dialogTitle"
            leftPadding: 20
            rightPadding: 20
            topPadding: 18
            width: box.width
            text: box.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Lumeno.bricolage(Font.Bold, 15)
            color: root.palette.ink
        }
        contentItem: Text {
            text: box.texts.message
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Lumeno.bricolage(Font.Normal, 12.5)
            color: root.palette.inkSoft
        }
        footer: Row {
            layoutDirection: Qt.RightToLeft
            spacing: 8
            padding: 16
            Button {
                objectName: "dialogDestructive"
                text: box.texts.destructive
                palette.buttonText: root.palette.alert
                onClicked: {
                    box.settled = true
                    box.close()
                    box.confirmed()
                }
            }
            Button {
                objectName: "dialogCancel"
                text: box.texts.cancel
                onClicked: box.close()
            }
        }
    }
    Confirmation {
        objectName: "quitConfirmation"
        texts: root.page.quitConfirmation
        onConfirmed: root.host.confirmQuit()
        onCancelled: root.host.cancelQuit()
    }
    Confirmation {
        objectName: "bulkConfirmation"
        texts: root.page.bulkConfirmation
        onConfirmed: root.host.confirmBulkClose()
        onCancelled: root.host.cancelBulkClose()
    }
    Confirmation {
        objectName: "forceConfirmation"
        texts: root.page.forceConfirmation
        onConfirmed: root.host.confirmForce()
        onCancelled: root.host.cancelForce()
    }
}
