// A settings card on the workbench relief (radius 15): a header of the embossed symbol tile and the title in
// capitals (accents and signs kept), then the content (the card's children), 20 in from either side and 10 above
// the foot. With `fill` it is as tall as its parent, the content at the top; without, as tall as its content.
import QtQuick
import QtQuick.Layouts
import Orvanel

Item {
    id: root
    required property string icon
    required property string title
    property bool fill: false
    property bool isDark: false
    readonly property lumenoPalette palette: Lumeno.palette(root.isDark)
    default property alias content: body.data

    implicitWidth: Math.max(header.implicitWidth, body.childrenRect.width) + 40
    implicitHeight: header.height + body.childrenRect.height + 10
    height: root.fill && root.parent ? root.parent.height : root.implicitHeight
    Layout.fillWidth: true
    Layout.fillHeight: root.fill

    ReliefStyle {
        anchors.fill: parent
        radius: 15
        isDark: root.isDark
    }
    Row {
        id: header
        objectName: "cardHeader"
        x: 20
        topPadding: 16
        bottomPadding: 4
        spacing: 11

        Emboss {
            objectName: "cardTile"
            width: 30
            height: 30
            radius: 9
            isDark: root.isDark
            ground: root.palette.paperDeep
            V5Shape {
                width: 30
                height: 30
                radius: 9
                continuous: true
                fill: root.palette.paperDeep
                Text {
                    anchors.centerIn: parent
                    text: SettingsBlockLooks.symbol(root.icon)
                    font: SettingsBlockLooks.cardSymbol
                    color: root.palette.benchInkSoft
                }
            }
        }
        Text {
            objectName: "cardTitle"
            anchors.verticalCenter: parent.verticalCenter
            anchors.verticalCenterOffset: (header.topPadding - header.bottomPadding) / 2
            text: SettingsBlockLooks.cardTitleText(root.title)
            textFormat: Text.PlainText
            font: SettingsBlockLooks.cardTitle
            color: root.palette.benchInkFaint
        }
    }
    Column {
        id: body
        objectName: "cardBody"
        x: 20
        y: header.height
        width: root.width - 40
    }
}
