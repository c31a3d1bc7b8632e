// The first-generation settings page in a window of its own.
import QtQuick
import Orvanel

Window {
    id: root
    required property SettingsContentModels models
    property bool isDark: false

    width: 1000
    height: 900

    SettingsContentView {
        objectName: "page"
        anchors.fill: parent
        models: root.models
        isDark: root.isDark
    }
}
