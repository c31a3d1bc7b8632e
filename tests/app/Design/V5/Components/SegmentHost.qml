// Segmented controls whose selection lives here, as a page's would, for the segment view tests.
import QtQuick
import Orvanel

Window {
    id: root
    property bool isDark: true
    property var sort: "cpu"
    property int sortRequests: 0
    property string level: "essential"
    property string emphasis: "standard"
    property var options: [{tag: "cpu", label: "Processeur"}, {tag: "memory", label: "Mémoire"},
                           {tag: "name", label: "Nom"}]

    width: 420
    height: 160
    color: root.V5Env.tokens.canvas
    V5Env.v5IsDark: root.isDark

    Column {
        x: 20
        y: 20
        spacing: 20

        V5Segment {
            objectName: "sort"
            options: root.options
            selection: root.sort
            emphasis: root.emphasis
            accessibilityLabel: "Trier par"
            onSelectionRequested: (tag) => { root.sortRequests += 1; root.sort = tag }
        }
        V5DetailLevelPicker {
            objectName: "picker"
            level: root.level
            onLevelRequested: (level) => root.level = level
        }
        V5Segment {
            objectName: "empty"
            options: []
        }
    }
}
