// A small drawn button: its face keeps its drawn size in the layout while the press area grows around it, across
// to 24 wide at least and down to `verticale` high when given (else by as much as across).
import QtQuick
import QtQuick.Controls

Item {
    id: root
    required property real dessin
    property real verticale: -1
    required property string mot
    default property alias etiquette: face.data
    readonly property real margeX: Math.max(0, (24 - root.dessin) / 2)
    readonly property real margeY: root.verticale >= 0 ? Math.max(0, (root.verticale - root.dessin) / 2) : root.margeX
    signal action()

    implicitWidth: face.childrenRect.width
    implicitHeight: face.childrenRect.height
    Accessible.role: Accessible.Button
    Accessible.name: root.mot
    Accessible.focusable: true
    Accessible.onPressAction: root.action()
    ToolTip.visible: prise.containsMouse
    ToolTip.text: root.mot

    Item {
        id: face
        anchors.fill: parent
    }
    MouseArea {
        id: prise
        objectName: "prise"
        anchors.fill: parent
        anchors.leftMargin: -root.margeX
        anchors.rightMargin: -root.margeX
        anchors.topMargin: -root.margeY
        anchors.bottomMargin: -root.margeY
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: root.action()
    }
}
