// A number of the first-generation Startup page that rolls when it changes: the old value rises and fades out while
// the new one rises into place from below (counting up), with the page's timing curve; at once under Reduce Motion.
// Its size is the new value's.
import QtQuick
import Orvanel

Item {
    id: root
    property string text
    property font font
    property color color
    // The page's change of a count: its curve over 0.2 s.
    readonly property int duration: 200
    readonly property real rise: Math.round(current.implicitHeight * 0.6)
    property string shown
    property bool ready: false

    implicitWidth: current.implicitWidth
    implicitHeight: current.implicitHeight

    Component.onCompleted: {
        root.shown = root.text
        root.ready = true
    }
    onTextChanged: {
        if (!root.ready || root.text === root.shown) return
        leaving.text = root.shown
        root.shown = root.text
        if (V5Motion.reduce) {
            roll.stop()
            leaving.opacity = 0
            current.y = 0
            current.opacity = 1
            return
        }
        roll.restart()
    }

    Text {
        id: leaving
        objectName: "leavingNumber"
        textFormat: Text.PlainText
        font: root.font
        color: root.color
        opacity: 0
    }
    Text {
        id: current
        objectName: "currentNumber"
        text: root.shown
        textFormat: Text.PlainText
        font: root.font
        color: root.color
    }
    ParallelAnimation {
        id: roll
        NumberAnimation {
            target: leaving; property: "y"; from: 0; to: -root.rise; duration: root.duration
            easing.type: Easing.BezierSpline; easing.bezierCurve: LumenoControls.curve
        }
        NumberAnimation {
            target: leaving; property: "opacity"; from: 1; to: 0; duration: root.duration
            easing.type: Easing.BezierSpline; easing.bezierCurve: LumenoControls.curve
        }
        NumberAnimation {
            target: current; property: "y"; from: root.rise; to: 0; duration: root.duration
            easing.type: Easing.BezierSpline; easing.bezierCurve: LumenoControls.curve
        }
        NumberAnimation {
            target: current; property: "opacity"; from: 0; to: 1; duration: root.duration
            easing.type: Easing.BezierSpline; easing.bezierCurve: LumenoControls.curve
        }
    }
}
