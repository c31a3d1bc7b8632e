// The first-generation inspector's update button for one application, in a window of its own.
import QtQuick
import Orvanel

Window {
    id: root
    required property ApplicationsLumenoContent page
    required property string appID
    property bool isDark: false

    width: 340
    height: 80
    color: Lumeno.palette(root.isDark).card

    ApplicationsLumenoUpdateButton {
        objectName: "updateButton"
        x: 15
        y: 20
        width: root.width - 30
        page: root.page
        appID: root.appID
        isDark: root.isDark
    }
}
