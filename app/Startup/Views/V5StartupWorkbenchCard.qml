// The complete perspective's first card: its title, the rescan button, the search field, the advice filter with
// each option's count for the current search and origin, the origin picker, and a footer that says selecting
// acts on nothing, with the note on unreadable files when the scan was incomplete.
import QtQuick
import QtQuick.Controls.Basic
import Orvanel

V5Card {
    id: root
    required property V5StartupPageValues values
    required property V5StartupInterfaceState pageState
    property bool compact: false

    radius: V5StartupLooks.cardRadius
    background: root.V5Env.tokens.surface
    isElevated: true
    implicitHeight: column.implicitHeight + 2 * V5StartupLooks.cardPadding

    component OriginPicker: V5MenuPicker {
        objectName: "originPicker"
        model: root.values.originTitles
        currentIndex: root.values.originIndex
        Accessible.name: V5StartupLooks.originPickerTitle
        onChosen: (index) => root.values.chooseOrigin(index)
    }
    component Search: V5SearchField {
        objectName: "search"
        text: root.pageState.search
        prompt: V5StartupLooks.searchPrompt
        onTextRequested: (text) => root.pageState.search = text
    }
    component Filter: V5FilterBar {
        objectName: "filterBar"
        options: root.values.filterOptions
        selection: root.pageState.filterTag
        accessibilityLabel: V5StartupLooks.filterAccessibleName
        onSelectionRequested: (tag) => root.pageState.filterTag = tag
    }

    Column {
        id: column
        x: V5StartupLooks.cardPadding
        y: V5StartupLooks.cardPadding
        width: root.width - 2 * V5StartupLooks.cardPadding
        spacing: V5StartupLooks.workbenchSpacing

        Item {
            width: column.width
            height: Math.max(titles.implicitHeight, rescan.implicitHeight)

            Column {
                id: titles
                width: Math.max(0, parent.width - rescan.width - V5StartupLooks.minimumSpace)
                spacing: V5StartupLooks.workbenchTitleSpacing

                Text {
                    text: V5StartupLooks.workbenchLabel
                    font: V5StartupLooks.labelFont
                    color: V5StartupLooks.pageLabelColor(root.V5Env.v5IsDark)
                }
                Text {
                    width: titles.width
                    text: V5StartupLooks.workbenchTitle
                    font: V5StartupLooks.headlineFont
                    color: root.V5Env.tokens.ink
                    elide: Text.ElideRight
                }
            }
            V5Button {
                id: rescan
                objectName: "rescan"
                anchors.right: parent.right
                role: "secondary"
                accent: V5StartupLooks.accentTone
                text: V5StartupLooks.rescanLabel
                Accessible.name: V5StartupLooks.rescanLabel
                onClicked: root.pageState.reload()

                contentItem: Row {
                    spacing: V5StartupLooks.rescanSpacing

                    V5IconView {
                        anchors.verticalCenter: parent.verticalCenter
                        icon: V5StartupLooks.refreshIcon
                        box: V5StartupLooks.rescanIconBox
                        glyph: V5StartupLooks.rescanIconGlyph
                        tint: V5StartupLooks.readablePageTone(root.V5Env.v5IsDark)
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: rescan.text
                        font: rescan.look.font
                        color: rescan.look.labelColor
                        Accessible.ignored: true
                    }
                }
            }
        }
        Loader {
            width: column.width
            sourceComponent: root.compact ? compactFilters : wideFilters
        }
        Item {
            width: column.width
            height: Math.max(footerRow.implicitHeight, note.implicitHeight)

            Row {
                id: footerRow
                anchors.verticalCenter: parent.verticalCenter
                spacing: V5StartupLooks.footerSpacing

                V5IconView {
                    anchors.verticalCenter: parent.verticalCenter
                    icon: V5StartupLooks.footerIcon
                    box: V5StartupLooks.rescanIconBox
                    glyph: V5StartupLooks.rescanIconGlyph
                    tint: root.V5Env.tokens.ink3
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: V5StartupLooks.workbenchFooter
                    font: V5StartupLooks.calloutFont
                    color: root.V5Env.tokens.ink3
                }
            }
            Loader {
                id: note
                objectName: "unreadableNote"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                active: root.values.hasNote
                sourceComponent: V5StartupUnreadableNote { note: root.values.note }
            }
        }
    }

    Component {
        id: wideFilters

        Item {
            implicitHeight: Math.max(wideSearch.implicitHeight, wideFilter.implicitHeight, widePicker.implicitHeight)

            Row {
                anchors.verticalCenter: parent.verticalCenter
                spacing: V5StartupLooks.filterSpacing

                Search {
                    id: wideSearch
                    anchors.verticalCenter: parent.verticalCenter
                    width: V5StartupLooks.searchMaximumWidth
                }
                // The room the search and the picker leave; more options than it holds scroll sideways.
                Flickable {
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(wideFilter.width, Math.max(0, column.width - V5StartupLooks.searchMaximumWidth
                                                               - V5StartupLooks.originWideWidth
                                                               - 2 * V5StartupLooks.filterSpacing))
                    height: wideFilter.height
                    contentWidth: wideFilter.width
                    flickableDirection: Flickable.HorizontalFlick
                    boundsBehavior: Flickable.StopAtBounds
                    clip: true

                    Filter { id: wideFilter }
                }
            }
            OriginPicker {
                id: widePicker
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: V5StartupLooks.originWideWidth
            }
        }
    }
    Component {
        id: compactFilters

        Column {
            spacing: V5StartupLooks.workbenchSpacing

            Row {
                spacing: V5StartupLooks.filterSpacing

                Search {
                    anchors.verticalCenter: parent.verticalCenter
                    width: column.width - V5StartupLooks.originCompactWidth - V5StartupLooks.filterSpacing
                }
                OriginPicker {
                    anchors.verticalCenter: parent.verticalCenter
                    width: V5StartupLooks.originCompactWidth
                }
            }
            Flickable {
                width: column.width
                height: compactFilter.height + V5StartupLooks.rowSpacing * 2
                contentWidth: compactFilter.width
                flickableDirection: Flickable.HorizontalFlick
                boundsBehavior: Flickable.StopAtBounds
                clip: true

                Filter { id: compactFilter }
            }
        }
    }
}
