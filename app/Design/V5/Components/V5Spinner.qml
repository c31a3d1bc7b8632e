// The small indeterminate spinner of the loading views.
import QtQuick
import QtQuick.Controls.Basic

BusyIndicator {
    id: root
    required property real side

    implicitWidth: root.side
    implicitHeight: root.side
    padding: 0
    running: root.visible
    Accessible.ignored: true
}
