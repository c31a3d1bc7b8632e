// The first-generation storage page in a window of its own, its items given the appearance the test chooses.
import QtQuick
import Orvanel

Window {
    id: root
    required property StorageHost host
    property bool isDark: false

    width: 900
    height: 900

    Item {
        anchors.fill: parent
        V5Env.v5IsDark: root.isDark

        StorageContentView {
            objectName: "view"
            anchors.fill: parent
            host: root.host
        }
    }
}
