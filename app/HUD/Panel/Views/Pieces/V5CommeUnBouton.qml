// Makes what it wraps one accessibility element: a button labelled `mot` whose default action emits `action`.
// It adds no pointer handling of its own: the wrapped view keeps its clicks.
import QtQuick

Item {
    id: root
    required property string mot
    default property alias content: holder.data
    signal action()

    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height
    Accessible.role: Accessible.Button
    activeFocusOnTab: true
    Accessible.name: root.mot
    Accessible.focusable: true
    Accessible.onPressAction: root.action()

    Item {
        id: holder
        anchors.fill: parent
    }
}
