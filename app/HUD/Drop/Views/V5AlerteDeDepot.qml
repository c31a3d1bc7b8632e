// The warning of a drop that failed: its heading, the reason and one button. Every text comes from C++; the owner
// closes it on `fermee`.
import QtQuick
import QtQuick.Controls.Basic

Window {
    id: root
    required property string titre
    required property string texte
    required property string bouton

    signal fermee()

    title: root.titre
    flags: Qt.Dialog
    width: 400
    minimumWidth: 400
    height: content.implicitHeight + 2 * content.y
    color: "#f6f6f4"
    onClosing: root.fermee()

    Row {
        id: content
        x: 20
        y: 20
        width: root.width - 2 * content.x
        spacing: 14

        Rectangle {
            id: signe
            width: 36
            height: 36
            radius: 18
            color: "#f2a33a"

            Text {
                anchors.centerIn: parent
                text: "!"
                font.pixelSize: 22
                font.bold: true
                color: "white"
            }
        }
        Column {
            width: content.width - signe.width - content.spacing
            spacing: 10

            Text {
                width: parent.width
                text: root.titre
                font.pixelSize: 15
                font.bold: true
                color: "#16181d"
                wrapMode: Text.Wrap
            }
            Text {
                width: parent.width
                text: root.texte
                textFormat: Text.PlainText
                font.pixelSize: 13
                color: "#16181d"
                wrapMode: Text.Wrap
            }
            Button {
                x: parent.width - width
                text: root.bouton
                highlighted: true
                onClicked: root.fermee()
            }
        }
    }
}
