// The workbench's raised tile around its content (the item's children), of corner radius `radius`: the paperWarm
// tile and its faint shadow behind, a light edge over. `ground` is the colour the content shows at its edge (the
// tile's own paperWarm unless the content covers it). No inset of its own: the content keeps its size.
import QtQuick
import Orvanel

Item {
    id: root
    property real radius: 9
    property bool isDark: false
    property color ground: Lumeno.palette(root.isDark).paperWarm
    default property alias content: body.data

    implicitWidth: body.childrenRect.width
    implicitHeight: body.childrenRect.height

    EmbossBack {
        anchors.fill: parent
        anchors.margins: -extent
        radius: root.radius
        fill: Lumeno.palette(root.isDark).paperWarm
    }
    Item {
        id: body
        anchors.fill: parent
    }
    EmbossEdge {
        objectName: "embossEdge"
        anchors.fill: parent
        radius: root.radius
        ground: root.ground
    }
}
