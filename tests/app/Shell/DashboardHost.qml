// The window content in a window of its own, as the main window holds it.
import QtQuick
import Orvanel

Window {
    id: root
    required property V5Dashboard dashboard

    width: 1300
    height: 760

    V5DashboardView {
        objectName: "content"
        anchors.fill: parent
        dashboard: root.dashboard
    }
}
