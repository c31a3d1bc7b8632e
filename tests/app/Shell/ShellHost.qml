// The shell in a window of its own, with a page that publishes two context lines (each a text or undefined).
import QtQuick
import Orvanel

Window {
    id: root
    required property V5ShellState shell
    property V5SidebarCountSource counts: null
    property bool isDark: true
    property var firstContext: undefined
    property var secondContext: undefined
    property QtObject engine: null
    property QtObject route: null

    width: 1300
    height: 760

    V5AppShell {
        objectName: "appShell"
        anchors.fill: parent
        V5Env.v5IsDark: root.isDark
        shell: root.shell
        counts: root.counts
        machineShortName: "Atelier de Claire"
        engine: root.engine
        assistantRoute: root.route
        content: Item {
            Item {
                V5PageContext.text: root.firstContext
            }
            Item {
                Item {
                    V5PageContext.text: root.secondContext
                }
            }
        }
    }
}
