// A tooltip whose text is drawn as plain text: it shows names and paths that come from outside (a folder named
// with markup stays its name).
import QtQuick
import QtQuick.Controls.Basic

ToolTip {
    id: root
    contentItem: Text {
        objectName: "tipText"
        text: root.text
        textFormat: Text.PlainText
        font: root.font
        wrapMode: Text.Wrap
        color: root.palette.toolTipText
    }
}
