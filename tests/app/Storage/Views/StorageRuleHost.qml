// The disk rule alone in a window, over the figures and bands it is given, with room above it for the detail box.
import QtQuick
import Orvanel

Window {
    id: root
    property real total: 0
    property real used: 0
    property real free: 0
    property var bands: []
    property real recoverable: 0
    property bool partial: false
    property var progress: undefined
    property bool isDark: false

    width: 640
    height: 480
    color: surface.V5Env.tokens.canvas

    Item {
        id: surface
        anchors.fill: parent
        V5Env.v5IsDark: root.isDark

        V5StorageRule {
            objectName: "rule"
            x: 20
            y: 170
            width: 600
            total: root.total
            used: root.used
            free: root.free
            bands: root.bands
            recoverable: root.recoverable
            recoverableIsPartial: root.partial
            progress: root.progress
        }
        Row {
            x: 20
            y: 440
            spacing: 12
            V5SafetyDot { objectName: "dot:safe"; safety: "safe" }
            V5SafetyDot { objectName: "dot:review"; safety: "review" }
            V5SafetyDot { objectName: "dot:delicate"; safety: "delicate" }
        }
    }
}
