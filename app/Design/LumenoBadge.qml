// A small persona badge: the text in capitals, Bricolage Bold 10 with 0.6 of tracking, in the tone's colour on
// its ground ("amber", "good", "alert" or "neutral"); no outline.
import QtQuick
import Orvanel

Item {
    id: root
    required property string text
    property string tone: "neutral"
    property bool isDark: false
    readonly property lumenoControlLook look: LumenoControls.badge(root.tone, root.isDark)

    implicitWidth: label.implicitWidth + 20
    implicitHeight: label.implicitHeight + 8

    V5Shape {
        anchors.fill: parent
        radius: 7
        continuous: true
        fill: root.look.fill
    }
    Text {
        id: label
        objectName: "label"
        anchors.centerIn: parent
        text: root.text.toUpperCase()
        textFormat: Text.PlainText
        font: Lumeno.bricolage(Font.Bold, 10, 0.6)
        color: root.look.text
    }
}
