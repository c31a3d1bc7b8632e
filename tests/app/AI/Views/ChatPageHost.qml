// The chat page in a window of its own, at the side panel's width.
import QtQuick
import Orvanel

Window {
    id: root
    required property Dashboard dashboard
    property bool isDark: false

    width: 420
    height: 640

    AIContentView {
        objectName: "content"
        anchors.fill: parent
        dashboard: root.dashboard
        isDark: root.isDark
    }
}
