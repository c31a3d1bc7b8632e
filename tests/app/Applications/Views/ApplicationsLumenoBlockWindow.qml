// The first-generation inspector's total uninstall block, in a window of its own.
import QtQuick
import Orvanel

Window {
    id: root
    required property ApplicationsLumenoContent page
    property bool isDark: false

    width: 340
    height: 260
    color: Lumeno.palette(root.isDark).card

    ApplicationsLumenoTotalBlock {
        objectName: "block"
        x: 15
        y: 15
        width: root.width - 30
        page: root.page
        isDark: root.isDark
    }
}
