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

    // Placed by bindings, not a Row and a Column: those place their items at the next polish, inside the frame that
    // shows a sentence gaining a line, and the moved items then ask for a second frame.
    Item {
        id: content
        x: 16
        y: 16
        width: root.width - 32
        implicitHeight: Math.max(owl.visible ? owl.height : 0, words.implicitHeight)
        height: implicitHeight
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
        Item {
            id: words
            x: owl.visible ? owl.width + 14 : 0
            anchors.verticalCenter: parent.verticalCenter
            width: content.width - words.x
            // The tallest action shown, as the Row below takes it; none shown: no room and no spacing.
            readonly property real actionsHeight: {
                let tallest = 0;
                for (let i = 0; i < actionRow.children.length; ++i) {
                    const action = actionRow.children[i];
                    if (action.visible && action.width > 0 && action.height > 0)
                        tallest = Math.max(tallest, action.height);
                }
                return tallest;
            }
            implicitHeight: message.height + (words.actionsHeight > 0 ? 10 + words.actionsHeight : 0)
            height: implicitHeight
            Text {
                id: message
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
            // Sized by the binding above: a Row takes its own size at the next polish.
            Row {
                id: actionRow
                objectName: "actions"
                y: message.height + 10
                width: words.width
                height: words.actionsHeight
                spacing: 9
            }
        }
    }
}
