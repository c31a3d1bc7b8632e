// The first-generation account page in a window of its own.
import QtQuick
import Orvanel

Window {
    id: root
    required property AccountContentModels models
    property bool isDark: false

    width: 1200
    height: 900

    AccountContentView {
        id: page
        objectName: "page"
        anchors.fill: parent
        models: root.models
        isDark: root.isDark
    }
}
