// A window of the least size with the update sheet over a plain ground, light or dark.
import QtQuick
import Orvanel

Window {
    id: root
    required property QtObject driver
    property bool isDark: false

    width: 1064
    height: 620
    visible: true
    color: root.isDark ? "#16181d" : "#f4f3ef"

    UpdateCheckSheet {
        objectName: "updateSheet"
        V5Env.v5IsDark: root.isDark
        driver: root.driver
    }
}
