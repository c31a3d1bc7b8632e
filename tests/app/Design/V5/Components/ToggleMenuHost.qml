// A toggle and a menu picker whose states live here, as a page's would, on a card surface.
import QtQuick
import Orvanel

Window {
    id: root
    property bool isDark: false
    property bool isOn: false
    property int toggleRequests: 0
    property int sortIndex: 1
    property var chosen: []

    width: 420
    height: 260
    color: root.V5Env.tokens.surface
    V5Env.v5IsDark: root.isDark

    Column {
        x: 20
        y: 20
        spacing: 20

        V5Toggle {
            objectName: "toggle"
            isOn: root.isOn
            accent: V5ControlLooks.defaultAccent
            text: "Ralentissements seulement"
            onToggleRequested: root.toggleRequests += 1
        }
        V5MenuPicker {
            objectName: "picker"
            width: 200
            model: ["Priorité", "Nom", "Dernière utilisation", "Taille"]
            currentIndex: root.sortIndex
            onChosen: (index) => root.chosen = root.chosen.concat([index])
        }
    }
}
