// The Applications page inside the window's shell, as the second-generation window shows it.
import QtQuick
import Orvanel

Window {
    id: root
    required property V5ApplicationsModels models
    required property V5ShellState shell

    width: 1300
    height: 800

    V5AppShell {
        objectName: "appShell"
        anchors.fill: parent
        V5Env.v5IsDark: false
        shell: root.shell
        machineShortName: "Poste"
        content: V5ApplicationsView {
            objectName: "applications"
            models: root.models
            shell: root.shell
        }
    }
}
