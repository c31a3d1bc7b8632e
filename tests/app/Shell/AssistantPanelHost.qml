// The assistant panel alone in a window of the shell's panel width, over an engine and a route the test holds.
import QtQuick
import Orvanel

Window {
    id: root
    required property V5ShellState shell
    required property QtObject engine
    required property QtObject route
    property bool isDark: true

    width: 346
    height: 640

    V5AssistantPanel {
        objectName: "panel"
        anchors.fill: parent
        V5Env.v5IsDark: root.isDark
        shell: root.shell
        engine: root.engine
        route: root.route
    }
}
