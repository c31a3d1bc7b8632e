// The persona trend mark: "▲" or "▼" then the change as the caller wrote it, in the good colour when the direction
// is the good one, else in the alert colour.
import QtQuick
import Orvanel

Row {
    id: root
    property string delta: ""
    property bool up: true
    property bool goodWhenUp: true
    property bool isDark: false
    readonly property color tone: LumenoGauges.trendIsGood(root.up, root.goodWhenUp) ? Lumeno.palette(root.isDark).good
                                                                                    : Lumeno.palette(root.isDark).alert
    spacing: 3

    Text {
        objectName: "arrow"
        anchors.verticalCenter: parent.verticalCenter
        text: LumenoGauges.trendArrow(root.up)
        font.pixelSize: 9
        font.bold: true
        color: root.tone
    }
    Text {
        objectName: "delta"
        anchors.verticalCenter: parent.verticalCenter
        text: root.delta
        textFormat: Text.PlainText
        font: Lumeno.spline(Font.DemiBold, 11)
        color: root.tone
    }
}
