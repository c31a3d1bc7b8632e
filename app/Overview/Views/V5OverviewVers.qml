// A whole card as a plain button that opens another page; the card looks unchanged.
import QtQuick
import Orvanel

Item {
    id: root
    required property V5OverviewPage page
    required property string destination
    required property string label
    default property alias card: holder.data

    function activate() { root.page.go(root.destination) }

    implicitHeight: holder.children.length > 0 ? holder.children[0].implicitHeight : 0
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: root.label
    Accessible.description: root.page.hint(root.destination)
    Accessible.onPressAction: root.activate()
    Keys.onSpacePressed: root.activate()
    Keys.onReturnPressed: root.activate()

    Item {
        id: holder
        anchors.fill: parent
    }
    TapHandler {
        onTapped: root.activate()
    }
}
