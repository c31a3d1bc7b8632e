// One destination of the drop zone: lit in its accent while a drag of files is over it; a drop hands the URLs and
// the tile itself (where a menu the destination opens stands) to `surLacher`, whose answer says whether the drop
// is taken.
import QtQuick
import QtQuick.Controls
import Orvanel

Item {
    id: root
    required property int action
    required property real largeur
    property var surLacher: function (urls, tuile) { return false; }
    readonly property bool visee: zone.containsDrag
    readonly property color accent: V5DepotLooks.accent(root.action, root.V5Env.v5IsDark)
    readonly property string titre: V5DepotLooks.titre(root.action)

    width: root.largeur
    height: 64
    Accessible.role: Accessible.Button
    Accessible.name: "Destination : " + root.titre
    ToolTip.visible: survol.hovered
    ToolTip.text: root.titre

    Rectangle {
        anchors.fill: parent
        radius: 12
        color: root.visee ? Qt.rgba(root.accent.r, root.accent.g, root.accent.b, 0.16) : V5DepotLooks.releveDoux
        border.width: root.visee ? 1.5 : 1
        border.color: root.visee ? Qt.rgba(root.accent.r, root.accent.g, root.accent.b, 0.75) : Qt.rgba(1, 1, 1, 0.07)
    }
    Column {
        anchors.centerIn: parent
        spacing: 6
        V5IconView {
            anchors.horizontalCenter: parent.horizontalCenter
            icon: V5DepotLooks.glyphe(root.action)
            box: 26
            glyph: 15
            tint: root.visee ? root.accent : V5DepotLooks.moyenne
        }
        Text {
            width: Math.max(0, root.largeur - 8)
            horizontalAlignment: Text.AlignHCenter
            text: root.titre
            font: V5DepotLooks.titreDeTuile
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 10
            elide: Text.ElideRight
            maximumLineCount: 1
            color: root.visee ? V5DepotLooks.forte : V5DepotLooks.faible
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
        onDropped: drop => {
            const prise = root.surLacher(drop.urls, root) === true;
            drop.accepted = prise;
            if (prise)
                drop.acceptProposedAction();
        }
    }
}
