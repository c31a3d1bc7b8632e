// The registry: "N sur M", the update check's progress while it runs, then the loading card before the first
// inventory, the empty state when the filter and search keep nothing, or the register rows. A click designates a
// row and nothing else; with the list focused (ring drawn), the arrows move the selection and bring its row to
// the centre, on the standard curve unless motion is reduced.
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Orvanel

V5Card {
    id: root
    required property V5ApplicationsPerspectiveValues values
    property bool compact: false

    radius: V5ApplicationsPerspectiveLooks.cardRadius
    background: root.V5Env.tokens.surface
    isElevated: true

    Column {
        id: column
        x: V5ApplicationsPerspectiveLooks.cardPadding
        y: V5ApplicationsPerspectiveLooks.cardPadding
        width: root.width - 2 * V5ApplicationsPerspectiveLooks.cardPadding
        height: root.height - 2 * V5ApplicationsPerspectiveLooks.cardPadding
        spacing: V5ApplicationsPerspectiveLooks.registrySpacing

        Item {
            id: heading
            width: column.width
            height: Math.max(headingText.implicitHeight, countText.implicitHeight)

            Text {
                id: headingText
                anchors.verticalCenter: parent.verticalCenter
                text: V5ApplicationsPerspectiveLooks.registryHeading
                font: V5ApplicationsPerspectiveLooks.labelFont
                color: V5ApplicationsPerspectiveLooks.plainLabelColor(root.V5Env.v5IsDark)
            }
            Text {
                id: countText
                objectName: "registryCount"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: root.values.registryCount
                font: V5ApplicationsPerspectiveLooks.countFont
                color: root.V5Env.tokens.ink3
            }
        }
        Item {
            id: progress
            visible: root.values.hasUpdateProgress
            width: column.width
            height: progress.visible ? longLoading.implicitHeight + V5ApplicationsPerspectiveLooks.progressBottom : 0

            V5LongLoading {
                id: longLoading
                objectName: "updateProgress"
                width: progress.width
                what: V5ApplicationsPerspectiveLooks.progressWhat
                detail: V5ApplicationsPerspectiveLooks.progressDetail
                progress: root.values.updateProgress
                tint: V5ApplicationsPerspectiveLooks.violetColor(root.V5Env.v5IsDark)
            }
        }
        Loader {
            width: column.width
            height: Math.max(0, column.height - heading.height - progress.height
                             - (progress.visible ? 2 : 1) * column.spacing)
            sourceComponent: root.values.registryBody === "loading" ? loading
                           : root.values.registryBody === "empty" ? empty : list
        }
    }

    Component {
        id: loading

        V5CardLoading {
            objectName: "registryLoading"
            what: V5ApplicationsPerspectiveLooks.registryLoading
            tint: V5ApplicationsPerspectiveLooks.violetColor(root.V5Env.v5IsDark)
            minHeight: V5ApplicationsPerspectiveLooks.registryLoadingHeight
            centred: true
        }
    }
    Component {
        id: empty

        V5EmptyState {
            objectName: "registryEmpty"
            icon: V5ApplicationsPerspectiveLooks.searchIcon
            title: root.values.registryEmptyTitle
            message: root.values.registryEmptyMessage
        }
    }
    Component {
        id: list

        Item {
            ListView {
                id: rows
                objectName: "registryList"
                // A row's height with the spacing after it, from the rows laid out (they are alike).
                readonly property real pitch: rows.count > 0 ? (rows.contentHeight + rows.spacing) / rows.count : 0
                width: parent.width
                height: V5RegisterLooks.listHeight(parent.height, rows.pitch, rows.spacing, rows.count)
                clip: true
                spacing: V5ApplicationsPerspectiveLooks.rowSpacing
                focus: true
                activeFocusOnTab: true
                boundsBehavior: Flickable.StopAtBounds
                model: root.values.registryRows
                Accessible.role: Accessible.List
                Accessible.name: V5ApplicationsPerspectiveLooks.registryAccessibleName
                ScrollBar.vertical: ScrollBar { policy: ScrollBar.AlwaysOn }
                onActiveFocusChanged: root.values.listFocused = rows.activeFocus
                Keys.onPressed: (event) => event.accepted = root.values.moveByKey(event.key)

                // Only a move by the keys brings the selection to the centre: the target is where the view
                // would stand with the row centred, reached on the standard curve or at once.
                NumberAnimation {
                    id: centring
                    target: rows
                    property: "contentY"
                    duration: V5Motion.pressDuration
                    easing.type: Easing.BezierSpline
                    easing.bezierCurve: V5Motion.standard
                }
                Connections {
                    target: root.values
                    function onKeyMoved() {
                        const from = rows.contentY
                        centring.stop()
                        rows.positionViewAtIndex(root.values.registryIndex(root.values.selectedID), ListView.Center)
                        if (V5Motion.reduce || from === rows.contentY) return
                        centring.to = rows.contentY
                        rows.contentY = from
                        centring.from = from
                        centring.start()
                    }
                }

                delegate: T.AbstractButton {
                    id: rowButton
                    required property v5ApplicationsRegisterRow modelData
                    readonly property bool isSelected: rowButton.modelData.id === root.values.selectedID
                    objectName: "registryRow-" + rowButton.modelData.id
                    width: rows.width - (root.compact ? V5ApplicationsPerspectiveLooks.compactTrailingMargin : 0)
                    height: registerRow.implicitHeight
                    padding: 0
                    focusPolicy: Qt.TabFocus
                    Accessible.role: Accessible.Button
                    Accessible.name: registerRow.Accessible.name
                    Accessible.selected: rowButton.isSelected
                    onClicked: root.values.select(rowButton.modelData.id)

                    contentItem: V5RegisterRow {
                        id: registerRow
                        title: rowButton.modelData.title
                        subtitle: rowButton.modelData.subtitle
                        status: rowButton.modelData.status
                        isSelected: rowButton.isSelected
                        leading: V5AppIcon {
                            source: rowButton.modelData.iconSource
                            size: V5ApplicationsPerspectiveLooks.registryIconSize
                        }
                        trailing: Text {
                            text: rowButton.modelData.size
                            font: V5ApplicationsPerspectiveLooks.sizeFont
                            color: rowButton.V5Env.tokens.ink2
                            wrapMode: Text.NoWrap
                        }
                    }
                }
            }
            // Drawn inside its edge; takes no clicks.
            V5Shape {
                objectName: "focusRing"
                anchors.fill: rows
                visible: root.values.listFocused
                radius: V5ApplicationsPerspectiveLooks.focusRadius
                stroke: root.V5Env.tokens.focusAnneau
                strokeWidth: V5ApplicationsPerspectiveLooks.focusWidth
            }
        }
    }
}
