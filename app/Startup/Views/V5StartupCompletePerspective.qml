// The complete perspective: the workbench on top, then the registry and the inspector side by side (7 to 5) from
// 924 points of width, or the three cards stacked in a scrolling column below that. The page state survives a swap.
import QtQuick
import QtQuick.Controls.Basic
import Orvanel

Item {
    id: root
    required property V5StartupPageValues values
    required property V5StartupInterfaceState pageState
    readonly property v5StartupWorkbenchLayout layout: V5StartupLooks.workbenchLayout(root.width)
    signal revealRequested(string path)

    Loader {
        anchors.fill: parent
        sourceComponent: root.layout.isWide ? wide : narrow
    }

    Component {
        id: wide

        // The page scrolls only when the window is too short to keep the registry at its least height.
        Flickable {
            id: wideScroll
            objectName: "completeWide"
            contentWidth: width
            contentHeight: Math.max(height, wideWorkbench.height + 2 * V5StartupLooks.inset + V5StartupLooks.gap
                                            + V5StartupLooks.wideRegistryMinimumHeight)
            interactive: wideScroll.contentHeight > wideScroll.height
            flickableDirection: Flickable.VerticalFlick
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            ScrollBar.vertical: ScrollBar {
                policy: wideScroll.interactive ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
            }

            V5StartupWorkbenchCard {
                id: wideWorkbench
                objectName: "workbench"
                x: V5StartupLooks.inset
                y: V5StartupLooks.inset
                width: root.layout.contentWidth
                values: root.values
                pageState: root.pageState
            }
            Row {
                x: V5StartupLooks.inset
                y: wideWorkbench.y + wideWorkbench.height + V5StartupLooks.gap
                height: wideScroll.contentHeight - y - V5StartupLooks.inset
                spacing: V5StartupLooks.gap

                V5StartupRegistryCard {
                    objectName: "registry"
                    width: root.layout.registryWidth
                    height: parent.height
                    values: root.values
                    pageState: root.pageState
                }
                // Its gesture stays clear of the assistant's button in the corner, also while the page scrolls:
                // the card ends above that corner of what shows, its facts scrolling inside it.
                V5StartupInspectorCard {
                    objectName: "inspectorCard"
                    width: root.layout.inspectorWidth
                    height: Math.min(parent.height - V5StartupLooks.bottomExtra,
                                     Math.max(V5StartupLooks.inspectorLeastHeight,
                                              wideScroll.height - parent.y - V5StartupLooks.inset
                                                  - V5StartupLooks.bottomExtra))
                    values: root.values
                    pageState: root.pageState
                    onRevealRequested: (path) => root.revealRequested(path)
                }
            }
        }
    }
    Component {
        id: narrow

        Flickable {
            objectName: "completeNarrow"
            contentWidth: width
            contentHeight: stack.height + 2 * V5StartupLooks.inset + V5StartupLooks.bottomExtra
            flickableDirection: Flickable.VerticalFlick
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            ScrollBar.vertical: ScrollBar { policy: ScrollBar.AlwaysOn }

            Column {
                id: stack
                x: V5StartupLooks.inset
                y: V5StartupLooks.inset
                width: root.layout.contentWidth
                spacing: V5StartupLooks.gap

                V5StartupWorkbenchCard {
                    objectName: "workbench"
                    width: stack.width
                    compact: true
                    values: root.values
                    pageState: root.pageState
                }
                V5StartupRegistryCard {
                    objectName: "registry"
                    width: stack.width
                    height: V5StartupLooks.compactRegistryMinimumHeight
                    compact: true
                    values: root.values
                    pageState: root.pageState
                }
                V5StartupInspectorCard {
                    objectName: "inspectorCard"
                    width: stack.width
                    height: implicitHeight
                    values: root.values
                    pageState: root.pageState
                    onRevealRequested: (path) => root.revealRequested(path)
                }
            }
        }
    }
}
