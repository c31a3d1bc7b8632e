// The owl's silhouette in ink at 5 %, 210 x 188 points, overhanging the chosen bottom corner by 36 points outward
// and 44 down; the owner clips it to its card. It takes no clicks.
import QtQuick
import Orvanel

Item {
    id: root
    property bool trailing: true  // bottomTrailing, else bottomLeading
    property bool isDark: false

    width: 210
    height: 188
    anchors.bottom: parent ? parent.bottom : undefined
    anchors.right: root.trailing && parent ? parent.right : undefined
    anchors.left: !root.trailing && parent ? parent.left : undefined
    anchors.rightMargin: -36
    anchors.leftMargin: -36
    anchors.bottomMargin: -44
    enabled: false
    Accessible.ignored: true

    LumenoOwlDrawing {
        anchors.fill: parent
        hull: Qt.rgba(Lumeno.palette(root.isDark).ink.r, Lumeno.palette(root.isDark).ink.g, Lumeno.palette(root.isDark).ink.b, 0.05)
        eyes: false
    }
}
