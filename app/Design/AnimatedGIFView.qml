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

    implicitWidth: root.size
    implicitHeight: root.size
    Accessible.ignored: true

    GIFImageView {
        objectName: "gif"
        anchors.centerIn: parent
        width: root.size
        height: root.size
        name: root.name
        size: root.size
        animates: root.animates
        cornerRadius: root.cornerRadius
        seen: root.ScreenPresence.active
    }
}
