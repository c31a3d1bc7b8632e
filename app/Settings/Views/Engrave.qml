// A well pressed into the surface behind its content (the item's children), of corner radius `radius` and floor
// `fill`. No inset of its own: the well takes the content's size.
import QtQuick
import Orvanel

Item {
    id: root
    property real radius: 8
    required property color fill
    default property alias content: body.data

    implicitWidth: body.childrenRect.width
    implicitHeight: body.childrenRect.height

    EngravedWell {
        anchors.fill: parent
        radius: root.radius
        fill: root.fill
    }
    Item {
        id: body
        anchors.fill: parent
    }
}
