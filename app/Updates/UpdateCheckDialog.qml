// The outcome of a check for updates in a small window: a heading, one sentence, the release notes of a newer
// version when it has some, and the buttons. Every text comes from C++; the owner acts on the two signals.
import QtQuick
import QtQuick.Controls.Basic

Window {
    id: root
    required property string dialogTitle
    required property string heading
    required property string message
    required property string notes
    required property string openPageButton
    required property string closeButton

    signal openPage()
    signal dismissed()

    title: root.dialogTitle
    flags: Qt.Dialog
    width: 440
    minimumWidth: 440
    height: content.implicitHeight + 2 * content.y
    color: "#f6f6f4"
    onClosing: root.dismissed()

    Column {
        id: content
        x: 20
        y: 20
        width: root.width - 2 * content.x
        spacing: 12

        Text {
            width: content.width
            text: root.heading
            font.pixelSize: 15
            font.bold: true
            color: "#16181d"
            wrapMode: Text.Wrap
        }
        Text {
            width: content.width
            text: root.message
            font.pixelSize: 13
            color: "#16181d"
            wrapMode: Text.Wrap
        }
        Flickable {
            id: notesView
            visible: root.notes.length > 0
            width: content.width
            height: Math.min(notesText.implicitHeight, 180)
            contentHeight: notesText.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds

            Text {
                id: notesText
                width: notesView.width
                text: root.notes
                textFormat: Text.PlainText
                font.pixelSize: 12
                color: "#3a3f47"
                wrapMode: Text.Wrap
            }
        }
        Row {
            x: content.width - width
            spacing: 8

            Button {
                visible: root.openPageButton.length > 0
                text: root.openPageButton
                onClicked: root.openPage()
            }
            Button {
                text: root.closeButton
                onClicked: root.dismissed()
            }
        }
    }
}
