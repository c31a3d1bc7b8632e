// The large tinted surface that opens a page: the scene fill (tinted by the tone when given, none when the
// content carries its own surface), a hairline, and always the elevation shadow.
import QtQuick
import Orvanel

Item {
    id: root
    property real radius: 22
    property bool hasTone: false
    property v5Tone tone
    property bool porteMatiere: false
    readonly property v5ContainerLook look: V5ContainerLooks.sceneCard(root.hasTone, root.tone, root.porteMatiere,
                                                                       root.V5Env.v5IsDark)
    default property alias content: contentArea.data

    implicitWidth: contentArea.childrenRect.width
    implicitHeight: contentArea.childrenRect.height

    V5DropShadow {
        anchors.fill: parent
        anchors.margins: -extent
        radius: root.radius
        blur: root.look.shadowBlur
        offsetX: root.look.shadowX
        offsetY: root.look.shadowY
        color: root.look.shadowColor
    }
    V5Shape {
        anchors.fill: parent
        radius: root.radius
        fill: root.look.fill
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
