// The network page in a window of its own, its items given the appearance the test chooses.
import QtQuick
import Orvanel

Window {
    id: root
    required property NetworkHost host
    property bool isDark: false

    width: 900
    height: 760

    Item {
        anchors.fill: parent
        V5Env.v5IsDark: root.isDark

        NetworkContentView {
            objectName: "view"
            anchors.fill: parent
            host: root.host
        }
    }
}
