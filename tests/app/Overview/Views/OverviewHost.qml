// The overview page in a window of its own, with the context line it publishes.
import QtQuick
import Orvanel

Window {
    id: root
    required property AgentConnection connection
    required property V5OverviewModel overview
    required property StorageScanEngine storage
    required property V5ShellState shell
    property bool isDark: false
    readonly property var pageContext: contextReader.value

    width: 1244
    height: 900
    color: page.V5Env.tokens.canvas

    V5OverviewView {
        id: page
        objectName: "page"
        anchors.fill: parent
        V5Env.v5IsDark: root.isDark
        connection: root.connection
        overview: root.overview
        storage: root.storage
        shell: root.shell
    }
    V5PageContextReader {
        id: contextReader
        root: page
    }
}
