// The persona family's segmented choice: the options side by side on a sunken track, the chosen one on a card
// with a faint shadow; a tap asks for that index (the owner writes it), and the highlight follows in 0.16 s
// (at once under Reduce Motion). It takes no keyboard focus.
import QtQuick
import Orvanel

Item {
    id: root
    required property list<string> options
    required property int selection
    property bool isDark: false
    readonly property lumenoPalette palette: Lumeno.palette(root.isDark)
    // Whether the highlight fades to the next choice: Reduce Motion is read at the tap, never bound.
    property bool fades: false
    signal chosen(int index)

    implicitWidth: row.implicitWidth + 4
    implicitHeight: row.implicitHeight + 4

    V5Shape {
        anchors.fill: parent
        radius: 10
        continuous: true
        fill: root.palette.sunken
    }
    Row {
        id: row
        x: 2
        y: 2
        Repeater {
            model: root.options
            delegate: Item {
                id: segment
                required property string modelData
                required property int index
                readonly property bool isSelected: segment.index === root.selection
                objectName: "segment:" + segment.modelData
                implicitWidth: label.implicitWidth + 30
                implicitHeight: label.implicitHeight + 14
                width: implicitWidth
                height: implicitHeight
                Accessible.role: Accessible.Button
                activeFocusOnTab: true
                Accessible.onPressAction: {
                    root.fades = !V5Motion.reduce;
                    root.chosen(segment.index);
                }
                Accessible.name: segment.modelData
                Accessible.checked: segment.isSelected

                Item {
                    objectName: "highlight"
                    anchors.fill: parent
                    opacity: segment.isSelected ? 1 : 0
                    Behavior on opacity {
                        enabled: root.fades
                        NumberAnimation {
                            duration: LumenoControls.selectionDuration
                            easing.type: Easing.BezierSpline
                            easing.bezierCurve: LumenoControls.curve
                        }
                    }
                    V5DropShadow {
                        anchors.fill: parent
                        anchors.margins: -extent
                        radius: 8
                        blur: 2
                        offsetY: 1
                        color: Qt.rgba(0, 0, 0, 0.1)
                    }
                    V5Shape {
                        anchors.fill: parent
                        radius: 8
                        continuous: true
                        fill: root.palette.card
                    }
                }
                Text {
                    id: label
                    anchors.centerIn: parent
                    text: segment.modelData
                    textFormat: Text.PlainText
                    font: Lumeno.bricolage(Font.DemiBold, 12.5)
                    color: segment.isSelected ? root.palette.ink : root.palette.inkFaint
                }
                TapHandler {
                    onTapped: {
                        root.fades = !V5Motion.reduce;
                        root.chosen(segment.index);
                    }
                }
            }
        }
    }
}
