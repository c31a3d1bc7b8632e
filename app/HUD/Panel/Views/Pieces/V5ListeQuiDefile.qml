// A column that scrolls vertically without a scroll bar and fades out over the lowest 14 % of its height, so a
// row cut by the edge dissolves. `fondu` adds empty space below the rows, so the last one can be scrolled clear
// of the fade. The software scene graph cannot mask an item, so the fade is a gradient laid over the rows, from
// clear to the ground the column stands on (`fond`, by default a tile on the black panel): the same look on the
// panel's flat grounds.
import QtQuick
import QtQuick.Layouts
import Orvanel

Item {
    id: root
    property real fondu: 0
    property color fond: V5HudLooks.tuileSurPanneau
    default property alias contenu: colonne.data
    readonly property alias defilement: defilement
    readonly property real partDuFondu: 0.14

    Layout.fillWidth: true
    Layout.fillHeight: true
    implicitWidth: colonne.implicitWidth
    implicitHeight: colonne.implicitHeight + Math.max(0, root.fondu)

    Flickable {
        id: defilement
        objectName: "defilement"
        anchors.fill: parent
        clip: true
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.StopAtBounds
        contentWidth: width
        contentHeight: colonne.implicitHeight + Math.max(0, root.fondu)

        ColumnLayout {
            id: colonne
            objectName: "rangees"
            width: defilement.width
            spacing: 0
        }
    }

    Rectangle {
        objectName: "fondu"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: root.height * root.partDuFondu
        gradient: Gradient {
            GradientStop {
                position: 0
                color: Qt.rgba(root.fond.r, root.fond.g, root.fond.b, 0)
            }
            GradientStop {
                position: 1
                color: root.fond
            }
        }
    }
}
