// The first-generation Security page in a window of its own, at the width the test gives.
import QtQuick
import Orvanel

Window {
    id: root
    required property SecurityLumenoHost host
    property bool isDark: false

    width: 1280
    height: 820

    SecurityLumenoView {
        objectName: "view"
        anchors.fill: parent
        host: root.host
        isDark: root.isDark
    }
}
