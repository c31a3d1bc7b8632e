// The presence card alone at a given width, on one page state.
import QtQuick
import Orvanel

Window {
    id: root
    required property V5SettingsModels models
    property bool dark: false
    property real cardWidth: 741
    readonly property V5SettingsContent pageState: root.models.makePage(root)

    width: root.cardWidth + 40
    height: 2400
    color: card.V5Env.tokens.canvas

    V5SettingsPresenceCard {
        id: card
        objectName: "presenceCard"
        V5Env.v5IsDark: root.dark
        x: 20
        y: 20
        width: root.cardWidth
        height: implicitHeight
        pageState: root.pageState
    }
}
