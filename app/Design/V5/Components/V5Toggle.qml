// A switch-style toggle and its label. The state is the caller's: `isOn` shows it and a click asks for the other
// one through toggleRequested; the toggle never flips itself. The track takes `accent` when on.
import QtQuick
import QtQuick.Templates as T
import Orvanel

T.AbstractButton {
    id: root
    required property bool isOn
    required property v5Tone accent
    signal toggleRequested()
    readonly property v5ToggleLook look: V5ControlLooks.toggle(root.isOn, root.accent, root.V5Env.v5IsDark,
                                                               Screen.devicePixelRatio)

    checkable: false
    checked: root.isOn
    // A switch that cannot be moved now reads as such.
    opacity: root.enabled ? 1 : 0.45
    focusPolicy: Qt.TabFocus
    font: root.look.font
    implicitWidth: track.width + root.look.spacing + label.implicitWidth
    implicitHeight: Math.max(track.height, label.implicitHeight)
    Accessible.role: Accessible.CheckBox
    Accessible.name: root.text
    Accessible.checkable: true
    Accessible.checked: root.isOn
    onClicked: root.toggleRequested()

    contentItem: Item {
        V5Shape {
            id: track
            objectName: "track"
            anchors.verticalCenter: parent.verticalCenter
            width: root.look.trackWidth
            height: root.look.trackHeight
            radius: root.look.trackHeight / 2
            fill: root.look.trackFill
            stroke: root.look.trackBorder
            strokeWidth: root.look.hairline
        }
        V5Shape {
            id: knob
            objectName: "knob"
            anchors.verticalCenter: track.verticalCenter
            x: root.isOn ? track.width - root.look.knobInset - width : root.look.knobInset
            width: root.look.knobSide
            height: root.look.knobSide
            radius: root.look.knobSide / 2
            fill: root.look.knobFill
            stroke: root.look.knobBorder
            strokeWidth: root.look.hairline

            Behavior on x {
                enabled: !V5Motion.reduce
                NumberAnimation {
                    duration: V5Motion.pressDuration
                    easing.type: Easing.BezierSpline
                    easing.bezierCurve: V5Motion.standard
                }
            }
        }
        Text {
            id: label
            objectName: "label"
            x: track.width + root.look.spacing
            anchors.verticalCenter: parent.verticalCenter
            text: root.text
            font: root.look.font
            color: root.look.labelColor
            Accessible.ignored: true
        }
    }
}
