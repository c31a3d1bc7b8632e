// One line of blocks on a 12-column grid with gutters of 16. Blocks take their widths from `widths`, one per span
// in the same order; a collapsing row that is too narrow stacks them, each as wide as the row.
import QtQuick
import Orvanel

Grid {
    id: root
    required property real available
    required property var spans
    property bool collapses: true
    readonly property v5RowLayout layout: V5PageLooks.row(root.available, root.spans, root.collapses)
    readonly property var widths: root.layout.widths
    readonly property bool stacks: root.layout.stacks

    columns: root.stacks ? 1 : Math.max(root.layout.widths.length, 1)
    columnSpacing: V5PageLooks.metrics.rowGutter
    rowSpacing: V5PageLooks.metrics.rowGutter
    horizontalItemAlignment: Grid.AlignHCenter
    verticalItemAlignment: Grid.AlignTop
}
