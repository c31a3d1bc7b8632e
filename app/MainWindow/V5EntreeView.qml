// The first view right after the second-generation onboarding: a plain screen until the first sample arrives or
// its time is up (the window's content model decides when).
import QtQuick

Rectangle {
    id: root
    property QtObject contents: null
    property bool isDark: false

    objectName: "V5EntreeView"
    color: root.contents ? root.contents.canvas(root.isDark) : "transparent"

    Text {
        anchors.centerIn: parent
        text: "Orvanel"
        color: root.contents ? root.contents.ink(root.isDark) : "black"
        font.pixelSize: 28
        font.weight: Font.DemiBold
    }
}
