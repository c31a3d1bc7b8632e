// A settings card's header: the icon on its raised tile, the kicker above the title, and what the card puts at
// the trailing end.
import QtQuick
import Orvanel

Item {
    id: root
    required property int icon
    required property string kicker
    required property string title
    property bool onMatter: false
    property bool large: false
    default property alias trailing: trailingRow.data

    implicitHeight: Math.max(44, titles.implicitHeight)

    V5Shape {
        id: tile
        width: 44
        height: 44
        radius: 12
        anchors.verticalCenter: parent.verticalCenter
        fill: root.V5Env.tokens.raised

        V5IconView {
            anchors.centerIn: parent
            icon: root.icon
            box: 44
            glyph: 23
            tint: root.V5Env.tokens.ink
        }
    }
    Column {
        id: titles
        x: tile.width + 12
        anchors.verticalCenter: parent.verticalCenter
        width: Math.max(0, root.width - x - 8 - trailingRow.width)
        spacing: 2

        Text {
            width: parent.width
            text: root.kicker
            textFormat: Text.PlainText
            font: V5SettingsLooks.labelFont
            color: root.onMatter ? root.V5Env.tokens.ink : root.V5Env.tokens.ink2
            opacity: root.onMatter ? 0.72 : 1
        }
        Text {
            width: parent.width
            text: root.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: root.large ? V5SettingsLooks.largeTitleFont : V5SettingsLooks.titleFont
            color: root.V5Env.tokens.ink
        }
    }
    Row {
        id: trailingRow
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8
    }
}
