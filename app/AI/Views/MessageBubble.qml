// One row of the transcript: the user's question against the trailing edge; the assistant's reply under its name,
// the waiting mascot while it is empty, the warning style for an error reply, and its cited values. Every message
// is selectable plain text.
import QtQuick
import Orvanel

Item {
    id: bubble
    required property string kind  // user, waiting, warning, normal
    required property string content
    required property bool showsCitations
    required property var citationRows
    required property lumenoPalette palette
    required property bool isDark

    // Summed here rather than read from the column, which lays out only at the next frame: a growing reply
    // must tell the list its height at once.
    implicitHeight: bubble.kind === "user" ? userBubble.height
                                           : nameLabel.height + assistant.spacing
                                             + (waiting.visible ? waiting.height + assistant.spacing : 0)
                                             + (reply.visible ? reply.height : 0)
                                             + (citations.visible ? assistant.spacing + citations.height : 0)

    Item {
        id: userBubble
        objectName: "userBubble"
        visible: bubble.kind === "user"
        anchors.right: parent.right
        width: Math.min(320, userText.implicitWidth + 24)
        height: userText.implicitHeight + 16
        Rectangle {
            anchors.fill: parent
            radius: 14
            color: bubble.palette.benchInk
        }
        // The corner under the question is nearly square.
        Rectangle {
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            width: 14
            height: 14
            radius: 3
            color: bubble.palette.benchInk
        }
        TextEdit {
            id: userText
            x: 12
            y: 8
            width: Math.min(implicitWidth, 320 - 24)
            text: bubble.kind === "user" ? bubble.content : ""
            textFormat: TextEdit.PlainText
            readOnly: true
            selectByMouse: true
            wrapMode: TextEdit.Wrap
            font: Lumeno.archivo(Font.Normal, 13)
            color: bubble.palette.paper
        }
    }

    Column {
        id: assistant
        visible: bubble.kind !== "user"
        width: Math.min(340, bubble.width)
        spacing: 4
        EngravedLabel {
            id: nameLabel
            objectName: "nameLabel"
            text: "Orvanel"
            isDark: bubble.isDark
        }
        Item {
            id: waiting
            visible: bubble.kind === "waiting"
            width: 44
            height: visible ? 46 : 0
            AnimatedGIFView {
                objectName: "waitingMascot"
                y: 2
                name: bubble.isDark ? "orvanel-animated-dark-128" : "orvanel-animated-light-128"
                size: 44
                animates: bubble.kind === "waiting"
            }
        }
        // The warm bubble with its nearly square top-leading corner and hairline, raised by the workbench relief.
        Emboss {
            id: reply
            objectName: bubble.kind === "warning" ? "warningBubble" : "assistantBubble"
            visible: bubble.kind === "normal" || bubble.kind === "warning"
            width: Math.min(parent.width, replyText.implicitWidth + 24)
            height: visible ? replyText.implicitHeight + 16 : 0
            radius: 7
            isDark: bubble.isDark
            ground: bubble.palette.paperWarm

            Rectangle {
                width: reply.width
                height: reply.height
                radius: 14
                color: bubble.palette.paperWarm
            }
            Rectangle {
                width: 14
                height: 14
                radius: 3
                color: bubble.palette.paperWarm
            }
            Rectangle {
                width: reply.width
                height: reply.height
                radius: 14
                color: "transparent"
                border.color: bubble.palette.benchHairline
                border.width: 1
            }
            TextEdit {
                id: replyText
                objectName: "replyText"
                x: 12
                y: 8
                width: Math.min(implicitWidth, 340 - 24)
                text: bubble.kind === "normal" || bubble.kind === "warning" ? bubble.content : ""
                textFormat: TextEdit.PlainText
                readOnly: true
                selectByMouse: true
                wrapMode: TextEdit.Wrap
                font: bubble.kind === "warning" ? Lumeno.archivo(Font.Normal, 11) : Lumeno.archivo(Font.Normal, 13)
                color: bubble.kind === "warning" ? bubble.palette.scoreHot : bubble.palette.benchInk
            }
        }
        Loader {
            id: citations
            objectName: "citations"
            active: bubble.showsCitations
            visible: active
            width: parent.width
            sourceComponent: CitationsPanel {
                width: assistant.width
                rows: bubble.citationRows
                palette: bubble.palette
                isDark: bubble.isDark
            }
        }
    }
}
