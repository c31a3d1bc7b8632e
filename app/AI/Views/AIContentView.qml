// The chat page as far as the window needs it: while shown, it takes the question waiting in the engine into its
// field and sends it.
import QtQuick
import Orvanel

Item {
    id: root
    required property Dashboard dashboard
    property bool isDark: false
    readonly property lumenoPalette palette: Lumeno.palette(root.isDark)

    AIChatPage {
        id: chat
        objectName: "chatPage"
        engine: root.dashboard.engine
    }
    Component.onCompleted: {
        root.dashboard.attachChatPage(chat);
        chat.shown = true;
    }

    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 24
        text: "Assistant"
        font: Lumeno.archivo(Font.DemiBold, 17)
        color: root.palette.benchInkFaint
    }
    Text {
        objectName: "question"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        text: chat.question
        wrapMode: Text.Wrap
        font: Lumeno.archivo(Font.Normal, 13)
        color: root.palette.ink
    }
}
