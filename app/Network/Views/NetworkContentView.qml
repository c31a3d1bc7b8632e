// The first-generation window's network page: the page's inner view over what the window hands it.
import QtQuick
import Orvanel

Item {
    id: root
    objectName: "NetworkContentView"
    required property NetworkHost host

    NetworkContent {
        objectName: "networkContent"
        anchors.fill: parent
        host: root.host
    }
}
