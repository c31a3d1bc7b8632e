// The notch group alone at a given width, on one page state.
import QtQuick
import Orvanel

Window {
    id: root
    required property V5SettingsModels models
    property bool dark: false
    property real groupWidth: 800
    readonly property V5SettingsContent pageState: root.models.makePage(root)

    width: root.groupWidth
    height: 1600
    color: group.V5Env.tokens.canvas

    V5SettingsNotchGroupView {
        id: group
        objectName: "notchGroup"
        V5Env.v5IsDark: root.dark
        width: root.groupWidth
        group: root.pageState.notch
    }
}
