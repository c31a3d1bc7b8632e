// One settings row: the icon tile, the title over its detail (both wrapping), and the caller's control, in a
// panel of radius 12. It grows with a long detail; stretched, its holder gives it the height of the tallest row
// beside it.
import QtQuick
import Orvanel

Item {
    id: root
    required property int icon
    required property string title
    property string detail
    property real minHeight: 0
    property bool stretches: true
    default property alias control: controlSlot.data
    readonly property real contentHeight: Math.max(root.minHeight, Math.max(30, texts.implicitHeight,
                                                                            controlSlot.childrenRect.height) + 22)

    implicitHeight: root.contentHeight

    V5Panel {
        anchors.fill: parent
        radius: 12
    }
    V5Shape {
        id: tile
        objectName: "rowTile"
        x: 11
        anchors.verticalCenter: parent.verticalCenter
        width: 28
        height: 28
        radius: 10
        fill: root.V5Env.tokens.raised

        V5IconView {
            anchors.centerIn: parent
            icon: root.icon
            box: 28
            glyph: 18
            tint: root.V5Env.tokens.ink
        }
    }
    Column {
        id: texts
        x: 11 + 30 + 9
        anchors.verticalCenter: parent.verticalCenter
        width: Math.max(0, root.width - x - 11 - (controlSlot.childrenRect.width > 0 ? controlSlot.childrenRect.width + 9 : 0))
        spacing: 3

        Text {
            width: parent.width
            text: root.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: V5SettingsLooks.bodyStrongFont
            color: root.V5Env.tokens.ink
        }
        Text {
            width: parent.width
            visible: root.detail.length > 0
            text: root.detail
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: V5SettingsLooks.plainLabelFont
            color: root.V5Env.tokens.ink2
        }
    }
    Item {
        id: controlSlot
        anchors.right: parent.right
        anchors.rightMargin: 11
        anchors.verticalCenter: parent.verticalCenter
        width: childrenRect.width
        height: childrenRect.height
    }
}
