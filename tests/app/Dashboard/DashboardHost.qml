// The first-generation window content in a window of its own, as the main window holds it.
import QtQuick
import Orvanel

Window {
    id: root
    required property Dashboard dashboard

    width: 1100
    height: 700

    DashboardView {
        objectName: "content"
        anchors.fill: parent
        dashboard: root.dashboard
    }
}
