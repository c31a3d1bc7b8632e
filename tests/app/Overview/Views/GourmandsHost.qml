// The first-generation overview's heavy-process card and its quit sheet in a window of their own, over a page
// state the test reads; a dotted leader row under them.
import QtQuick
import Orvanel

Window {
    id: root
    required property OverviewLumenoHost host
    property bool isDark: false
    property bool sheetShown: pageState.hasQuitTarget
    onSheetShownChanged: {
        if (sheetShown && !pageState.hasQuitTarget) pageState.askQuit("firefox");
        if (!sheetShown && pageState.hasQuitTarget) pageState.clearQuitTarget();
    }

    width: 760
    height: 420
    color: Lumeno.palette(root.isDark).sand

    OverviewLumenoPage {
        id: pageState
        host: root.host
    }
    OverviewGourmandsCard {
        x: 20
        y: 20
        width: 720
        height: 300
        page: pageState
        isDark: root.isDark
    }
    OverviewQuitSheet {
        anchors.centerIn: parent
        page: pageState
        isDark: root.isDark
    }
    DottedLeaderRow {
        x: 20
        y: 350
        width: 300
        label: "Mémoire vive"
        value: "12,4 Go"
        isDark: root.isDark
    }
}
