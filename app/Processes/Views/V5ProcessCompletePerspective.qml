// The complete perspective: the work bar (search, sort, system switch, the reading's age, the lighten button),
// then the register beside the inspector from 924 points of width, or above it below that. It does not scroll:
// the register and the inspector scroll inside their cards.
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Orvanel

Item {
    id: root
    required property V5ProcessPage page
    readonly property var complete: root.page.complete
    readonly property var layout: root.page.completeLayout(root.width, root.height)

    objectName: "completePerspective"

    Column {
        id: stack
        x: 32
        y: 32
        width: Math.max(0, root.layout.contentWidth)
        spacing: 16

        V5Card {
            objectName: "workBar"
            width: stack.width
            height: 60
            radius: 22
            isElevated: true

            RowLayout {
                id: bar
                x: 16
                width: parent.width - 32
                anchors.verticalCenter: parent.verticalCenter
                spacing: 12

                V5SearchField {
                    id: searchField
                    objectName: "search"
                    Layout.preferredWidth: 260
                    Layout.maximumWidth: 260
                    Layout.minimumWidth: 120
                    Layout.fillWidth: true
                    text: root.page.search
                    prompt: "Rechercher un programme"
                    onTextRequested: (text) => root.page.search = text
                }
                V5Segment {
                    id: sortSegment
                    objectName: "sort"
                    options: [{ tag: "cpu", label: "Processeur" }, { tag: "ram", label: "Mémoire" },
                              { tag: "name", label: "Nom" }]
                    selection: root.page.sortMode
                    accessibilityLabel: "Tri"
                    onSelectionRequested: (tag) => root.page.sortMode = tag
                }
                Switch {
                    id: systemSwitch
                    objectName: "systemSwitch"
                    text: "Processus système"
                    checked: root.page.showSystemProcesses
                    palette.highlight: V5ProcessLooks.accent.light
                    font: V5ProcessLooks.callout
                    onToggled: root.page.showSystemProcesses = systemSwitch.checked
                    contentItem: Text {
                        leftPadding: systemSwitch.indicator.width + systemSwitch.spacing
                        text: systemSwitch.text
                        font: systemSwitch.font
                        color: root.V5Env.tokens.ink2
                        verticalAlignment: Text.AlignVCenter
                    }
                }
                Item {
                    Layout.fillWidth: true
                    Layout.minimumWidth: 8
                    Layout.preferredWidth: 8
                    implicitHeight: 1
                }
                Text {
                    id: freshness
                    objectName: "freshness"
                    // Shown whole or not at all, after everything else has its room.
                    readonly property real others: 260 + sortSegment.implicitWidth + systemSwitch.implicitWidth
                                                   + lightenButton.implicitWidth + 8 + 5 * bar.spacing
                    visible: bar.width >= freshness.others + freshness.implicitWidth
                    Layout.preferredWidth: visible ? implicitWidth : 0
                    text: root.complete.freshness
                    font: V5ProcessLooks.labelRegular
                    color: root.V5Env.tokens.ink3
                }
                V5ProcessLightenButton {
                    id: lightenButton
                    page: root.page
                }
            }
        }

        GridLayout {
            width: stack.width
            columns: root.layout.isWide ? 2 : 1
            columnSpacing: 16
            rowSpacing: 16

            V5Card {
                objectName: "registerCard"
                Layout.preferredWidth: root.layout.registerWidth
                Layout.preferredHeight: root.layout.registerHeight
                radius: 22
                isElevated: true
                clip: true

                Item {
                    id: header
                    width: parent.width
                    height: headerRow.implicitHeight + 22

                    RowLayout {
                        id: headerRow
                        x: 16
                        y: 14
                        width: header.width - 32

                        Text {
                            text: "Registre".toUpperCase()
                            font: V5ProcessLooks.label
                            color: V5ProcessLooks.accentText(root.V5Env.v5IsDark)
                        }
                        Item { Layout.fillWidth: true }
                        Text {
                            objectName: "registerCount"
                            text: root.complete.count
                            font: V5ProcessLooks.labelRegular
                            color: root.V5Env.tokens.ink3
                        }
                    }
                }
                ListView {
                    id: registerList
                    objectName: "registerList"
                    visible: root.complete.rows.length > 0
                    y: header.height
                    x: 8
                    width: parent.width - 16
                    // A row's height with the spacing after it, from the rows laid out (they are alike).
                    readonly property real pitch: registerList.count > 0
                        ? (registerList.contentHeight + registerList.spacing) / registerList.count : 0
                    height: V5RegisterLooks.listHeight(parent.height - header.height - 8, registerList.pitch,
                                                       registerList.spacing, registerList.count)
                    clip: true
                    spacing: 1
                    boundsBehavior: Flickable.StopAtBounds
                    // Shown at rest while rows wait below the last whole one.
                    ScrollBar.vertical: ScrollBar {
                        policy: registerList.contentHeight > registerList.height + 0.5 ? ScrollBar.AlwaysOn
                                                                                       : ScrollBar.AsNeeded
                    }
                    Accessible.role: Accessible.List
                    Accessible.name: "Registre des programmes"
                    model: root.complete.rows.length

                    delegate: V5RegisterRow {
                        id: registerRow
                        required property int index
                        readonly property var row: root.complete.rows[registerRow.index] ?? ({})
                        objectName: "register:" + (registerRow.row.id ?? "")
                        width: registerList.width
                        title: registerRow.row.title ?? ""
                        subtitle: (registerRow.row.subtitle ?? "").length > 0 ? registerRow.row.subtitle : undefined
                        status: (registerRow.row.status ?? -1) >= 0 ? registerRow.row.status : undefined
                        isSelected: registerRow.row.isSelected === true
                        leading: Component {
                            V5AppIcon {
                                source: AppIconLooks.named(registerRow.row.title ?? "")
                                size: 20
                            }
                        }
                        trailing: Component {
                            Text {
                                text: registerRow.row.trailing ?? ""
                                font: V5ProcessLooks.callout
                                color: registerRow.V5Env.tokens.ink2
                            }
                        }
                        TapHandler {
                            onTapped: root.page.select(registerRow.row.id ?? "")
                        }
                    }
                }
                V5EmptyState {
                    objectName: "registerEmpty"
                    visible: root.complete.rows.length === 0
                    y: header.height
                    width: parent.width
                    height: parent.height - header.height
                    icon: V5ProcessLooks.searchIcon
                    title: root.complete.empty ? root.complete.empty.title : ""
                    message: root.complete.empty ? root.complete.empty.message : ""
                }
            }

            Item {
                objectName: "inspectorCard"
                Layout.preferredWidth: root.layout.inspectorWidth
                Layout.preferredHeight: root.layout.inspectorHeight
                Layout.alignment: Qt.AlignTop

                V5Card {
                    anchors.fill: parent
                    radius: 22
                    background: "transparent"
                    isElevated: true

                    V5ChromaticSurface {
                        width: parent.width
                        height: parent.height
                        surface: V5ProcessLooks.watchSurface
                        radius: 22
                        scrim: 1
                    }
                }
                V5ProcessInspector {
                    anchors.fill: parent
                    page: root.page
                    complete: root.complete
                }
            }
        }
    }
}
