// The review sheet open over a window of its own, and a file preview beside nothing else.
import QtQuick
import Orvanel

Window {
    id: root
    required property V5StorageReviewRows sheet
    property bool isDark: false
    property string previewPath: ""
    property bool previewIsDirectory: false

    width: 1000
    height: 700
    color: surface.V5Env.tokens.canvas

    Item {
        id: surface
        anchors.fill: parent
        V5Env.v5IsDark: root.isDark

        V5StorageReviewSheet {
            objectName: "reviewSheet"
            parent: surface
            sheet: root.sheet
            visible: true
        }
    }
}
