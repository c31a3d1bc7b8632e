// A row of equal rounded cells sharing the width; the lit ones, from the left, take the tint and rise a little.
// Read as one element: the share's resource and how many cells are lit.
import QtQuick
import Orvanel

Item {
    id: root
    required property real share
    required property color tint
    property string resource: "processor"
    property int count: 12
    property real cellHeight: 22
    // The lit cells the page holds against a share that wobbles at a cell's edge; below 0, the share's own.
    property int held: -1
    readonly property v5MassCellsLook look: V5RankLooks.massCells(root.share, root.count, root.resource,
                                                                  root.V5Env.v5IsDark, root.held)
    readonly property int lit: root.look.lit

    implicitHeight: root.cellHeight
    Accessible.role: Accessible.ProgressBar
    Accessible.name: root.look.accessibleName
    Accessible.description: root.look.accessibleValue

    // Placed by bindings, not by a Row: cells given a width by the plate's layout take their places as it is set,
    // not while the next frame is laid out (which would draw that frame twice).
    Item {
        id: cellRow
        readonly property real spacing: root.look.spacing
        readonly property real cellWidth: Math.max(0, (root.width - cellRow.spacing * (root.count - 1)) / root.count)
        width: root.width
        height: root.cellHeight
        anchors.verticalCenter: parent.verticalCenter

        Repeater {
            model: Math.max(root.count, 0)

            delegate: V5Shape {
                id: cell
                required property int index
                readonly property bool isLit: cell.index < root.lit

                objectName: "cell:" + cell.index
                x: cell.index * (cellRow.cellWidth + cellRow.spacing)
                width: cellRow.cellWidth
                height: root.cellHeight
                y: cell.isLit ? -root.look.rise : 0
                radius: root.look.radius
                fill: cell.isLit ? root.tint : root.look.unlitFill
                Accessible.ignored: true

                Behavior on fill {
                    enabled: !V5Motion.reduce
                    ColorAnimation {
                        duration: V5Motion.progressDuration
                        easing.type: Easing.BezierSpline
                        easing.bezierCurve: V5Motion.standard
                    }
                }
                Behavior on y {
                    enabled: !V5Motion.reduce
                    NumberAnimation {
                        duration: V5Motion.progressDuration
                        easing.type: Easing.BezierSpline
                        easing.bezierCurve: V5Motion.standard
                    }
                }
            }
        }
    }
}
