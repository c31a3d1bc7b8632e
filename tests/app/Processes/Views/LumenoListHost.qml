// The first-generation process page's simple and complete lists side by side, with the gesture rules applied
// here as the page applies them, for their view tests.
import QtQuick
import Orvanel

Window {
    id: root
    property bool isDark: false
    property var sections: ({watched: null, pinned: [], byCost: [], waits: true})
    property var pins: []
    property var rows: []
    property var linesByID: ({})
    property string query
    property string selectedID
    property string expandedID
    property string hoveredID
    property var checked: []
    property var calls: []

    width: 1500
    height: 700
    color: Lumeno.palette(root.isDark).card

    function record(what) { root.calls = root.calls.concat([what]) }

    ProcessLumenoListSections {
        objectName: "simpleList"
        x: 10
        y: 10
        width: 680
        isDark: root.isDark
        sections: root.sections
        pins: root.pins
        selectedID: root.selectedID
        hoveredID: root.hoveredID
        onSelect: id => root.selectedID = id
        onQuit: id => root.record("quit " + id)
        onPin: id => root.record("pin " + id)
        onRelaunch: id => root.record("relaunch " + id)
        onNormal: id => root.record("normal " + id)
        onPointerEntered: id => root.hoveredID = id
        onPointerLeft: id => root.hoveredID = ProcessLumenoListLooks.afterLeaving(root.hoveredID, id)
    }
    Column {
        x: 710
        y: 10
        width: 780
        ProcessLumenoSearchBar {
            objectName: "searchBar"
            width: parent.width
            isDark: root.isDark
            query: root.query
            processCount: 12
            onEdited: text => root.query = text
        }
        ProcessLumenoCompleteSections {
            objectName: "completeList"
            width: parent.width
            isDark: root.isDark
            rows: root.rows
            query: root.query
            expandedID: root.expandedID
            lines: root.linesByID[root.expandedID] || []
            checked: root.checked
            selectedID: root.selectedID
            hoveredID: root.hoveredID
            onTapped: id => {
                const next = ProcessLumenoListLooks.tap(root.selectedID, root.expandedID, id)
                root.selectedID = next.selectedID
                root.expandedID = next.expandedID
            }
            onTickToggled: id => root.checked = ProcessLumenoListLooks.toggled(root.checked, id)
            onPointerEntered: id => root.hoveredID = id
            onPointerLeft: id => root.hoveredID = ProcessLumenoListLooks.afterLeaving(root.hoveredID, id)
        }
    }
    ConfianceLine {
        objectName: "trustLine"
        x: 10
        y: 640
        width: 320
        isDark: root.isDark
        path: "/opt/atelier/atelier"
    }
}
