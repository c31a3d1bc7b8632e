// The first control set's segmented control: one text segment per option of `options` ({label, tag}), in that
// order and sharing the row equally; a segment is selected when its tag equals `selection` (none when nothing
// matches, every one whose tag matches). A press asks for its tag through `chosen` (the owner writes it), at
// once. Never takes focus.
import QtQuick
import Orvanel

Item {
    id: root
    readonly property orvanelContentPalette contentPalette: OrvanelPalette.of(root.V5Env.v5IsDark)
    required property var options
    required property var selection
    signal chosen(var tag)

    readonly property int count: segments.count
    // Equal shares: each segment as wide as the widest one wants.
    readonly property real widest: {
        let widest = 0;
        for (let i = 0; i < segments.count; ++i)
            widest = Math.max(widest, segments.itemAt(i) ? segments.itemAt(i).implicitWidth : 0);
        return widest;
    }

    implicitWidth: root.count * root.widest + 2 * Math.max(root.count - 1, 0) + 4
    implicitHeight: lineProbe.implicitHeight + 14

    Text {
        id: lineProbe
        visible: false
        text: "Ag"
        font: OrvanelSwitchLooks.segmentSelected
    }

    V5Shape {
        anchors.fill: parent
        radius: OrvanelRadius.medium
        continuous: true
        fill: root.contentPalette.vCBg
    }
    Row {
        id: row
        x: 2
        y: 2
        spacing: 2

        Repeater {
            id: segments
            model: root.options
            delegate: Item {
                id: segment
                required property var modelData
                required property int index
                readonly property bool isSelected: segment.modelData.tag === root.selection
                objectName: "segment" + segment.index
                implicitWidth: Math.max(selectedLabel.implicitWidth, label.implicitWidth) + 24
                width: (root.width - 4 - 2 * (root.count - 1)) / root.count
                height: root.height - 4
                Accessible.role: Accessible.Button
                Accessible.name: segment.modelData.label
                Accessible.checkable: true
                Accessible.checked: segment.isSelected

                Item {
                    objectName: "face"
                    anchors.fill: parent
                    visible: segment.isSelected

                    V5DropShadow {
                        anchors.fill: parent
                        anchors.margins: -extent
                        radius: 5
                        blur: 1.5
                        offsetY: 1
                        color: OrvanelSwitchLooks.segmentShadow
                    }
                    V5Shape {
                        anchors.fill: parent
                        radius: 5
                        continuous: true
                        fill: root.contentPalette.vCCard
                        stroke: root.contentPalette.vCBorder
                        strokeWidth: 1
                    }
                }
                // Both weights measured, so a selection never changes the widths.
                Text {
                    id: selectedLabel
                    visible: false
                    text: segment.modelData.label
                    textFormat: Text.PlainText
                    font: OrvanelSwitchLooks.segmentSelected
                }
                Text {
                    id: label
                    objectName: "label"
                    anchors.centerIn: parent
                    width: Math.min(implicitWidth, parent.width - 24)
                    elide: Text.ElideRight
                    text: segment.modelData.label
                    textFormat: Text.PlainText
                    font: segment.isSelected ? OrvanelSwitchLooks.segmentSelected : OrvanelSwitchLooks.segment
                    color: segment.isSelected ? root.contentPalette.vCText : root.contentPalette.vCText2
                }
                TapHandler {
                    onTapped: root.chosen(segment.modelData.tag)
                }
            }
        }
    }
    V5Shape {
        anchors.fill: parent
        radius: OrvanelRadius.medium
        continuous: true
        stroke: root.contentPalette.vCBorder
        strokeWidth: 1
    }
}
