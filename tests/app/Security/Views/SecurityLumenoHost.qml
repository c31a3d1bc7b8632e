// The first-generation Security page in a window of its own, at the width the test gives, tall enough for the
// wide tier's rows to show whole.
import QtQuick
import Orvanel

Window {
    id: root
    required property SecurityLumenoHost host
    property bool isDark: false

    width: 1280
    height: 1000

    SecurityLumenoView {
        objectName: "view"
        anchors.fill: parent
        host: root.host
        isDark: root.isDark
    }
}
