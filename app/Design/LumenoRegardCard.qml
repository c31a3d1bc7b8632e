// The persona's regard card: on the tone's wash (proposal amber, confirm good, alert red), the owl when its rule
// says so, the message (runs the caller builds, bold ones kept bold, their characters never read as markup) and the
// caller's actions under it. With `fillsHeight` it takes the height it is given, its content at the top.
import QtQuick
import Orvanel

LumenoWash {
    id: root
    property string regardTone: "proposal"
    property var runs: []          // [{text, bold}]
    property bool fillsHeight: false
    property var showsOwl: undefined  // true, false or undefined (the tone decides)
    default property alias actions: actionRow.data

    tone: LumenoVoice.wash(root.regardTone)
    radius: 16
    implicitWidth: 320
    implicitHeight: content.implicitHeight + 32
    height: root.fillsHeight ? undefined : implicitHeight

    Row {
        id: content
        x: 16
        y: 16
        width: root.width - 32
        spacing: 14
        LumenoOwl {
            id: owl
            objectName: "owl"
            visible: LumenoVoice.showsOwl(root.regardTone, root.showsOwl)
            anchors.verticalCenter: parent.verticalCenter
            size: 44
            hull: Lumeno.palette(root.isDark).ink
            blinks: false
            mood: LumenoVoice.owlMood(root.regardTone, root.showsOwl)
            isDark: root.isDark
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: content.width - (owl.visible ? owl.width + content.spacing : 0)
            spacing: 10
            Text {
                objectName: "message"
                width: parent.width
                text: LumenoVoice.message(root.runs)
                textFormat: Text.StyledText
                wrapMode: Text.Wrap
                lineHeightMode: Text.FixedHeight
                lineHeight: font.pixelSize * 1.25 + 3.5
                font: Lumeno.bricolage(Font.Normal, 15)
                color: Lumeno.palette(root.isDark).ink
            }
            Row {
                id: actionRow
                objectName: "actions"
                spacing: 9
            }
        }
    }
}
