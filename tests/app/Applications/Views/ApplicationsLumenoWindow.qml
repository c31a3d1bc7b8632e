// The first-generation Applications page in a window of its own; the page may be given a width of its own.
import QtQuick
import Orvanel

Window {
    id: root
    required property ApplicationsLumenoHost host
    property bool isDark: false
    property real pageWidth: root.width

    width: 1200
    height: 760

    ApplicationsLumenoView {
        objectName: "view"
        width: root.pageWidth
        height: root.height
        host: root.host
        isDark: root.isDark
    }
}
