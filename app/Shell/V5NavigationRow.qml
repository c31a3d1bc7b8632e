// One destination of the sidebar: icon, and when expanded its title and count, on the background of its state.
// The row keeps only its hover flag; a click asks the shell to go there.
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Orvanel

T.AbstractButton {
    id: root
    required property v5NavigationRow row
    required property bool isCollapsed
    signal navigationRequested(string destinationName)
    readonly property var metrics: V5ShellLooks.metrics
    readonly property v5NavigationRowLook look: V5ShellLooks.rowLook(root.row.destinationName, root.row.isActive,
                                                                     root.hovered, root.V5Env.v5IsDark)

    implicitHeight: Math.max(root.metrics.rowMinimumHeight, rowContent.implicitHeight)
    hoverEnabled: true
    focusPolicy: Qt.NoFocus
    onClicked: root.navigationRequested(root.row.destinationName)
    Accessible.role: Accessible.Button
    Accessible.name: root.row.accessibilityLabel
    Accessible.selected: root.row.isActive
    ToolTip.visible: root.row.hasTooltip && root.hovered
    ToolTip.text: root.row.tooltip

    background: V5Shape {
        objectName: "rowBackground"
        radius: root.metrics.rowRadius
        fill: root.look.fill
        stroke: root.look.border

        Behavior on fill {
            enabled: !V5Motion.reduce
            ColorAnimation {
                duration: V5Motion.pressDuration
                easing.type: Easing.BezierSpline
                easing.bezierCurve: V5Motion.standard
            }
        }
    }

    contentItem: Item {
        implicitHeight: rowContent.implicitHeight

        // Placed by bindings, not by a Row: a count that changes width moves the texts as it is set, not while
        // the next frame is laid out (which would draw that frame twice).
        Item {
            id: rowContent
            readonly property real spacing: root.metrics.rowSpacing
            x: root.isCollapsed ? (parent.width - rowContent.width) / 2 : root.metrics.rowSideMarginExpanded
            anchors.verticalCenter: parent.verticalCenter
            width: root.isCollapsed ? rowIcon.width : parent.width - 2 * root.metrics.rowSideMarginExpanded
            implicitHeight: Math.max(rowIcon.height, rowTitle.visible ? rowTitle.height : 0,
                                     rowCount.visible ? rowCount.height : 0)
            height: implicitHeight

            V5IconView {
                id: rowIcon
                objectName: "rowIcon"
                anchors.verticalCenter: parent.verticalCenter
                icon: root.row.icon
                box: root.metrics.rowIconBox
                glyph: root.metrics.rowIconGlyph
                tint: root.look.iconTint

                Behavior on tint {
                    enabled: !V5Motion.reduce
                    ColorAnimation {
                        duration: V5Motion.pressDuration
                        easing.type: Easing.BezierSpline
                        easing.bezierCurve: V5Motion.standard
                    }
                }
            }
            Text {
                id: rowTitle
                objectName: "rowTitle"
                x: rowIcon.width + rowContent.spacing
                anchors.verticalCenter: parent.verticalCenter
                visible: !root.isCollapsed
                width: rowContent.width - rowIcon.width - rowContent.spacing
                       - (rowCount.visible ? rowCount.implicitWidth + root.metrics.rowCountMinimumSpace : 0)
                text: root.row.title
                font: root.look.titleFont
                color: root.look.textColor
                elide: Text.ElideRight
                maximumLineCount: 1
                Accessible.ignored: true
            }
            Text {
                id: rowCount
                objectName: "rowCount"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                visible: root.row.hasCount
                // What the title leaves: the count's own width and the minimum space, less the spacing.
                width: implicitWidth + root.metrics.rowCountMinimumSpace - rowContent.spacing
                horizontalAlignment: Text.AlignRight
                text: root.row.countText
                font: root.look.countFont
                color: root.look.textColor
                Accessible.ignored: true
            }
        }
    }
}
