// The measurement stamp: a green live dot, then how old the shown measurement is and that everything stays local,
// in the monospaced face, faint. A negative age stands for none yet.
import QtQuick
import Orvanel

Row {
    id: root
    property int secondsAgo: -1
    property bool isDark: false

    spacing: 6

    LumenoLiveDot {
        anchors.verticalCenter: parent.verticalCenter
        isDark: root.isDark
        color: Lumeno.palette(root.isDark).good
    }
    Text {
        objectName: "sentence"
        anchors.verticalCenter: parent.verticalCenter
        text: LumenoControls.stamp(root.secondsAgo)
        textFormat: Text.PlainText
        font: Lumeno.spline(Font.Normal, 10.5)
        color: Lumeno.palette(root.isDark).inkFaint
    }
}
