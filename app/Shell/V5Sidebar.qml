// The window's left column: the brand block, then the destinations in their two groups. Expanded or collapsed as
// the shell says; a row click moves the shell state, and the sidebar keeps no selection of its own.
import QtQuick
import Orvanel

Rectangle {
    id: root
    required property V5ShellState shell
    property V5SidebarCountSource counts: null
    required property bool isCollapsed
    required property string machineShortName
    property real trafficLightsInset: V5ShellLooks.trafficLightsInset
    readonly property var metrics: V5ShellLooks.metrics
    readonly property real sideMargin: root.isCollapsed ? root.metrics.columnMarginCollapsed
                                                         : root.metrics.columnMarginExpanded
    readonly property real hairline: V5Looks.hairline(Screen.devicePixelRatio)

    color: root.V5Env.tokens.sidebar
    clip: true
    Accessible.role: Accessible.Pane
    Accessible.name: V5ShellLooks.sidebarAccessibilityLabel

    V5SidebarPresenter {
        id: presenter
        shell: root.shell
        counts: root.counts
        isCollapsed: root.isCollapsed
    }

    Column {
        id: column
        x: root.sideMargin
        width: root.width - 2 * root.sideMargin

        Item {
            width: column.width
            height: root.trafficLightsInset
        }
        Item {
            id: brandBlock
            objectName: "brandBlock"
            width: column.width
            height: brandRow.height + root.metrics.brandTopMargin + root.metrics.brandBottomMargin
            Accessible.role: Accessible.StaticText
            Accessible.name: V5ShellLooks.brandAccessibilityLabel(root.machineShortName)

            Row {
                id: brandRow
                x: root.isCollapsed ? (brandBlock.width - brandRow.width) / 2 : root.metrics.brandSideMarginExpanded
                y: root.metrics.brandTopMargin
                spacing: root.metrics.brandSpacing

                V5BrandMark {
                    anchors.verticalCenter: parent.verticalCenter
                    width: root.metrics.brandSide
                    height: root.metrics.brandSide
                    side: root.metrics.brandSide
                }
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: !root.isCollapsed
                    width: brandBlock.width - root.metrics.brandSideMarginExpanded - root.metrics.brandSide
                           - brandRow.spacing
                    spacing: root.metrics.brandNameSpacing

                    Text {
                        text: V5ShellLooks.productName
                        font: V5ShellLooks.headline
                        color: root.V5Env.tokens.ink
                        Accessible.ignored: true
                    }
                    Text {
                        width: parent.width
                        text: root.machineShortName
                        font: V5ShellLooks.label
                        color: root.V5Env.tokens.inkShellLabel
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        Accessible.ignored: true
                    }
                }
            }
        }
        // One stop for Tab; the arrows go from page to page, Home and End to the first and last.
        Column {
            objectName: "navigationList"
            width: column.width
            spacing: root.metrics.navigationSpacing
            activeFocusOnTab: true
            Accessible.role: Accessible.List
            Accessible.name: V5ShellLooks.navigationAccessibilityLabel
            Keys.onUpPressed: presenter.step(-1)
            Keys.onDownPressed: presenter.step(1)
            Keys.onPressed: (event) => {
                if (event.key === Qt.Key_Home) {
                    presenter.toFirst();
                    event.accepted = true;
                } else if (event.key === Qt.Key_End) {
                    presenter.toLast();
                    event.accepted = true;
                }
            }

            // Counted, not listed: a new count updates the groups and rows in place instead of making them anew
            // (a new one is placed while the next frame is laid out, which draws that frame twice).
            Repeater {
                model: presenter.groups.length

                delegate: Column {
                    id: group
                    required property int index
                    readonly property v5SidebarGroup modelData: presenter.groups[index]
                    width: column.width
                    spacing: root.metrics.navigationSpacing

                    Text {
                        visible: group.modelData.showsTitle
                        topPadding: group.modelData.titleTopMargin
                        leftPadding: root.metrics.groupTitleSideMargin
                        bottomPadding: root.metrics.groupTitleBottomMargin
                        text: group.modelData.title
                        font: V5ShellLooks.groupTitle
                        color: root.V5Env.tokens.inkShellLabel
                        Accessible.role: Accessible.Heading
                        Accessible.name: group.modelData.title
                    }
                    Item {
                        objectName: "groupHairline" + group.index
                        visible: group.modelData.showsHairline
                        width: group.width
                        height: root.hairline + 2 * root.metrics.groupHairlineMargin

                        Rectangle {
                            y: root.metrics.groupHairlineMargin
                            width: parent.width
                            height: root.hairline
                            color: root.V5Env.tokens.stroke
                        }
                    }
                    Repeater {
                        model: group.modelData.rows.length

                        delegate: V5NavigationRow {
                            required property int index
                            objectName: "row." + row.destinationName
                            width: group.width
                            row: group.modelData.rows[index]
                            isCollapsed: root.isCollapsed
                            onNavigationRequested: (name) => root.shell.goToNamed(name)
                        }
                    }
                }
            }
        }
    }

    Rectangle {
        anchors.right: parent.right
        width: root.hairline
        height: root.height
        color: root.V5Env.tokens.stroke
    }
}
