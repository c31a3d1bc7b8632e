// The settings page in a window of its own; dark when the stored theme says so, as the window's shell does.
import QtQuick
import Orvanel

Window {
    id: root
    required property V5SettingsModels models
    property bool systemDark: false
    readonly property bool pageIsDark: page.V5Env.v5IsDark

    width: 1280
    height: 900
    color: page.V5Env.tokens.canvas

    V5SettingsView {
        id: page
        objectName: "page"
        anchors.fill: parent
        V5Env.v5IsDark: page.pageState.themeRaw === 2 || (page.pageState.themeRaw !== 1 && root.systemDark)
        models: root.models
    }
}
