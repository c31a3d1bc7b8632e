// The first-generation Applications page in a window that drops it and makes it again, as the window does when the
// user goes to another page and comes back.
import QtQuick
import Orvanel

Window {
    id: root
    required property ApplicationsLumenoHost host
    property bool shown: true

    width: 1200
    height: 760

    Loader {
        objectName: "pageLoader"
        anchors.fill: parent
        active: root.shown
        sourceComponent: ApplicationsLumenoView {
            objectName: "view"
            host: root.host
        }
    }
}
