// A recessed slot: the inner-shadow fill at the first nesting level, plain inset deeper; a hairline in the
// caller's border colour over its content, which reads one nesting level more.
import QtQuick
import Orvanel

Item {
    id: root
    property real radius: 12
    property color border: root.V5Env.tokens.stroke
    readonly property v5ContainerLook look: V5ContainerLooks.well(root.border, root.V5Env.v5InsetLevel,
                                                                  root.V5Env.v5IsDark)
    default property alias content: contentArea.data

    V5Env.container: V5Env.Well
    implicitWidth: contentArea.childrenRect.width
    implicitHeight: contentArea.childrenRect.height

    V5Shape {
        anchors.fill: parent
        radius: root.radius
        fill: root.look.fill
        innerShadows: root.look.innerShadows
    }
    Item {
        id: contentArea
        anchors.fill: parent
    }
    V5Shape {
        anchors.fill: parent
        radius: root.radius
        stroke: root.look.stroke
    }
}
