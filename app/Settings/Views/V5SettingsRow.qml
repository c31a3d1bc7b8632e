// One settings row: the icon tile, the title over its detail (both wrapping at words), and the caller's control,
// in a panel of radius 12. Where the text block beside them would be narrower than its widest word (a narrow
// tile), the icon and the control share the top line and the text runs under them across the whole row. It grows
// with a long detail; stretched, its holder gives it the height of the tallest row beside it.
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
    readonly property real controlWidth: controlSlot.childrenRect.width
    readonly property real besideWidth: Math.max(0, root.width - (11 + 30 + 9) - 11
                                                 - (root.controlWidth > 0 ? root.controlWidth + 9 : 0))
    // A pixel of room over the measure: drawn text rounds its advances.
    readonly property real widestWord: Math.max(V5SettingsLooks.widestWord(root.title, titleText.font),
                                                root.detail.length > 0
                                                    ? V5SettingsLooks.widestWord(root.detail, detailText.font) : 0)
    // Whether this row's own words call for the stacked layout; a holder of rows side by side stacks them all
    // together through `stacksWithOthers`, so one line of tiles keeps one layout.
    readonly property bool wantsStack: root.width > 0 && root.besideWidth < root.widestWord + 1
    property bool stacksWithOthers: false
    readonly property bool stacked: root.wantsStack || root.stacksWithOthers
    readonly property real contentHeight: Math.max(root.minHeight,
                                                   root.stacked ? Math.max(30, controlSlot.childrenRect.height) + 8
                                                                      + texts.implicitHeight + 22
                                                                : Math.max(30, texts.implicitHeight,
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
        y: root.stacked ? 11 + (root.topLine - 28) / 2 : (root.height - 28) / 2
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
    // The height of the top line in the stacked layout: the icon tile and the control.
    readonly property real topLine: Math.max(30, controlSlot.childrenRect.height)
    Column {
        id: texts
        objectName: "rowTexts"
        x: root.stacked ? 11 : 11 + 30 + 9
        y: root.stacked ? 11 + root.topLine + 8 : (root.height - height) / 2
        width: root.stacked ? Math.max(0, root.width - 22) : root.besideWidth
        spacing: 3

        Text {
            id: titleText
            objectName: "rowTitle"
            width: parent.width
            text: root.title
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            font: V5SettingsLooks.bodyStrongFont
            color: root.V5Env.tokens.ink
        }
        Text {
            id: detailText
            objectName: "rowDetail"
            width: parent.width
            visible: root.detail.length > 0
            text: root.detail
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            font: V5SettingsLooks.plainLabelFont
            color: root.V5Env.tokens.ink2
        }
    }
    Item {
        id: controlSlot
        anchors.right: parent.right
        anchors.rightMargin: 11
        y: root.stacked ? 11 + (root.topLine - height) / 2 : (root.height - height) / 2
        width: childrenRect.width
        height: childrenRect.height
    }
}
