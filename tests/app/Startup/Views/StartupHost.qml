// The startup page in a window of its own, with the context line it publishes and, on request, every row's map
// mark and row mark and the map's legend laid over it.
import QtQuick
import Orvanel

Window {
    id: root
    required property StartupViewModel startup
    required property V5ShellState shell
    property bool isDark: false
    property bool showsMarks: false
    property real plotSide: 50
    readonly property var pageContext: contextReader.value

    width: 924
    height: 826
    color: page.V5Env.tokens.canvas

    V5StartupView {
        id: page
        objectName: "page"
        anchors.fill: parent
        V5Env.v5IsDark: root.isDark
        startup: root.startup
        shell: root.shell
    }
    V5PageContextReader {
        id: contextReader
        root: page
    }
    Loader {
        objectName: "marks"
        active: root.showsMarks
        x: 32
        y: 32
        width: root.width - 64
        V5Env.v5IsDark: root.isDark

        sourceComponent: Column {
            spacing: 16

            Flow {
                objectName: "plots"
                width: parent.width
                spacing: 5

                Repeater {
                    model: page.content.values.rows

                    delegate: V5StartupPlot {
                        required property v5StartupRow modelData
                        objectName: "markPlot-" + modelData.id
                        row: modelData
                        counsel: modelData.counsel
                        side: root.plotSide
                        pageState: page.content.pageState
                    }
                }
            }
            Flow {
                objectName: "markers"
                width: parent.width
                spacing: 12

                Repeater {
                    model: page.content.values.rows

                    delegate: V5StartupMarker {
                        required property v5StartupRow modelData
                        objectName: "markMarker-" + modelData.id
                        row: modelData
                        side: 28
                        pageState: page.content.pageState
                    }
                }
            }
            V5StartupLegend {
                objectName: "legend"
                width: parent.width
                values: page.content.values
            }
        }
    }
}
