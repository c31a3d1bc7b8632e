// A settings row that is one link: its title and description, the symbol at its end in inkFaint; a click anywhere
// on it, its empty middle included, runs `activated` once. Never a Tab stop.
import QtQuick
import Orvanel

SettingsRow {
    id: root
    required property string symbol
    signal activated()

    activeFocusOnTab: true
    Accessible.onPressAction: root.activated()
    Accessible.role: Accessible.Link
    Accessible.name: root.title

    Text {
        objectName: "linkSymbol"
        text: SettingsBlockLooks.symbol(root.symbol)
        font: SettingsBlockLooks.linkSymbol
        color: root.palette.benchInkFaint
    }
    MouseArea {
        objectName: "linkArea"
        parent: root
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: root.activated()
    }
}
