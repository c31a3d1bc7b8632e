// A number whose new value rolls in from 8 points below, in whole pixels (at most nine frames a change). The roll
// is skipped while `rolls` is false and under Reduce Motion, read at each change.
import QtQuick
import Orvanel

Text {
    id: root
    property bool rolls: true
    property int duration: 300
    property real rollOffset: 0

    textFormat: Text.PlainText
    onTextChanged: {
        if (!root.rolls || V5Motion.reduce) {
            roll.stop();
            root.rollOffset = 0;
            return;
        }
        roll.restart();
    }
    transform: Translate { y: Math.round(root.rollOffset) }
    NumberAnimation {
        id: roll
        target: root
        property: "rollOffset"
        from: 8
        to: 0
        duration: root.duration
        easing.type: Easing.InOutQuad
    }
}
