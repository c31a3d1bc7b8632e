// The complete perspective: the workbench over the register and the inspector side by side while the width less
// its insets reaches 860, else all three stacked in a column that scrolls.
import QtQuick
import QtQuick.Controls.Basic
import Orvanel

Item {
    id: root
    required property V5SecurityContent page
    readonly property var sizes: V5SecurityLooks.sizes
    readonly property bool isFull: root.page.isFullForm(root.width)

    Loader {
        anchors.fill: parent
        sourceComponent: root.isFull ? full : compact
    }

    Component {
        id: full

        // The page itself never scrolls: the register's list and the inspector's explanation scroll within the
        // height left under the workbench.
        Item {
            id: fullForm
            objectName: "completeFull"
            readonly property var widths: root.page.split(root.width)
            readonly property real columnsY: workbench.y + workbench.height + root.sizes.gap

            V5SecurityWorkbench {
                id: workbench
                x: root.sizes.inset
                y: root.sizes.inset
                width: root.width - 2 * root.sizes.inset
                page: root.page
            }
            V5SecurityRegister {
                x: root.sizes.inset
                y: fullForm.columnsY
                width: fullForm.widths.registerWidth
                height: Math.max(0, fullForm.height - y - root.sizes.inset)
                page: root.page
            }
            V5SecurityInspector {
                objectName: "fullInspector"
                x: root.sizes.inset + fullForm.widths.registerWidth + root.sizes.gap
                y: fullForm.columnsY
                width: fullForm.widths.inspectorWidth
                height: Math.max(0, fullForm.height - y - root.sizes.inset - root.sizes.inspectorBottom)
                page: root.page
            }
        }
    }
    Component {
        id: compact

        Flickable {
            id: scroller
            objectName: "completeCompact"
            contentHeight: column.implicitHeight + 2 * root.sizes.inset + root.sizes.inspectorBottom
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

            Column {
                id: column
                x: root.sizes.inset
                y: root.sizes.inset
                width: scroller.width - 2 * root.sizes.inset
                spacing: root.sizes.gap

                V5SecurityWorkbench {
                    width: column.width
                    page: root.page
                    compact: true
                }
                V5SecurityRegister {
                    width: column.width
                    height: root.sizes.registerMinHeight
                    page: root.page
                    compact: true
                }
                V5SecurityInspector {
                    width: column.width
                    height: root.sizes.inspectorCompactHeight
                    page: root.page
                }
            }
        }
    }
}
