// One file preview, 300 points wide, in a window of its own.
import QtQuick
import Orvanel

Window {
    id: root
    property bool isDark: false
    property string path: ""
    property bool isDirectory: false

    width: 340
    height: 230
    color: preview.V5Env.tokens.canvas

    V5FilePreview {
        id: preview
        objectName: "preview"
        x: 20
        y: 20
        width: 300
        V5Env.v5IsDark: root.isDark
        path: root.path
        isDirectory: root.isDirectory
    }
}
