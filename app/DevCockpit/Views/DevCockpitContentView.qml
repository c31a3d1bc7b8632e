// The first-generation window's developer cockpit: the page's inner view over what the window hands it.
import QtQuick
import Orvanel

Item {
    id: root
    objectName: "DevCockpitContentView"
    required property DevCockpitHost host

    DevCockpitContent {
        objectName: "devCockpitContent"
        anchors.fill: parent
        host: root.host
    }
}
