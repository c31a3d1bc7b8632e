// The complete perspective: the workbench on top, then the registry and the inspector side by side (7 to 5) when
// 860 points or more remain inside the margins, or the three cards in one scrolling column (the registry at least
// 440 high) below that. Everything the cards show lives in the page, so swapping layouts keeps it.
import QtQuick
import QtQuick.Controls.Basic
import Orvanel

Item {
    id: root
    required property V5ApplicationsPerspectiveValues values
    readonly property v5ApplicationsLayout layout: V5ApplicationsPerspectiveLooks.completeLayout(root.width)

    objectName: "completePerspective"

    Loader {
        anchors.fill: parent
        sourceComponent: root.layout.isWide ? wide : compact
    }

    Component {
        id: wide

        Item {
            objectName: "completeWide"

            V5ApplicationsWorkbenchCard {
                id: wideWorkbench
                objectName: "workbench"
                x: V5ApplicationsPerspectiveLooks.inset
                y: V5ApplicationsPerspectiveLooks.inset
                width: root.layout.contentWidth
                values: root.values
            }
            // The registry reaches the foot of the page; the inspector stops short of it, leaving the corner to the
            // assistant's button.
            Row {
                x: V5ApplicationsPerspectiveLooks.inset
                y: wideWorkbench.y + wideWorkbench.height + V5ApplicationsPerspectiveLooks.gap
                height: Math.max(0, root.height - y - V5ApplicationsPerspectiveLooks.inset)
                spacing: V5ApplicationsPerspectiveLooks.gap

                V5ApplicationsRegistryCard {
                    objectName: "registry"
                    width: root.layout.firstWidth
                    height: parent.height
                    values: root.values
                }
                // The inspector card, drawn by the inspector's views for the page's selection.
                V5ApplicationsInspector {
                    objectName: "inspectorSlot"
                    width: root.layout.secondWidth
                    height: Math.max(0, parent.height - V5ApplicationsPerspectiveLooks.bottomExtra)
                    page: root.values.page
                }
            }
        }
    }
    Component {
        id: compact

        Flickable {
            objectName: "completeCompact"
            contentWidth: width
            contentHeight: stack.height + 2 * V5ApplicationsPerspectiveLooks.inset
                           + V5ApplicationsPerspectiveLooks.bottomExtra
            flickableDirection: Flickable.VerticalFlick
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

            Column {
                id: stack
                x: V5ApplicationsPerspectiveLooks.inset
                y: V5ApplicationsPerspectiveLooks.inset
                width: root.layout.contentWidth
                spacing: V5ApplicationsPerspectiveLooks.gap

                V5ApplicationsWorkbenchCard {
                    objectName: "workbench"
                    width: stack.width
                    compact: true
                    values: root.values
                }
                V5ApplicationsRegistryCard {
                    objectName: "registry"
                    width: stack.width
                    height: Math.max(V5ApplicationsPerspectiveLooks.compactRegistryMinimumHeight, implicitHeight)
                    compact: true
                    values: root.values
                }
                // The inspector fills the height it is given; below the registry it gets a card's height.
                V5ApplicationsInspector {
                    objectName: "inspectorSlot"
                    width: stack.width
                    height: 600
                    page: root.values.page
                }
            }
        }
    }
}
