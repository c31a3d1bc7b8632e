// The disk bar: a track of the page colour, and over it the segments left to right, 1 point apart, each at
// least 2 points wide, cut at the right end. What no segment covers stands for the free space.
import QtQuick
import Orvanel

Item {
    id: root
    readonly property orvanelContentPalette contentPalette: OrvanelPalette.of(root.V5Env.v5IsDark)
    required property storageDiskLook look
    readonly property var spans: root.look.spans(root.width)

    implicitHeight: 8

    V5Shape {
        anchors.fill: parent
        radius: 4
        continuous: true
        fill: root.contentPalette.vCBg
    }
    Item {
        objectName: "segments"
        anchors.fill: parent
        clip: true
        Repeater {
            model: root.spans
            delegate: Rectangle {
                required property var modelData
                objectName: "segment-" + modelData.id
                x: modelData.x
                width: modelData.width
                height: root.height
                visible: width > 0
                color: OrvanelPalette.inAppearance(modelData.color, root.V5Env.v5IsDark)
            }
        }
    }
    // The bar's rounded ends: the card's colour laid around the track's shape covers the segments' square corners.
    Rectangle {
        anchors.fill: parent
        anchors.margins: -4
        radius: 8
        color: "transparent"
        border.width: 4
        border.color: root.contentPalette.vCCard
    }
}
