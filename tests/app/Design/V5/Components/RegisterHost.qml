// Register rows, a search field and a filter bar whose data, text, filter and selection live here, as a page's
// would, for the register view tests.
import QtQuick
import Orvanel

Window {
    id: root
    property bool isDark: true
    property string search
    property int searchRequests: 0
    property string filter: "all"
    property string selectedRow: "plain"
    property string longTitle: "Début-" + "x".repeat(200) + "-fin"

    width: 420
    height: 420
    color: root.V5Env.tokens.canvas
    V5Env.v5IsDark: root.isDark

    Column {
        x: 20
        y: 20
        width: 380
        spacing: 8

        V5SearchField {
            objectName: "search"
            width: 380
            text: root.search
            prompt: "Rechercher une application"
            onTextRequested: (text) => { root.searchRequests += 1; root.search = text }
        }
        V5FilterBar {
            objectName: "filter"
            options: [{tag: "all", label: "Toutes"}, {tag: "apple", label: "Système"},
                      {tag: "other", label: "Autres"}]
            selection: root.filter
            accessibilityLabel: "Filtrer les applications"
            onSelectionRequested: (tag) => root.filter = tag
        }
        V5RegisterRow {
            objectName: "plain"
            width: 380
            title: "Calendrier"
            isSelected: root.selectedRow === "plain"
            trailing: Text { text: "412 Mo"; Accessible.name: text }
        }
        V5RegisterRow {
            objectName: "full"
            width: 380
            title: "Photos"
            subtitle: "Ouvert il y a 3 jours"
            status: 1
            isSelected: root.selectedRow === "full"
            leading: Rectangle { width: 28; height: 28; radius: 6; color: "#229BC2" }
            trailing: Text { text: "2,1 Go"; Accessible.name: text }
        }
        V5RegisterRow {
            objectName: "long"
            width: 380
            title: root.longTitle
            subtitle: root.longTitle
            isSelected: root.selectedRow === "long"
        }
        V5RegisterRow {
            objectName: "bare"
            width: 380
            title: "Notes"
            isSelected: root.selectedRow === "bare"
        }
    }
}
