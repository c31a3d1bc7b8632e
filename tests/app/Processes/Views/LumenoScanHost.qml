// The first-generation process page's scan cards, full and compact, beside its scan scene, for their view tests.
import QtQuick
import Orvanel

Window {
    id: root
    property bool isDark: false
    property bool scanning: false
    property bool closing: false
    property real pageWidth: 1200
    property bool sceneClosing: false
    property real elapsed: 0
    property int scans: 0

    width: 1000
    height: 360
    color: Lumeno.palette(root.isDark).card

    Column {
        x: 10
        y: 10
        spacing: 10
        ProcessLumenoScanCard {
            objectName: "fullCard"
            width: 312
            isDark: root.isDark
            scanning: root.scanning
            closing: root.closing
            lastScanLabel: "dernier scan : il y a 4 min · 1,5 Go libérés"
            onScan: root.scans += 1
        }
        ProcessLumenoScanCard {
            objectName: "compactCard"
            width: 560
            compact: true
            isDark: root.isDark
            scanning: root.scanning
            closing: root.closing
            pageWidth: root.pageWidth
            lastScanLabel: "jamais scanné — 2 s suffisent"
            onScan: root.scans += 1
        }
    }
    ProcessLumenoScanScene {
        objectName: "scene"
        x: 340
        y: 160
        isDark: root.isDark
        total: 401
        closing: root.sceneClosing
        animated: false
        elapsed: root.elapsed
    }
}
