// The persona family's page ground: sand, with a glow of sand wash from a point 80 % across and a tenth of the
// height above the top edge, fading out over 900 points.
import QtQuick
import QtQuick.Shapes
import Orvanel

Item {
    id: root
    property bool isDark: false
    readonly property lumenoPalette palette: Lumeno.palette(root.isDark)

    Accessible.ignored: true

    Rectangle {
        anchors.fill: parent
        color: root.palette.sand
    }
    Shape {
        anchors.fill: parent
        ShapePath {
            strokeWidth: -1
            fillGradient: RadialGradient {
                centerX: root.width * 0.8
                centerY: -root.height * 0.1
                centerRadius: 900
                focalX: centerX
                focalY: centerY
                GradientStop { position: 0; color: root.palette.sandWash }
                GradientStop { position: 1; color: Qt.rgba(root.palette.sandWash.r, root.palette.sandWash.g, root.palette.sandWash.b, 0) }
            }
            startX: 0; startY: 0
            PathLine { x: root.width; y: 0 }
            PathLine { x: root.width; y: root.height }
            PathLine { x: 0; y: root.height }
            PathLine { x: 0; y: 0 }
        }
    }
}
