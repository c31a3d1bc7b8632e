// A number whose new value rolls in from 8 points below, in whole pixels (at most nine frames a change). The roll
// is skipped while `rolls` is false and under Reduce Motion, read at each change. With `bandOnly` (a value that
// follows the machine's samples, which change it at each one), it rolls only when its band (`band`, its colour by
// default) changes with it, told at the end of the event loop's turn once both have arrived in whatever order.
import QtQuick
import Orvanel

Text {
    id: root
    property bool rolls: true
    property int duration: 300
    property real rollOffset: 0
    property bool bandOnly: false
    property color band: root.color
    property color shownBand
    property bool changed: false

    textFormat: Text.PlainText
    Component.onCompleted: root.shownBand = root.band
    onTextChanged: {
        if (!root.rolls || V5Motion.reduce || root.bandOnly) {
            roll.stop();
            root.rollOffset = 0;
            if (root.bandOnly) {
                root.changed = true;
                Qt.callLater(root.settle);
            }
            return;
        }
        roll.restart();
    }
    onBandChanged: if (root.bandOnly) Qt.callLater(root.settle)

    function settle() {
        const rolls = root.changed && root.rolls && !V5Motion.reduce && !Qt.colorEqual(root.band, root.shownBand);
        root.changed = false;
        root.shownBand = root.band;
        if (rolls) roll.restart();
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
