// One mascot GIF of the program's resources in a `size` x `size` square, animated or still; an empty square when
// the resource is missing or unreadable. It plays only while on screen in the active window.
import QtQuick
import Orvanel

Item {
    id: root
    required property string name
    required property real size
    required property bool animates
    property real cornerRadius: 0  // the picture's corners, rounded
    // A glow around the picture's opaque parts, spreading beyond the square.
    property color glowColor: "transparent"
    property real glowRadius: 0

    implicitWidth: root.size
    implicitHeight: root.size
    Accessible.ignored: true

    GIFImageView {
        objectName: "gif"
        anchors.centerIn: parent
        width: root.size + (root.glowColor.a > 0 ? 4 * root.glowRadius : 0)
        height: width
        name: root.name
        size: root.size
        animates: root.animates
        cornerRadius: root.cornerRadius
        glowColor: root.glowColor
        glowRadius: root.glowRadius
        seen: root.ScreenPresence.active
    }
}
