// The statistics page in a window of its own, with the context line it publishes and, on request, its legend.
import QtQuick
import Orvanel

Window {
    id: root
    required property StatisticsViewModel statistics
    required property AgentConnection connection
    required property V5ShellState shell
    required property Defaults defaults
    property bool isDark: false
    property bool showsLegend: false
    readonly property var pageContext: contextReader.value

    width: 924
    height: 826
    color: page.V5Env.tokens.canvas

    V5StatisticsView {
        id: page
        objectName: "page"
        anchors.fill: parent
        V5Env.v5IsDark: root.isDark
        statistics: root.statistics
        connection: root.connection
        shell: root.shell
        defaults: root.defaults
    }
    V5PageContextReader {
        id: contextReader
        root: page
    }
    Loader {
        objectName: "legend"
        active: root.showsLegend
        x: 32
        y: 32
        V5Env.v5IsDark: root.isDark
        sourceComponent: page.content.legend
    }
}
