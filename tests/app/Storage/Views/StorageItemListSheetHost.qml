// The item list sheet in a window of its own, its items given the appearance the test chooses.
import QtQuick
import Orvanel

Window {
    id: root
    required property StorageItemListModel sheet
    property bool isDark: false
    property int closes: 0

    width: 640
    height: 540

    Item {
        anchors.fill: parent
        V5Env.v5IsDark: root.isDark

        StorageItemListSheet {
            objectName: "sheetView"
            anchors.fill: parent
            sheet: root.sheet
            onCloseRequested: root.closes += 1
        }
    }
}
