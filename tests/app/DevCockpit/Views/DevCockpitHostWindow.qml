// The developer cockpit in a window of its own, its items given the appearance the test chooses.
import QtQuick
import Orvanel

Window {
    id: root
    required property DevCockpitHost host
    property bool isDark: false

    width: 1000
    height: 1100

    Item {
        anchors.fill: parent
        V5Env.v5IsDark: root.isDark

        Loader {
            objectName: "pageSlot"
            anchors.fill: parent
            sourceComponent: DevCockpitContentView {
                objectName: "view"
                host: root.host
            }
        }
    }
}
