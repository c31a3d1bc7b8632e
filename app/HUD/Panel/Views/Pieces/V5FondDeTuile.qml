// The pane every notch tile stands on: 12 points of padding, the full width offered, the full height only when
// `etirable`, on a faint white rounded rectangle. The notch is always dark, so the pane has one look only.
import QtQuick
import QtQuick.Layouts
import Orvanel

Item {
    id: root
    property bool etirable: false
    default property alias contenu: colonne.data
    readonly property real marge: 12

    Layout.fillWidth: true
    Layout.fillHeight: root.etirable
    implicitWidth: colonne.implicitWidth + 2 * root.marge
    implicitHeight: colonne.implicitHeight + 2 * root.marge

    V5Shape {
        anchors.fill: parent
        radius: 12
        continuous: true
        fill: V5HudLooks.releveDoux
    }

    // The content keeps its own height at the top unless the pane stretches.
    ColumnLayout {
        id: colonne
        x: root.marge
        y: root.marge
        width: Math.max(0, root.width - 2 * root.marge)
        height: root.etirable ? Math.max(0, root.height - 2 * root.marge) : implicitHeight
        spacing: 0
    }
}
