// The first-generation process page in a window of the test's width, for its view tests.
import QtQuick
import Orvanel

Window {
    id: root
    required property ProcessLumenoHost host
    property bool isDark: false
    width: 1200
    height: 860

    ProcessLumenoView {
        objectName: "page"
        anchors.fill: parent
        host: root.host
        isDark: root.isDark
    }
}
