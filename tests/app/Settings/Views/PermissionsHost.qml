// The permissions' summary row above the sheet's content, outside any popup, on one page state.
import QtQuick
import Orvanel

Window {
    id: root
    required property V5SettingsModels models
    property bool dark: false
    readonly property V5SettingsContent pageState: root.models.makePage(root)

    width: 520
    height: 560
    color: column.V5Env.tokens.canvas

    Column {
        id: column
        V5Env.v5IsDark: root.dark
        x: 24
        y: 24
        width: 472
        spacing: 24

        V5SettingsPermissionsBlock {
            objectName: "summary"
            width: parent.width
            height: implicitHeight
            pageState: root.pageState
        }
        V5SettingsPermissionsSheet {
            objectName: "sheet"
            width: parent.width
            pageState: root.pageState
        }
    }
}
