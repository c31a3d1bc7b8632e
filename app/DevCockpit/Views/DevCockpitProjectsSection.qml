// A section of Git projects: its header (title, count badge from 1, subtitle, and for the current projects the
// refresh control), then its content: the failed or empty panel, the loading box, or the tile grid. The grid is
// built row by row as the rows come into the page's visible area.
import QtQuick
import Orvanel

Column {
    id: root
    readonly property orvanelContentPalette contentPalette: OrvanelPalette.of(root.V5Env.v5IsDark)
    required property DevCockpitContentPage page
    required property bool current
    // The page's scroller, and where this section's top sits in its content.
    required property Flickable viewport
    property real contentTop: 0
    readonly property devCockpitSectionLook look: root.current ? root.page.currentProjects : root.page.otherProjects
    spacing: 10

    Item {
        objectName: "sectionHeader"
        width: root.width
        height: Math.max(headerTexts.implicitHeight, refreshButton.visible ? refreshButton.height : 0)

        Column {
            id: headerTexts
            anchors.left: parent.left
            anchors.right: refreshButton.left
            anchors.rightMargin: 10
            spacing: 2
            Row {
                spacing: 8
                Text {
                    objectName: "sectionTitle"
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.look.title
                    textFormat: Text.PlainText
                    font: OrvanelControlLooks.face(13, Font.Bold)
                    color: root.contentPalette.vCText
                }
                Item {
                    objectName: "sectionBadge"
                    visible: root.look.badge !== ""
                    anchors.verticalCenter: parent.verticalCenter
                    width: badgeText.implicitWidth + 12
                    height: badgeText.implicitHeight + 2
                    V5Shape {
                        anchors.fill: parent
                        radius: 4
                        continuous: true
                        fill: Qt.alpha(root.contentPalette.vCAccent, 0.1)
                    }
                    Text {
                        id: badgeText
                        anchors.centerIn: parent
                        text: root.look.badge
                        textFormat: Text.PlainText
                        font: OrvanelControlLooks.face(11, Font.DemiBold, true)
                        color: root.contentPalette.vCAccent
                    }
                }
            }
            Text {
                objectName: "sectionSubtitle"
                width: parent.width
                wrapMode: Text.Wrap
                text: root.look.subtitle
                textFormat: Text.PlainText
                font: OrvanelControlLooks.face(11, Font.Normal)
                color: root.contentPalette.vCText2
            }
        }
        Item {
            id: refreshButton
            objectName: "sectionRefresh"
            visible: root.look.refreshes
            anchors.right: parent.right
            anchors.top: parent.top
            width: refreshRow.implicitWidth + 20
            height: refreshRow.implicitHeight + 10
            Accessible.role: Accessible.Button
            activeFocusOnTab: true
            Accessible.onPressAction: root.page.refreshGit()
            Accessible.name: root.page.refreshLabel
            V5Shape {
                anchors.fill: parent
                radius: 5
                continuous: true
                fill: "transparent"
                stroke: Qt.alpha(root.contentPalette.vCAccent, 0.25)
                strokeWidth: 1
            }
            Row {
                id: refreshRow
                anchors.centerIn: parent
                spacing: 4
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: DevCockpitLooks.refreshGlyph
                    font: OrvanelControlLooks.symbol(11)
                    color: root.contentPalette.vCAccent
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.page.refreshLabel
                    textFormat: Text.PlainText
                    font: OrvanelControlLooks.face(11, Font.DemiBold)
                    color: root.contentPalette.vCAccent
                }
            }
            MouseArea {
                anchors.fill: parent
                enabled: refreshButton.visible
                cursorShape: Qt.PointingHandCursor
                onClicked: root.page.refreshGit()
            }
        }
    }

    // The failed or empty panel, or the loading box.
    Item {
        objectName: "sectionBox"
        visible: root.look.content !== "tiles"
        width: root.width
        height: visible ? (root.look.content === "loading" ? 200 : 180) : 0
        V5Shape {
            anchors.fill: parent
            radius: 12
            continuous: true
            fill: root.contentPalette.vCCard
            stroke: root.contentPalette.vCBorder
            strokeWidth: 1
        }
        DevCockpitPanel {
            anchors.fill: parent
            kind: root.look.content === "loading" ? "loading" : "empty"
            caption: root.look.loadingText
            emptySymbol: root.look.emptySymbol
            emptyTitle: root.look.emptyTitle
            emptyHint: root.look.emptyHint
        }
    }

    Item {
        id: grid
        objectName: "tileGrid"
        readonly property devCockpitGridLook layout: root.page.grid(root.width, root.look.large)
        readonly property var tiles: root.look.content === "tiles" ? root.look.tiles : []
        readonly property int rows: Math.ceil(grid.tiles.length / Math.max(1, grid.layout.columns))
        // The part of this grid the page shows, in the grid's own coordinates, with a row's margin either side.
        readonly property real topInContent: root.contentTop + grid.y
        readonly property real shownFrom: root.viewport.contentY - grid.topInContent - grid.layout.rowHeight
        readonly property real shownTo: root.viewport.contentY + root.viewport.height - grid.topInContent + grid.layout.rowHeight
        visible: grid.tiles.length > 0
        width: root.width
        height: grid.rows > 0 ? grid.rows * grid.layout.rowHeight + (grid.rows - 1) * grid.layout.spacing : 0

        Repeater {
            model: grid.rows
            delegate: Item {
                id: gridRow
                required property int index
                y: gridRow.index * (grid.layout.rowHeight + grid.layout.spacing)
                width: grid.width
                height: grid.layout.rowHeight
                readonly property bool shown: gridRow.y + gridRow.height >= grid.shownFrom && gridRow.y <= grid.shownTo

                Repeater {
                    model: gridRow.shown ? Math.min(grid.layout.columns,
                                                    grid.tiles.length - gridRow.index * grid.layout.columns) : 0
                    delegate: DevCockpitProjectTile {
                        required property int index
                        x: index * (grid.layout.columnWidth + grid.layout.spacing)
                        width: grid.layout.columnWidth
                        height: gridRow.height
                        large: root.look.large
                        tile: grid.tiles[gridRow.index * grid.layout.columns + index]
                        onActivated: root.page.revealProject(tile.path)
                    }
                }
            }
        }
    }
}
