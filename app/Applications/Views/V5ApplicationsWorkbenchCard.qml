// The workbench: its title, "Réanalyser" (a full reload of the inventory, disabled while one runs), the search
// field, the filter bar whose counts follow the search, the sort menu, and the hint that selecting acts on
// nothing.
import QtQuick
import QtQuick.Controls.Basic
import Orvanel

V5Card {
    id: root
    required property V5ApplicationsPerspectiveValues values
    property bool compact: false

    radius: V5ApplicationsPerspectiveLooks.cardRadius
    background: root.V5Env.tokens.surface
    isElevated: true
    implicitHeight: column.implicitHeight + 2 * V5ApplicationsPerspectiveLooks.cardPadding

    component SortMenu: V5MenuPicker {
        objectName: "sortMenu"
        model: root.values.sortLabels
        currentIndex: root.values.sortIndex
        accent: V5ApplicationsPerspectiveLooks.violet
        Accessible.name: V5ApplicationsPerspectiveLooks.sortTitle
        onChosen: (index) => root.values.chooseSort(index)
    }
    component Search: V5SearchField {
        objectName: "search"
        text: root.values.search
        prompt: V5ApplicationsPerspectiveLooks.searchPrompt
        onTextRequested: (text) => root.values.setSearch(text)
    }
    component Filter: V5FilterBar {
        objectName: "filterBar"
        options: root.values.filterOptions
        selection: root.values.filterTag
        accessibilityLabel: V5ApplicationsPerspectiveLooks.filterAccessibleName
        onSelectionRequested: (tag) => root.values.chooseFilter(tag)
    }

    Column {
        id: column
        x: V5ApplicationsPerspectiveLooks.cardPadding
        y: V5ApplicationsPerspectiveLooks.cardPadding
        width: root.width - 2 * V5ApplicationsPerspectiveLooks.cardPadding
        spacing: V5ApplicationsPerspectiveLooks.cardSpacing

        Item {
            width: column.width
            height: Math.max(titles.implicitHeight, rescan.implicitHeight)

            Column {
                id: titles
                width: Math.max(0, parent.width - rescan.width - V5ApplicationsPerspectiveLooks.headerMinimumSpace)
                spacing: V5ApplicationsPerspectiveLooks.titleSpacing

                Text {
                    text: V5ApplicationsPerspectiveLooks.workbenchKicker
                    font: V5ApplicationsPerspectiveLooks.labelFont
                    color: V5ApplicationsPerspectiveLooks.kickerColor(root.V5Env.v5IsDark)
                }
                Text {
                    width: titles.width
                    text: V5ApplicationsPerspectiveLooks.workbenchTitle
                    font: V5ApplicationsPerspectiveLooks.headlineFont
                    color: root.V5Env.tokens.ink
                    elide: Text.ElideRight
                }
            }
            V5Button {
                id: rescan
                objectName: "rescan"
                anchors.right: parent.right
                role: "secondary"
                accent: V5ApplicationsPerspectiveLooks.amber
                enabled: !root.values.isLoading
                text: V5ApplicationsPerspectiveLooks.rescanLabel
                Accessible.name: V5ApplicationsPerspectiveLooks.rescanLabel
                onClicked: root.values.reload()

                contentItem: Row {
                    spacing: V5ApplicationsPerspectiveLooks.rescanSpacing

                    V5IconView {
                        anchors.verticalCenter: parent.verticalCenter
                        icon: V5ApplicationsPerspectiveLooks.refreshIcon
                        box: V5ApplicationsPerspectiveLooks.iconBox
                        glyph: V5ApplicationsPerspectiveLooks.iconGlyph
                        tint: V5ApplicationsPerspectiveLooks.readableViolet(root.V5Env.v5IsDark)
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
            sourceComponent: root.compact ? compactControls : wideControls
        }
        Row {
            spacing: V5ApplicationsPerspectiveLooks.hintSpacing

            V5IconView {
                anchors.verticalCenter: parent.verticalCenter
                icon: V5ApplicationsPerspectiveLooks.localIcon
                box: V5ApplicationsPerspectiveLooks.iconBox
                glyph: V5ApplicationsPerspectiveLooks.iconGlyph
                tint: root.V5Env.tokens.ink3
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: V5ApplicationsPerspectiveLooks.workbenchHint
                font: V5ApplicationsPerspectiveLooks.calloutFont
                color: root.V5Env.tokens.ink3
            }
        }
    }

    Component {
        id: wideControls

        Item {
            id: wideBar
            implicitHeight: Math.max(wideSearch.implicitHeight, wideFilter.implicitHeight, wideSort.implicitHeight)

            Row {
                anchors.verticalCenter: parent.verticalCenter
                spacing: V5ApplicationsPerspectiveLooks.controlSpacing

                Search {
                    id: wideSearch
                    anchors.verticalCenter: parent.verticalCenter
                    // At most its width, less when the filter bar and the sort menu need the room.
                    width: Math.max(0, Math.min(V5ApplicationsPerspectiveLooks.searchMaximumWidth,
                                                wideBar.width - wideFilter.width - wideSort.width
                                                - 2 * V5ApplicationsPerspectiveLooks.controlSpacing))
                }
                Filter {
                    id: wideFilter
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
            SortMenu {
                id: wideSort
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: V5ApplicationsPerspectiveLooks.sortWidth
            }
        }
    }
    Component {
        id: compactControls

        Column {
            spacing: V5ApplicationsPerspectiveLooks.cardSpacing

            Row {
                spacing: V5ApplicationsPerspectiveLooks.controlSpacing

                Search {
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.max(0, column.width - V5ApplicationsPerspectiveLooks.sortWidth
                                    - V5ApplicationsPerspectiveLooks.controlSpacing)
                }
                SortMenu {
                    anchors.verticalCenter: parent.verticalCenter
                    width: V5ApplicationsPerspectiveLooks.sortWidth
                }
            }
            Flickable {
                width: column.width
                height: compactFilter.height + V5ApplicationsPerspectiveLooks.filterBottomMargin
                contentWidth: compactFilter.width
                flickableDirection: Flickable.HorizontalFlick
                boundsBehavior: Flickable.StopAtBounds
                clip: true

                Filter { id: compactFilter }
            }
        }
    }
}
