// A footer button of the first-generation process sheets: prominent on amber, else on the card with a hairline.
import QtQuick
import QtQuick.Controls.Basic
import Orvanel

AbstractButton {
    id: root
    property bool isDark: false
    property bool prominent: false
    readonly property lumenoPalette palette: Lumeno.palette(root.isDark)
    focusPolicy: Qt.NoFocus
    leftPadding: 13
    rightPadding: 13
    topPadding: 7
    bottomPadding: 7
    contentItem: Text {
        text: root.text
        font: Lumeno.bricolage(Font.DemiBold, 12)
        color: root.prominent ? root.palette.onAmber : root.palette.ink
    }
    background: Rectangle {
        radius: 9
        color: root.prominent ? root.palette.amber : root.palette.card
        border.width: root.prominent ? 0 : 1
        border.color: root.palette.hairline
    }
}
