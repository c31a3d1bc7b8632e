// One row of an opened detail: its standing's dot, its name and note, and its one gesture; the hover help is the
// gesture's consequence, else the note.
import QtQuick
import QtQuick.Controls.Basic
import Orvanel

Item {
    id: root
    required property V5SecurityContent page
    required property var row

    implicitHeight: Math.max(texts.implicitHeight, button.visible ? button.height : 0) + 16
    Accessible.role: Accessible.StaticText
    Accessible.name: root.row.accessibilityLabel
    ToolTip.visible: pointer.hovered
    ToolTip.text: root.row.help

    HoverHandler {
        id: pointer
    }
    V5StatusDot {
        id: dot
        x: 12
        anchors.verticalCenter: parent.verticalCenter
        status: root.row.status
        side: 7
    }
    Column {
        id: texts
        x: dot.x + dot.width + 12
        anchors.verticalCenter: parent.verticalCenter
        width: root.width - texts.x - 12 - (button.visible ? button.width + 12 : 0)
        spacing: 1

        Text {
            width: texts.width
            text: root.row.name
            font: V5SecurityLooks.calloutStrong
            color: root.V5Env.tokens.ink
            elide: Text.ElideMiddle
            Accessible.ignored: true
        }
        Text {
            width: texts.width
            text: root.row.note
            font: V5SecurityLooks.labelRegular
            color: root.V5Env.tokens.ink2
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight  // a wrapped text can only end cut
            Accessible.ignored: true
        }
    }
    V5Button {
        id: button
        objectName: "rowButton"
        visible: root.row.hasAction && (root.row.actionKind !== "reveal" || WindowReveal.offered)
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        text: root.row.buttonTitle
        role: "quiet"
        accent: V5SecurityLooks.amber
        onClicked: root.page.runRow(root.row.id)
    }
}
