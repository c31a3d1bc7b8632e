// A persona wash behind its content: a rounded rectangle with continuous corners filled with the tone's wash
// ("amber", "good" or "alert"), and over the content the same shape outlined 1 point, centred on its edge, in the
// tone's colour at 32 %. No inset of its own: the caller spaces its content.
import QtQuick
import Orvanel

Item {
    id: root
    property string tone: "amber"
    property real radius: 12
    property bool isDark: false
    readonly property lumenoControlLook look: LumenoControls.wash(root.tone, root.isDark)
    default property alias content: body.data

    implicitWidth: body.childrenRect.width
    implicitHeight: body.childrenRect.height

    V5Shape {
        objectName: "ground"
        anchors.fill: parent
        radius: root.radius
        continuous: true
        fill: root.look.fill
    }
    Item {
        id: body
        anchors.fill: parent
    }
    // Centred on the edge: half a point outside the content's rectangle, half inside.
    V5Shape {
        objectName: "outline"
        anchors.fill: parent
        anchors.margins: -0.5
        radius: root.radius + 0.5
        continuous: true
        stroke: root.look.outline
        strokeWidth: 1
    }
}
