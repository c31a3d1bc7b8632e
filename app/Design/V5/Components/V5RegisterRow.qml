// One row of a register: leading view, title over an optional subtitle, trailing view and an optional status dot,
// on a rounded background that shows selection and hover. The row has no action; the rounded shape is its hit
// area, so the pointer is over the row wherever it is inside that shape. Leading and trailing are components
// the page gives; what they announce joins the row's one accessible name.
import QtQuick
import Orvanel

Item {
    id: root
    required property string title
    property var subtitle  // a text, or undefined for none
    property var status  // a V5Status value, or undefined for none
    property bool isSelected: false
    property Component leading
    property Component trailing
    readonly property bool isHovering: hover.hovered
    readonly property v5RegisterRowLook look: V5RegisterLooks.row(root.isSelected, root.isHovering, root.subtitle,
                                                                  root.status, root.V5Env.v5IsDark)
    // How much of the hover fill shows, 0 to 1; eased unless motion is reduced.
    property real hoverAmount: root.isHovering ? 1 : 0

    implicitWidth: contentRow.implicitWidth + 2 * root.look.paddingX
    implicitHeight: Math.max(root.look.minimumHeight, contentRow.implicitHeight)
    containmentMask: background
    Accessible.role: Accessible.ListItem
    Accessible.selected: root.isSelected
    Accessible.name: V5RegisterLooks.rowAccessibleName(root.title, root.subtitle,
                                                       leadingView.item ? leadingView.item.Accessible.name : "",
                                                       trailingView.item ? trailingView.item.Accessible.name : "",
                                                       root.status)

    Behavior on hoverAmount {
        enabled: !V5Motion.reduce
        NumberAnimation {
            duration: V5Motion.pressDuration
            easing.type: Easing.BezierSpline
            easing.bezierCurve: V5Motion.standard
        }
    }

    HoverHandler {
        id: hover
    }

    V5Shape {
        id: background
        objectName: "background"
        anchors.fill: parent
        radius: root.look.radius
        fill: root.look.hoverFill
        opacity: root.hoverAmount
    }
    V5Shape {
        objectName: "selectedBackground"
        anchors.fill: parent
        visible: root.isSelected
        radius: root.look.radius
        fill: root.look.selectedFill
    }

    Row {
        id: contentRow
        x: root.look.paddingX
        width: root.width - 2 * root.look.paddingX
        height: root.height
        spacing: root.look.spacing

        Loader {
            id: leadingView
            anchors.verticalCenter: parent.verticalCenter
            visible: root.leading !== null
            sourceComponent: root.leading
        }
        Column {
            id: textColumn
            objectName: "textColumn"
            anchors.verticalCenter: parent.verticalCenter
            // What the other items and the spacer at its minimum leave: the spacer's flexible part is the unused
            // end of the column.
            width: Math.max(0, contentRow.width - textColumn.x - contentRow.spacing - spacer.width
                            - (trailingView.visible ? trailingView.width + contentRow.spacing : 0)
                            - (statusDot.visible ? statusDot.width + contentRow.spacing : 0))
            spacing: root.look.lineSpacing

            Text {
                objectName: "title"
                width: textColumn.width
                text: root.title
                font: root.look.titleFont
                color: root.look.titleColor
                elide: Text.ElideMiddle
                maximumLineCount: 1
                Accessible.ignored: true
            }
            // Often a sentence: its middle cut falls between words.
            Text {
                objectName: "subtitle"
                width: textColumn.width
                visible: root.look.hasSubtitle
                text: V5ControlLooks.middleAtWords(root.look.subtitle, root.look.subtitleFont, textColumn.width)
                font: root.look.subtitleFont
                color: root.look.subtitleColor
                elide: Text.ElideMiddle
                maximumLineCount: 1
                Accessible.ignored: true
            }
        }
        Item {
            id: spacer
            width: root.look.spacing
            height: 1
        }
        Loader {
            id: trailingView
            anchors.verticalCenter: parent.verticalCenter
            visible: root.trailing !== null
            sourceComponent: root.trailing
        }
        V5StatusDot {
            id: statusDot
            objectName: "statusDot"
            anchors.verticalCenter: parent.verticalCenter
            visible: root.look.hasStatus
            status: root.look.status
            side: root.look.dotSide
            accessibilityLabel: root.look.statusLabel
        }
    }
}
