// The inspector's "Demander à Orvanel" row: the owl, the call and its hint, the arrow, on a pale amber ground the
// whole of which takes the click. The question goes to the assistant; the page stays as it is.
import QtQuick
import QtQuick.Layouts
import Orvanel

LumenoPress {
    id: root
    required property ApplicationsLumenoContent page
    property bool isDark: false
    readonly property lumenoPalette palette: Lumeno.palette(root.isDark)

    Accessible.name: "Demander à Orvanel"
    onClicked: root.page.askAboutSelected()
    contentItem: Item {
        implicitWidth: row.implicitWidth + 22
        implicitHeight: row.implicitHeight + 18
        V5Shape {
            anchors.fill: parent
            radius: 10
            continuous: true
            fill: Qt.rgba(root.palette.amberWash.r, root.palette.amberWash.g, root.palette.amberWash.b, 0.45)
            stroke: Qt.rgba(root.palette.amber.r, root.palette.amber.g, root.palette.amber.b, 0.28)
            strokeWidth: 1
        }
        RowLayout {
            id: row
            x: 11
            y: 9
            width: parent.width - 22
            spacing: 9
            LumenoOwl {
                size: 22
                hull: root.palette.ink
                blinks: false
                isDark: root.isDark
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 1
                Text {
                    text: "Demander à Orvanel"
                    font: Lumeno.bricolage(Font.DemiBold, 12)
                    color: root.palette.ink
                }
                Text {
                    objectName: "askHint"
                    Layout.fillWidth: true
                    text: root.page.inspector.askHint
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font: Lumeno.fraunces(Font.Normal, 11)
                    color: root.palette.inkSoft
                }
            }
            Text {
                Layout.leftMargin: 4
                text: root.page.glyph("arrow.up.right")
                font.family: "Material Icons"
                font.pixelSize: 10
                color: root.palette.amberDeep
            }
        }
    }
}
