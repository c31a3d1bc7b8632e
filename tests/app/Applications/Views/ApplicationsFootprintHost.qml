// One application's footprint stack beside its readout, as a perspective places them, over a page of the test's.
import QtQuick
import Orvanel

Window {
    id: root
    required property V5ApplicationsContent page
    required property string appID
    property bool isDark: false

    width: 820
    height: 620
    color: root.isDark ? "#15181F" : "#F8F7F3"

    Row {
        x: 24
        y: 24
        spacing: 16
        V5Env.v5IsDark: root.isDark

        V5ApplicationsFootprintStack {
            objectName: "stack"
            width: V5ApplicationsLooks.stackWidth
            page: root.page
            appID: root.appID
        }
        V5ApplicationsReadout {
            objectName: "readout"
            width: 480
            page: root.page
            appID: root.appID
        }
    }
}
