// Who vouches for the selected program: a shield tinted by the verdict and one sentence, at most two lines. The
// previous sentence stays until the new path's verdict lands.
import QtQuick
import QtQuick.Layouts
import Orvanel

RowLayout {
    id: root
    property bool isDark: false
    property string path
    readonly property lumenoPalette palette: Lumeno.palette(root.isDark)
    readonly property string kind: fetch.kind
    spacing: 7

    ProcessLumenoSignatureFetch {
        id: fetch
        path: root.path
    }
    Rectangle {
        objectName: "trustMark"
        Layout.preferredWidth: 18
        Layout.preferredHeight: 18
        Layout.alignment: Qt.AlignVCenter
        radius: 6
        color: fetch.kind === "unsigned" ? root.palette.amberWash : root.palette.sunken
        Text {
            objectName: "trustShield"
            anchors.centerIn: parent
            text: ProcessLumenoListLooks.symbol("shield.fill")
            font.family: ProcessLumenoListLooks.symbolFamily
            font.pixelSize: 12
            color: root.palette[fetch.tint]
        }
    }
    Text {
        objectName: "trustLabel"
        Layout.fillWidth: true
        text: fetch.label
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
        font: Lumeno.bricolage(Font.Normal, 11.5)
        color: root.palette.inkSoft
    }
}
