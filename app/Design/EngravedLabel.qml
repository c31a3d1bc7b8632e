// The workbench family's small section label: its text in capitals, Archivo Bold 9.5 tracked 1.5, in inkFaint.
import QtQuick
import Orvanel

Text {
    id: root
    property bool isDark: false

    textFormat: Text.PlainText
    font: Lumeno.engraved
    color: Lumeno.palette(root.isDark).benchInkFaint
}
