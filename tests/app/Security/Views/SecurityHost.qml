// The security page in a window of its own, in the appearance asked, with the context line it publishes.
import QtQuick
import Orvanel

Window {
    id: root
    required property V5SecurityModels models
    required property V5ShellState shell
    property bool isDark: false
    // Decision desks laid over the page (V5SecurityContent.desk values), for the tests of the desk alone.
    property var desks: []
    readonly property var pageContext: contextReader.value

    width: 1180
    height: 760
    color: view.V5Env.tokens.canvas

    V5SecurityView {
        id: view
        objectName: "securityView"
        anchors.fill: parent
        V5Env.v5IsDark: root.isDark
        models: root.models
        shell: root.shell
    }
    // The desks' own ground, so that their pictures show them alone.
    Rectangle {
        visible: root.desks.length > 0
        anchors.fill: parent
        color: view.V5Env.tokens.canvas
    }
    Column {
        objectName: "desks"
        x: 24
        y: 24
        width: 640
        spacing: 12
        V5Env.v5IsDark: root.isDark

        Repeater {
            model: root.desks

            V5SecurityDesk {
                required property var modelData
                objectName: "desk-" + modelData.id
                width: 640
                page: view.page
                desk: modelData
            }
        }
    }
    V5PageContextReader {
        id: contextReader
        root: view
    }
}
