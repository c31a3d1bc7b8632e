// The first-generation process page's scan results sheet beside its close report sheet, for their view tests.
import QtQuick
import Orvanel

Window {
    id: root
    property bool isDark: false
    property var result: ({ candidates: [], networkMeasured: false })
    property var report: ({ closed: [], failed: [], alreadyGone: [] })
    property var forceableNames: []
    property var closedWith: null
    property int closes: 0
    property int laters: 0
    property int forces: 0
    property int dismisses: 0

    width: 1220
    height: 620
    color: Lumeno.palette(root.isDark).sunken

    LumenoScanResultsSheet {
        objectName: "results"
        x: 20
        y: 30
        isDark: root.isDark
        result: root.result
        onClose: (ids) => { root.closes += 1; root.closedWith = ids }
        onDismiss: root.laters += 1
    }
    LumenoCloseReportSheet {
        objectName: "report"
        x: 640
        y: 30
        isDark: root.isDark
        report: root.report
        forceableNames: root.forceableNames
        onForce: root.forces += 1
        onDismiss: root.dismisses += 1
    }
}
