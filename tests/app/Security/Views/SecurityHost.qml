// The security page in a window of its own, in the appearance asked, with the context line it publishes.
import QtQuick
import Orvanel

Window {
    id: root
    required property V5SecurityModels models
    required property V5ShellState shell
    property bool isDark: false
    readonly property var pageContext: contextReader.value

    width: 1180
    height: 760
    color: view.V5Env.tokens.canvas

    V5SecurityView {
        id: view
        objectName: "securityView"
        anchors.fill: parent
        V5Env.v5IsDark: root.isDark
        models: root.models
        shell: root.shell
    }
    V5PageContextReader {
        id: contextReader
        root: view
    }
}
