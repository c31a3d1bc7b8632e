// The recent card: the applications opened in the last days as an icon grid with adaptive columns, the list of
// them behind "Lesquelles", and at the bottom the promise that applications in use are never proposed for removal.
import QtQuick
import QtQuick.Controls.Basic
import Orvanel

V5Card {
    id: root
    required property V5ApplicationsPerspectiveValues values

    radius: V5ApplicationsPerspectiveLooks.cardRadius
    background: root.V5Env.tokens.surface
    isElevated: true
    implicitHeight: column.implicitHeight + V5ApplicationsPerspectiveLooks.cardSpacing + footer.implicitHeight
                    + 2 * V5ApplicationsPerspectiveLooks.cardPadding

    Column {
        id: column
        x: V5ApplicationsPerspectiveLooks.cardPadding
        y: V5ApplicationsPerspectiveLooks.cardPadding
        width: root.width - 2 * V5ApplicationsPerspectiveLooks.cardPadding
        spacing: V5ApplicationsPerspectiveLooks.cardSpacing

        Item {
            width: column.width
            height: Math.max(titles.implicitHeight, count.implicitHeight)

            Column {
                id: titles
                width: Math.max(0, parent.width - count.width - V5ApplicationsPerspectiveLooks.headerMinimumSpace)
                spacing: V5ApplicationsPerspectiveLooks.titleSpacing

                Text {
                    text: V5ApplicationsPerspectiveLooks.recentKicker
                    font: V5ApplicationsPerspectiveLooks.labelFont
                    color: V5ApplicationsPerspectiveLooks.kickerColor(root.V5Env.v5IsDark)
                }
                Text {
                    width: titles.width
                    text: V5ApplicationsPerspectiveLooks.recentTitle
                    font: V5ApplicationsPerspectiveLooks.headlineFont
                    color: root.V5Env.tokens.ink
                    elide: Text.ElideRight
                }
            }
            Text {
                id: count
                objectName: "recentCount"
                anchors.right: parent.right
                text: root.values.recentCount
                font: V5ApplicationsPerspectiveLooks.metricSmallFont
                color: root.V5Env.tokens.ink2
            }
        }
        V5CardLoading {
            objectName: "recentLoading"
            visible: !root.values.hasScanned
            width: column.width
            what: V5ApplicationsPerspectiveLooks.recentLoading
            tint: V5ApplicationsPerspectiveLooks.violetColor(root.V5Env.v5IsDark)
            minHeight: V5ApplicationsPerspectiveLooks.cardLoadingHeight
        }
        Grid {
            id: grid
            objectName: "recentGrid"
            readonly property int columnCount: V5ApplicationsPerspectiveLooks.recentColumns(column.width)
            readonly property real cellWidth: (column.width - (grid.columnCount - 1) * grid.columnSpacing)
                                              / grid.columnCount
            visible: root.values.hasScanned && root.values.recent.length > 0
            columns: grid.columnCount
            columnSpacing: V5ApplicationsPerspectiveLooks.gridSpacing
            rowSpacing: V5ApplicationsPerspectiveLooks.gridSpacing

            Repeater {
                model: grid.visible ? root.values.recent : []

                Item {
                    id: cell
                    required property v5PerspectiveVerdict modelData
                    width: grid.cellWidth
                    height: V5ApplicationsPerspectiveLooks.recentIconSize
                    Accessible.role: Accessible.Graphic
                    Accessible.name: cell.modelData.name

                    V5AppIcon {
                        source: cell.modelData.iconSource
                        size: V5ApplicationsPerspectiveLooks.recentIconSize
                    }
                    HoverHandler { id: hover }
                    ToolTip.visible: hover.hovered
                    ToolTip.text: cell.modelData.name
                }
            }
        }
        V5Disclosure {
            objectName: "recentDisclosure"
            visible: grid.visible
            width: column.width
            label: V5ApplicationsPerspectiveLooks.recentDisclosure
            content: Column {
                spacing: V5ApplicationsPerspectiveLooks.recentLineSpacing

                Repeater {
                    model: root.values.recentLines

                    Text {
                        required property string modelData
                        width: column.width
                        text: modelData
                        font: V5ApplicationsPerspectiveLooks.calloutFont
                        color: root.V5Env.tokens.ink2
                        wrapMode: Text.Wrap
                    }
                }
            }
        }
        Text {
            objectName: "recentEmpty"
            visible: root.values.hasScanned && root.values.recent.length === 0
            width: column.width
            text: V5ApplicationsPerspectiveLooks.recentEmpty
            font: V5ApplicationsPerspectiveLooks.calloutFont
            color: root.V5Env.tokens.ink3
            wrapMode: Text.Wrap
        }
    }
    // Pinned to the bottom when the card is taller than its content (beside a taller runners-up card).
    Row {
        id: footer
        x: V5ApplicationsPerspectiveLooks.cardPadding
        y: Math.max(column.y + column.implicitHeight + V5ApplicationsPerspectiveLooks.cardSpacing,
                    root.height - V5ApplicationsPerspectiveLooks.cardPadding - footer.implicitHeight)
        width: column.width
        spacing: V5ApplicationsPerspectiveLooks.cardSpacing

        V5StatusIcon {
            id: footerIcon
            status: V5ApplicationsPerspectiveLooks.okStatus
            box: V5ApplicationsPerspectiveLooks.footerIconBox
        }
        Text {
            width: Math.max(0, footer.width - footerIcon.width - footer.spacing)
            text: V5ApplicationsPerspectiveLooks.recentFooter
            font: V5ApplicationsPerspectiveLooks.calloutFont
            color: root.V5Env.tokens.ink2
            wrapMode: Text.Wrap
        }
    }
}
