// The startup page as the shell shows it for its startup destination: the content over the store's one startup
// model and the shell state the window hands every page.
import QtQuick
import Orvanel

Item {
    id: root
    required property StartupViewModel startup
    required property V5ShellState shell
    readonly property alias content: content

    V5StartupContent {
        id: content
        anchors.fill: parent
        model: root.startup
        shell: root.shell
    }
}
