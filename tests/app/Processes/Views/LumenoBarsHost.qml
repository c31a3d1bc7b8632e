// The first-generation process page's bulk bar above its footer bar, on a card, for the bars' view tests.
import QtQuick
import Orvanel

Window {
    id: root
    property bool isDark: false
    property string countText: "2 sélectionnés"
    property string memoryText: "· libérerait 1,5 Go"
    property string counts: "412 processus · 9 actifs · 6 apps ouvertes"
    property string alertSuffix: ""
    property string freshness: "relevé il y a 4 s"
    property int unchecks: 0
    property int closes: 0

    width: 720
    height: 120
    color: Lumeno.palette(root.isDark).card

    Column {
        width: root.width
        y: 20
        ProcessLumenoBulkBar {
            objectName: "bulk"
            width: parent.width
            isDark: root.isDark
            countText: root.countText
            memoryText: root.memoryText
            onUncheckAll: root.unchecks += 1
            onCloseSelection: root.closes += 1
        }
        ProcessLumenoFooterBar {
            objectName: "footer"
            width: parent.width
            isDark: root.isDark
            counts: root.counts
            alertSuffix: root.alertSuffix
            freshness: root.freshness
        }
    }
}
