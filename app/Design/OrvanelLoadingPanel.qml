// A page area waiting for data: the thinking indicator above a short caption, centred across the width given,
// with `verticalPadding` of room above and below.
import QtQuick
import Orvanel

Item {
    id: root
    required property string caption
    required property real size
    required property real verticalPadding

    implicitWidth: stack.implicitWidth
    implicitHeight: stack.implicitHeight + 2 * root.verticalPadding

    Column {
        id: stack
        objectName: "stack"
        y: root.verticalPadding
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: MascotLooks.panelSpacing

        OrvanelThinkingIndicator {
            objectName: "indicator"
            anchors.horizontalCenter: parent.horizontalCenter
            size: root.size
        }
        Text {
            objectName: "caption"
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.caption
            font: MascotLooks.captionFont
            color: MascotLooks.captionColor
        }
    }
}
