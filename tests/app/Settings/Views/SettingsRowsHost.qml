// Two settings rows side by side, stretched to the taller, the second with a detail long enough to wrap.
import QtQuick
import Orvanel

Window {
    id: root
    property bool isDark: false
    width: 700
    height: 300
    color: rows.V5Env.tokens.canvas

    Row {
        id: rows
        x: 16
        y: 16
        spacing: 14
        V5Env.v5IsDark: root.isDark
        readonly property real tallest: Math.max(short_.implicitHeight, long_.implicitHeight)

        V5SettingsRow {
            id: short_
            objectName: "shortRow"
            width: 320
            height: rows.tallest
            icon: V5SettingsLooks.themeIcon
            title: "Barre des menus"
            detail: "État essentiel en un regard"
            minHeight: 60
            V5SettingsSoonMark {}
        }
        V5SettingsRow {
            id: long_
            objectName: "longRow"
            width: 320
            height: rows.tallest
            icon: V5SettingsLooks.themeIcon
            title: "Ouvrir avec la session"
            detail: "Orvanel démarre discrètement, sans fenêtre, dès que la session s’ouvre, et reste dans la barre jusqu’à ce que vous le quittiez."
            minHeight: 60
        }
    }
}
