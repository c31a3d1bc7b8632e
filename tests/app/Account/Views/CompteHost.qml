// The account page in a window of its own, in the account destination's tone as the shell gives it.
import QtQuick
import Orvanel

Window {
    id: root
    required property V5CompteModels models
    property bool isDark: false
    property bool withTone: true
    property bool withSettings: false
    property int settingsOpened: 0

    width: 1200
    height: 820
    color: page.V5Env.tokens.canvas

    V5CompteView {
        id: page
        objectName: "page"
        anchors.fill: parent
        V5Env.v5IsDark: root.isDark
        V5Env.v5DomainTone: root.withTone ? V5ShellLooks.tone("account") : undefined
        models: root.models
        openSettings: root.withSettings ? function() { root.settingsOpened += 1 } : null
    }
}
