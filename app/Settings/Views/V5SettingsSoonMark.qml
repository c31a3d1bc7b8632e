// "Bientôt": what is shown but not in place yet.
import QtQuick
import Orvanel

Rectangle {
    id: root
    implicitWidth: label.implicitWidth + 18
    implicitHeight: label.implicitHeight + 10
    radius: height / 2
    color: "transparent"
    border.width: 1
    border.color: root.V5Env.tokens.controlBorder

    Text {
        id: label
        anchors.centerIn: parent
        text: "Bientôt"
        textFormat: Text.PlainText
        font: V5SettingsLooks.plainLabelFont
        color: root.V5Env.tokens.ink2
    }
}
