// The storage page in a window of its own, with the context line it publishes.
import QtQuick
import Orvanel

Window {
    id: root
    required property StorageScanEngine storage
    required property AgentConnection connection
    required property V5ShellState shell
    property bool isDark: false
    readonly property var pageContext: contextReader.value

    width: 1100
    height: 1000
    color: page.V5Env.tokens.canvas

    V5StorageView {
        id: page
        objectName: "storagePage"
        anchors.fill: parent
        V5Env.v5IsDark: root.isDark
        storage: root.storage
        connection: root.connection
        shell: root.shell
    }
    V5PageContextReader {
        id: contextReader
        root: page
    }
}
