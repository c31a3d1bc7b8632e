// In place of a ring or tick gauge whose value is not measured: the bare track and a dash, never a number.
import QtQuick
import Orvanel

Item {
    id: root
    property real size: 120
    property real stroke: 10
    property bool isDark: false
    readonly property lumenoPalette palette: Lumeno.palette(root.isDark)

    implicitWidth: root.size
    implicitHeight: root.size
    Accessible.name: "non mesuré"

    LumenoArc {
        anchors.centerIn: parent
        width: root.size
        height: root.size
        lineWidth: root.stroke
        color: root.palette.sunken
        trim: 1
    }
    Text {
        anchors.centerIn: parent
        text: "—"
        font: Lumeno.spline(Font.DemiBold, root.size * 0.24)
        color: root.palette.inkFaint
    }
}
