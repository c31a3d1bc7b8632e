// The amber shield after a program's name when nobody vouches for its code; no room at all otherwise, so the
// name line does not move when the verdict lands.
import QtQuick
import QtQuick.Controls.Basic
import Orvanel

Item {
    id: root
    property bool isDark: false
    property string name
    property string path
    readonly property bool shown: fetch.showsDot
    readonly property lumenoPalette palette: Lumeno.palette(root.isDark)

    visible: root.shown
    implicitWidth: root.shown ? 18 : 0
    implicitHeight: root.shown ? 18 : 0

    ProcessLumenoSignatureFetch {
        id: fetch
        path: root.path
    }
    Rectangle {
        anchors.fill: parent
        radius: 6
        color: root.palette.amberWash
        Text {
            anchors.centerIn: parent
            text: ProcessLumenoListLooks.symbol("shield.fill")
            font.family: ProcessLumenoListLooks.symbolFamily
            font.pixelSize: 11
            color: root.palette.amberDeep
        }
    }
    HoverHandler { id: hover }
    ToolTip.visible: hover.hovered && root.shown
    ToolTip.text: "Non signé — personne ne se porte garant de " + root.name
}
