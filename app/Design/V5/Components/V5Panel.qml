// A recessed area (inner-shadow fill) when it lies directly on a card or page, a frosted one inside a well or
// panel; a hairline over its content, which reads one nesting level more.
import QtQuick
import Orvanel

Item {
    id: root
    property real radius: 12
    readonly property bool isRecessed: root.V5Env.v5InsetLevel < 1
    readonly property v5ContainerLook look: V5ContainerLooks.panel(root.V5Env.v5InsetLevel, root.V5Env.v5IsDark)
    default property alias content: contentArea.data

    V5Env.container: V5Env.Panel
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
