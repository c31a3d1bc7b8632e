// The first-generation process page's inspector column at its 332-point width, for its view tests.
import QtQuick
import Orvanel

Window {
    id: root
    property bool isDark: false
    property var look: ({empty: true, emptyText: ""})
    property var normals: []
    property var quits: []
    property var reveals: []

    width: 332
    height: 900
    color: Lumeno.palette(root.isDark).card

    ProcessLumenoInspectorColumn {
        objectName: "inspector"
        anchors.fill: parent
        isDark: root.isDark
        look: root.look
        onNormalRequested: id => root.normals = root.normals.concat([id])
        onQuitRequested: id => root.quits = root.quits.concat([id])
        onRevealRequested: path => root.reveals = root.reveals.concat([path])
    }
}
