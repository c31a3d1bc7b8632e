// The first-generation statistics page in a window of its own, at the width the test gives.
import QtQuick
import Orvanel

Window {
    id: root
    required property StatsLumenoHost host
    property bool isDark: false

    width: 1200
    height: 760

    StatsLumenoView {
        objectName: "view"
        anchors.fill: parent
        host: root.host
        isDark: root.isDark
    }
}
