// A card's header row: the icon on its raised tile, the eyebrow above the title, 2 of margin below.
import QtQuick
import Orvanel

Item {
    id: root
    required property int icon
    required property string eyebrow
    required property string title

    implicitWidth: row.implicitWidth + 8
    implicitHeight: row.implicitHeight + 2

    Row {
        id: row
        spacing: 12

        V5Shape {
            width: 44
            height: 44
            radius: 12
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
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, root.width - 44 - row.spacing - 8)
            spacing: 2

            Text {
                width: parent.width
                text: root.eyebrow
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: V5CompteLooks.labelFont
                color: root.V5Env.tokens.ink2
            }
            Text {
                width: parent.width
                text: root.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: V5CompteLooks.nameFont
                color: root.V5Env.tokens.ink
            }
        }
    }
}
