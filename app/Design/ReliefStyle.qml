// The workbench relief around its content (the item's children): the plate of radius `radius` under them, its
// lower face and bevel over them, the three shadows around it. The variant is the window's (`isDark`). It adds no
// inset: callers pad their content. The software scene graph clips only to rectangles, so the content itself is
// not cut to the rounded outline.
import QtQuick
import Orvanel

Item {
    id: root
    property real radius: 15
    property bool isDark: false
    default property alias content: body.data

    implicitWidth: body.childrenRect.width
    implicitHeight: body.childrenRect.height

    ReliefUnderlay {
        objectName: "reliefUnder"
        anchors.fill: parent
        anchors.margins: -extent
        radius: root.radius
        isDark: root.isDark
    }
    Item {
        id: body
        anchors.fill: parent
    }
    ReliefOverlay {
        objectName: "reliefOver"
        anchors.fill: parent
        radius: root.radius
        isDark: root.isDark
    }
}
