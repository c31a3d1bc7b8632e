// The more-destinations tile of the folded drop zone: a drag of files entering it unfolds the grid; a drop on it is
// refused.
import QtQuick
import QtQuick.Controls
import QtQuick.Shapes
import Orvanel

Item {
    id: root
    required property real largeur
    required property int reste
    property var surSurvol: function () {}
    readonly property bool visee: zone.containsDrag

    width: root.largeur
    height: 64
    Accessible.role: Accessible.Button
    Accessible.name: "Voir les " + root.reste + " autres destinations"
    ToolTip.visible: survol.hovered
    ToolTip.text: "Voir les autres destinations"
    onViseeChanged: if (root.visee) root.surSurvol()

    Shape {
        anchors.fill: parent
        ShapePath {
            id: trace
            readonly property real w: root.width - 0.5
            readonly property real h: root.height - 0.5
            readonly property real r: Math.min(12, trace.w / 2, trace.h / 2)
            strokeColor: Qt.rgba(1, 1, 1, root.visee ? 0.42 : 0.18)
            strokeWidth: 1
            strokeStyle: ShapePath.DashLine
            dashPattern: [4, 4]
            fillColor: "transparent"
            startX: 0.5 + trace.r
            startY: 0.5
            PathLine { x: trace.w - trace.r; y: 0.5 }
            PathArc { x: trace.w; y: 0.5 + trace.r; radiusX: trace.r; radiusY: trace.r }
            PathLine { x: trace.w; y: trace.h - trace.r }
            PathArc { x: trace.w - trace.r; y: trace.h; radiusX: trace.r; radiusY: trace.r }
            PathLine { x: 0.5 + trace.r; y: trace.h }
            PathArc { x: 0.5; y: trace.h - trace.r; radiusX: trace.r; radiusY: trace.r }
            PathLine { x: 0.5; y: 0.5 + trace.r }
            PathArc { x: 0.5 + trace.r; y: 0.5; radiusX: trace.r; radiusY: trace.r }
        }
    }
    Column {
        anchors.centerIn: parent
        spacing: 6
        V5IconView {
            anchors.horizontalCenter: parent.horizontalCenter
            icon: V5DepotLooks.glypheSuite
            box: 26
            glyph: 15
            tint: V5DepotLooks.moyenne
        }
        Text {
            width: Math.max(0, root.largeur - 8)
            horizontalAlignment: Text.AlignHCenter
            text: root.reste + " de plus"
            font: V5DepotLooks.resteDeTuile
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 9
            elide: Text.ElideRight
            maximumLineCount: 1
            color: V5DepotLooks.faible
            Accessible.ignored: true
        }
    }
    HoverHandler {
        id: survol
    }
    DropArea {
        id: zone
        anchors.fill: parent
        keys: ["text/uri-list"]
        onEntered: drag => { drag.accepted = V5DepotLooks.queDesFichiers(drag.urls); }
        onDropped: drop => { drop.accepted = false; }
    }
}
