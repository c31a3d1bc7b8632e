// The sidebar alone at its width, as the window content places it.
import QtQuick
import Orvanel

Window {
    id: root
    required property SidebarStatus status
    required property string selection
    property bool isDark: false

    width: 190
    height: 620

    SidebarView {
        objectName: "sidebar"
        anchors.fill: parent
        status: root.status
        selection: root.selection
        isDark: root.isDark
        onSelected: (rawValue) => root.selection = rawValue
    }
}
