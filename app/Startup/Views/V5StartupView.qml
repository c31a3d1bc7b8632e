// The startup page as the shell shows it for its startup destination: the content over the store's one startup
// model and the shell state the window hands every page.
import QtQuick
import Orvanel

Item {
    id: root
    required property StartupViewModel startup
    required property V5ShellState shell
    readonly property alias content: content
    // The program of the shown item, for the desktop's file manager.
    signal revealRequested(string path)

    V5StartupContent {
        id: content
        anchors.fill: parent
        model: root.startup
        shell: root.shell
        onRevealRequested: (path) => root.revealRequested(path)
    }
}
