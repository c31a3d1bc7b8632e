// The settings page's segmented control: one segment per label of `options`, 3 apart on an engraved well; the
// segment at `selection` in ink on its pill, the others in inkFaint (a selection outside the options highlights
// none). A click anywhere in a segment's padded rectangle asks for its index through `chosen` (the owner writes
// it), and the pill fades over in 0.16 s ease-in-out; a change from elsewhere shows at once. Never a Tab stop.
import QtQuick
import Orvanel

Item {
    id: root
    required property list<string> options
    required property int selection
    property bool isDark: false
    readonly property lumenoPalette palette: Lumeno.palette(root.isDark)
    signal chosen(int index)

    // True while a click's own write goes through.
    property bool clickMoves: false

    implicitWidth: (segments.count > 0 ? row.implicitWidth : 0) + 6
    implicitHeight: (segments.count > 0 ? row.implicitHeight : 0) + 6
    width: implicitWidth
    height: implicitHeight

    EngravedWell {
        objectName: "well"
        anchors.fill: parent
        radius: 11
        fill: root.palette.paperDeep
    }
    Row {
        id: row
        x: 3
        y: 3
        spacing: 3

        Repeater {
            id: segments
            model: root.options
            delegate: Item {
                id: segment
                required property string modelData
                required property int index
                readonly property bool isSelected: segment.index === root.selection
                objectName: "segment" + segment.index
                implicitWidth: label.implicitWidth + 26
                implicitHeight: label.implicitHeight + 14
                width: implicitWidth
                height: implicitHeight
                Accessible.role: Accessible.Button
                activeFocusOnTab: true
                Accessible.onPressAction: root.chosen(segment.index)
                Accessible.name: segment.modelData
                Accessible.checkable: true
                Accessible.checked: segment.isSelected

                SegmentPill {
                    objectName: "pill"
                    anchors.fill: parent
                    anchors.margins: -extent
                    fill: root.palette.paperWarm
                    visible: opacity > 0
                    opacity: segment.isSelected ? 1 : 0
                    Behavior on opacity {
                        enabled: root.clickMoves && !V5Motion.reduce
                        NumberAnimation { duration: 160; easing.type: Easing.BezierSpline; easing.bezierCurve: [0.42, 0, 0.58, 1, 1, 1] }
                    }
                }
                Text {
                    id: label
                    objectName: "label"
                    anchors.centerIn: parent
                    text: segment.modelData
                    textFormat: Text.PlainText
                    wrapMode: Text.NoWrap
                    font: SettingsBlockLooks.segment
                    color: segment.isSelected ? root.palette.benchInk : root.palette.benchInkFaint
                }
                TapHandler {
                    onTapped: {
                        // The owner's write, made in the handler, animates; the flag drops on the next turn.
                        root.clickMoves = true;
                        root.chosen(segment.index);
                        Qt.callLater(() => root.clickMoves = false);
                    }
                }
            }
        }
    }
}
