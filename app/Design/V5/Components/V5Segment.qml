// A row of mutually exclusive options in a recessed track; one raised indicator sits behind the chosen option and
// glides when a tap chose it. The selection is the caller's: a tap asks for it through selectionRequested.
import QtQuick
import QtQuick.Templates as T
import Orvanel

Item {
    id: root
    required property var options  // [{tag, label}], left to right
    property var selection
    property string accessibilityLabel
    property string emphasis: "standard"
    signal selectionRequested(var tag)
    readonly property v5SegmentLook look: V5ControlLooks.segment(root.emphasis, root.V5Env.v5IsDark,
                                                                 Screen.devicePixelRatio)
    readonly property Item chosenOption: optionRepeater.count > 0 && selectionState.chosenIndex >= 0
                                         ? optionRepeater.itemAt(selectionState.chosenIndex) : null

    implicitWidth: optionRow.implicitWidth + 2 * root.look.trackInset
    implicitHeight: optionRow.implicitHeight + 2 * root.look.trackInset
    width: root.implicitWidth
    height: root.implicitHeight
    Accessible.role: Accessible.Grouping
    Accessible.name: root.accessibilityLabel

    V5SegmentSelection {
        id: selectionState
        options: root.options
        selection: root.selection
        reduceMotion: V5Motion.reduce
        onSelectionRequested: (tag) => root.selectionRequested(tag)
    }

    V5Well {
        anchors.fill: parent
        visible: !root.look.isOnMatter
        radius: root.look.trackRadius
        border: root.look.trackBorder
    }
    V5Panel {
        anchors.fill: parent
        visible: root.look.isOnMatter
        radius: root.look.trackRadius
    }
    V5Shape {
        anchors.fill: parent
        visible: root.look.isOnMatter
        radius: root.look.trackRadius
        stroke: root.look.trackBorder
        strokeWidth: root.look.hairline
    }

    V5Shape {
        id: indicator
        objectName: "indicator"
        visible: root.chosenOption !== null
        x: root.look.trackInset + (root.chosenOption ? root.chosenOption.x : 0)
        y: root.look.trackInset
        width: root.chosenOption ? root.chosenOption.width : 0
        height: optionRow.height
        radius: root.look.indicatorRadius
        fill: root.look.indicatorFill
        stroke: root.look.indicatorBorder
        strokeWidth: root.look.hairline

        Behavior on x {
            enabled: selectionState.glides
            NumberAnimation {
                duration: V5Motion.pressDuration
                easing.type: Easing.BezierSpline
                easing.bezierCurve: V5Motion.standard
            }
        }
        Behavior on width {
            enabled: selectionState.glides
            NumberAnimation {
                duration: V5Motion.pressDuration
                easing.type: Easing.BezierSpline
                easing.bezierCurve: V5Motion.standard
            }
        }
    }

    Row {
        id: optionRow
        x: root.look.trackInset
        y: root.look.trackInset
        spacing: root.look.optionSpacing

        Repeater {
            id: optionRepeater
            model: root.options

            delegate: T.AbstractButton {
                id: option
                required property var modelData
                required property int index
                readonly property bool isChosen: option.index === selectionState.chosenIndex

                implicitWidth: optionLabel.implicitWidth + 2 * root.look.optionPaddingX
                implicitHeight: Math.max(root.look.optionMinimumHeight, optionLabel.implicitHeight)
                hoverEnabled: false
                focusPolicy: Qt.TabFocus
                text: option.modelData.label
                onClicked: selectionState.tap(option.index)
                Accessible.role: Accessible.Button
                Accessible.name: option.modelData.label
                Accessible.selected: option.isChosen

                contentItem: Text {
                    id: optionLabel
                    text: option.modelData.label
                    font: root.look.font
                    color: option.isChosen ? root.look.chosenInk : root.look.otherInk
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    Accessible.ignored: true
                }
            }
        }
    }
}
