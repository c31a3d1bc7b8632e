// The process page in a window of its own, in the appearance asked.
import QtQuick
import Orvanel

Window {
    id: root
    required property V5ProcessPageModels models
    required property V5ShellState shell
    property bool isDark: false

    width: 1000
    height: 700
    color: root.isDark ? "#090A0D" : "#ECEBE7"

    V5ProcessView {
        objectName: "processes"
        anchors.fill: parent
        V5Env.v5IsDark: root.isDark
        models: root.models
        shell: root.shell
    }
}
