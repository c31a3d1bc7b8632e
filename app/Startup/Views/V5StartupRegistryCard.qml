// The registry: every startup item that the search, the advice filter and the origin keep, as register rows with
// the row mark, the origin, moment and state, the status dot and the publisher; its count against the whole list.
// A click selects the row; with the list focused, Up and Down move the selection and bring it to the centre,
// smoothly unless motion is reduced. Before the first scan a loading card stands in; a list that keeps nothing
// shows its empty state.
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Orvanel

V5Card {
    id: root
    required property V5StartupPageValues values
    required property V5StartupInterfaceState pageState
    property bool compact: false

    // Outside the list's loader, and keyed by id, so that a rescan leaves the scroll position and the selection.
    readonly property V5StartupRegistryModel rowModel: V5StartupRegistryModel {
        rows: root.values.registryRows
    }

    radius: V5StartupLooks.cardRadius
    background: root.V5Env.tokens.surface
    isElevated: true

    Column {
        id: column
        x: V5StartupLooks.cardPadding
        y: V5StartupLooks.cardPadding
        width: root.width - 2 * V5StartupLooks.cardPadding
        height: root.height - 2 * V5StartupLooks.cardPadding
        spacing: V5StartupLooks.registrySpacing

        Item {
            id: heading
            width: column.width
            height: Math.max(headingText.implicitHeight, countText.implicitHeight)

            Text {
                id: headingText
                anchors.verticalCenter: parent.verticalCenter
                text: V5StartupLooks.registryHeading
                font: V5StartupLooks.labelFont
                color: V5StartupLooks.labelColor(root.V5Env.v5IsDark)
            }
            Text {
                id: countText
                objectName: "registryCount"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: root.values.registryCount
                font: V5StartupLooks.noteFont
                color: root.V5Env.tokens.ink3
            }
        }
        Loader {
            width: column.width
            height: Math.max(0, column.height - heading.height - column.spacing)
            sourceComponent: root.values.registryContent === "loading" ? loading
                           : root.values.registryContent === "empty" ? empty : list
        }
    }

    Component {
        id: loading

        V5CardLoading {
            objectName: "registryLoading"
            what: V5StartupLooks.registryLoading
            tint: V5StartupLooks.pageToneColor(root.V5Env.v5IsDark)
            minHeight: V5StartupLooks.registryLoadingHeight
            centred: true
        }
    }
    Component {
        id: empty

        V5EmptyState {
            objectName: "registryEmpty"
            icon: V5StartupLooks.searchIcon
            title: V5StartupLooks.registryEmptyTitle
            message: V5StartupLooks.registryEmptyMessage
        }
    }
    Component {
        id: list

        Item {
            ListView {
                id: rows
                // A row's height with the spacing after it, from the rows laid out (they are alike).
                readonly property real pitch: rows.count > 0 ? (rows.contentHeight + rows.spacing) / rows.count : 0
                width: parent.width
                height: V5RegisterLooks.listHeight(parent.height, rows.pitch, rows.spacing, rows.count)
                objectName: "registryList"
                clip: true
                spacing: V5StartupLooks.rowSpacing
                focus: true
                activeFocusOnTab: true
                boundsBehavior: Flickable.StopAtBounds
                model: root.rowModel
                highlightRangeMode: ListView.ApplyRange
                preferredHighlightBegin: rows.currentItem ? (rows.height - rows.currentItem.height) / 2 : 0
                preferredHighlightEnd: rows.currentItem ? (rows.height + rows.currentItem.height) / 2 : 0
                highlightMoveDuration: V5Motion.reduce ? 0 : V5StartupLooks.scrollDurationMs
                highlightMoveVelocity: -1
                currentIndex: -1
                Accessible.role: Accessible.List
                Accessible.name: V5StartupLooks.registryAccessibleName
                ScrollBar.vertical: ScrollBar { policy: ScrollBar.AlwaysOn }
                onActiveFocusChanged: root.pageState.listFocused = rows.activeFocus
                Keys.onPressed: (event) => event.accepted = root.pageState.moveByKey(event.key)

                // Only a move by the keys brings the selection to the centre.
                Connections {
                    target: root.pageState
                    function onKeyMoved() { rows.currentIndex = root.values.registryIndex(root.pageState.selectedID) }
                }

                delegate: T.AbstractButton {
                    id: rowButton
                    required property v5StartupRegistryRow entry
                    readonly property bool isSelected: rowButton.entry.row.id === root.pageState.selectedID
                    objectName: "registryRow-" + rowButton.entry.row.id
                    width: rows.width - (root.compact ? V5StartupLooks.compactTrailingMargin : 0)
                    height: registerRow.implicitHeight
                    padding: 0
                    focusPolicy: Qt.TabFocus
                    Accessible.role: Accessible.Button
                    Accessible.name: registerRow.Accessible.name
                    Accessible.selected: rowButton.isSelected
                    onClicked: root.pageState.select(rowButton.entry.row.id)

                    contentItem: V5RegisterRow {
                        id: registerRow
                        title: rowButton.entry.row.name
                        subtitle: rowButton.entry.subtitle
                        status: rowButton.entry.status
                        isSelected: rowButton.isSelected
                        leading: V5StartupMarker {
                            row: rowButton.entry.row
                            side: V5StartupLooks.markerSide
                            pageState: root.pageState
                        }
                        trailing: Text {
                            text: rowButton.entry.editor
                            font: V5StartupLooks.calloutFont
                            color: rowButton.V5Env.tokens.ink2
                            wrapMode: Text.NoWrap
                        }
                    }
                }
            }
            V5StartupMarkShape {
                objectName: "focusRing"
                anchors.fill: rows
                visible: root.pageState.listFocused
                radius: V5StartupLooks.focusRadius
                stroke: root.V5Env.tokens.focusAnneau
                strokeWidth: V5StartupLooks.focusWidth
            }
        }
    }
}
