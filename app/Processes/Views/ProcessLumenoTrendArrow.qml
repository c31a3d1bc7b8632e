// The trend glyph beside a processor figure: a rise in the alarm colour, a fall in the good colour, flat faint.
import QtQuick
import Orvanel

Text {
    id: root
    property bool isDark: false
    property string trend: "flat"
    property real size: 9
    readonly property var look: ProcessLumenoListLooks.trend(root.trend)
    readonly property lumenoPalette palette: Lumeno.palette(root.isDark)
    text: root.look.text
    textFormat: Text.PlainText
    font.pixelSize: root.size
    font.bold: true
    color: root.look.tone === "alert" ? root.palette.alert
         : root.look.tone === "good" ? root.palette.good : root.palette.inkFaint
}
