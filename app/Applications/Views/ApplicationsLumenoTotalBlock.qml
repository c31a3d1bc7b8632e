// The inspector's "total uninstall" block for the selected application: the application, its leftovers (a
// shimmer while they are looked for, a sentence when there are none), the running process, and the total.
import QtQuick
import QtQuick.Layouts
import Orvanel

ColumnLayout {
    id: root
    required property ApplicationsLumenoContent page
    property bool isDark: false
    readonly property lumenoPalette palette: Lumeno.palette(root.isDark)
    readonly property applicationsLumenoTotalBlock look: root.page.totalBlock
    readonly property string checkGlyph: root.page.glyph("checkmark")
    visible: root.look.shown
    spacing: 6

    Text {
        text: "LA DÉSINSTALLATION TOTALE"
        font: Lumeno.bricolage(Font.Black, 9.5, 1)
        color: root.palette.inkFaint
    }
    Item {
        Layout.fillWidth: true
        implicitHeight: lines.implicitHeight + 22
        V5Shape {
            anchors.fill: parent
            radius: 11
            continuous: true
            fill: Qt.rgba(root.palette.amberWash.r, root.palette.amberWash.g, root.palette.amberWash.b, 0.5)
            stroke: Qt.rgba(root.palette.amber.r, root.palette.amber.g, root.palette.amber.b, 0.3)
            strokeWidth: 1
        }
        ColumnLayout {
            id: lines
            x: 11
            y: 11
            width: parent.width - 22
            spacing: 5
            ApplicationsLumenoTotalRow {
                Layout.fillWidth: true
                label: root.look.application.label
                detail: root.look.application.detail
                size: root.look.application.size
                checkGlyph: root.checkGlyph
                isDark: root.isDark
            }
            LumenoShimmerText {
                objectName: "leftoversShimmer"
                visible: root.look.leftovers === 0
                text: "Je relève ses fichiers oubliés…"
                isDark: root.isDark
            }
            Repeater {
                model: root.look.leftovers === 1 ? root.look.leftoverRows : []
                delegate: ApplicationsLumenoTotalRow {
                    required property applicationsLumenoTotalRow modelData
                    Layout.fillWidth: true
                    label: modelData.label
                    detail: modelData.detail
                    size: modelData.size
                    checkGlyph: root.checkGlyph
                    isDark: root.isDark
                }
            }
            Text {
                objectName: "nothingLeft"
                visible: root.look.leftovers === 2
                text: "Aucun reliquat — cette app ne laisse rien derrière."
                font: Lumeno.bricolage(Font.Normal, 10.5)
                color: root.palette.inkFaint
            }
            ApplicationsLumenoTotalRow {
                visible: root.look.running
                Layout.fillWidth: true
                label: "Le processus actif"
                detail: "quitté avant le retrait"
                size: ""
                checkGlyph: root.checkGlyph
                isDark: root.isDark
            }
            Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: root.palette.hairline }
            Text {
                objectName: "totalText"
                Layout.alignment: Qt.AlignRight
                Layout.leftMargin: 6
                text: root.look.total
                textFormat: Text.PlainText
                font: Lumeno.spline(Font.Bold, 11)
                color: root.palette.amberDeep
            }
        }
    }
}
