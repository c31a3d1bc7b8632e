// The statistics page as the shell shows it for its statistics destination: the content over the process's one
// statistics model, with the agent client, the shell state and the settings the window hands every page.
import QtQuick
import Orvanel

Item {
    id: root
    required property StatisticsViewModel statistics
    required property AgentConnection connection
    required property V5ShellState shell
    required property Defaults defaults
    readonly property alias content: content

    V5StatisticsContent {
        id: content
        anchors.fill: parent
        model: root.statistics
        connection: root.connection
        shell: root.shell
        defaults: root.defaults
    }
}
