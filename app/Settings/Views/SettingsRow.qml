// One setting of a settings card: the title (with its tag), the description under it, and the control (the row's
// children). Wide when the label column at its ideal width, 14 + 10 + 14 of gaps and the control fit: the control
// at the right end, level with the label column, the description on one line. Otherwise narrow: the control 11
// under the label column, flush left, and the description wraps. 14 above and below either way. The title wraps
// at its words within the column, the tag kept beside it, so a long title never runs past the row.
import QtQuick
import Orvanel

Item {
    id: root
    required property string title
    property string desc: ""
    property string tag: ""
    property bool isDark: false
    readonly property lumenoPalette palette: Lumeno.palette(root.isDark)
    property color titleColor: root.palette.benchInk
    default property alias control: controlSlot.data

    readonly property bool hasDescription: root.desc !== ""
    readonly property real tagRoom: tagItem.visible ? 8 + tagItem.implicitWidth : 0
    readonly property real titleLine: titleText.implicitWidth + root.tagRoom
    readonly property real controlWidth: controlSlot.childrenRect.width
    readonly property real controlHeight: controlSlot.childrenRect.height
    readonly property bool wide: SettingsBlockLooks.rowIsWide(root.width, root.titleLine, descText.implicitWidth,
                                                              root.hasDescription, root.controlWidth)
    readonly property real labelWidth: root.wide
        ? SettingsBlockLooks.idealLabelWidth(root.titleLine, descText.implicitWidth, root.hasDescription)
        : root.width

    implicitWidth: SettingsBlockLooks.idealLabelWidth(root.titleLine, descText.implicitWidth, root.hasDescription)
                   + 38 + root.controlWidth
    implicitHeight: (root.wide ? Math.max(label.height, root.controlHeight)
                               : label.height + 11 + root.controlHeight) + 28

    Column {
        id: label
        objectName: "rowLabel"
        x: 0
        y: 14 + (root.wide ? (Math.max(label.height, root.controlHeight) - label.height) / 2 : 0)
        width: root.labelWidth
        spacing: 2

        Row {
            spacing: 8
            Text {
                id: titleText
                objectName: "rowTitle"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.max(0, Math.min(titleText.implicitWidth, root.labelWidth - root.tagRoom))
                text: root.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: SettingsBlockLooks.rowTitle
                color: root.titleColor
            }
            SettingsTag {
                id: tagItem
                objectName: "rowTag"
                anchors.verticalCenter: parent.verticalCenter
                visible: root.tag !== ""
                text: root.tag
                isDark: root.isDark
            }
        }
        Text {
            id: descText
            objectName: "rowDescription"
            visible: root.hasDescription
            width: label.width
            text: root.desc
            textFormat: Text.PlainText
            wrapMode: root.wide ? Text.NoWrap : Text.Wrap
            font: SettingsBlockLooks.rowDescription
            color: root.palette.benchInkFaint
        }
    }
    Item {
        id: controlSlot
        objectName: "rowControl"
        x: root.wide ? root.width - root.controlWidth : 0
        y: root.wide ? 14 + (Math.max(label.height, root.controlHeight) - root.controlHeight) / 2
                     : 14 + label.height + 11
        width: root.controlWidth
        height: root.controlHeight
    }
}
