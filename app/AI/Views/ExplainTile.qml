// Makes a shown value explainable: the caller's tile, then a star-burst mark; a wash and a larger mark while the
// pointer is over it (0.15 s), a pointing hand and the tooltip "Cliquer pour expliquer avec Orvanel"; a click
// opens the popover beside the tile's trailing edge, asking about the caption and value as they are at the click.
import QtQuick
import QtQuick.Controls
import Orvanel

Item {
    id: root
    required property string label
    required property string value
    property QtObject engine: null
    property bool isDark: false
    readonly property lumenoPalette palette: Lumeno.palette(root.isDark)
    readonly property bool hovered: hover.hovered
    property real glow: root.hovered ? 1 : 0
    readonly property ExplainPopoverModel model: popoverModel
    default property alias content: holder.data

    implicitWidth: row.implicitWidth + 68
    implicitHeight: row.implicitHeight

    Behavior on glow {
        enabled: !V5Motion.reduce
        NumberAnimation { duration: 150; easing.type: Easing.InOutQuad }
    }

    ExplainPopoverModel {
        id: popoverModel
        engine: root.engine
    }

    V5Shape {
        objectName: "tileWash"
        anchors.fill: parent
        radius: 7
        continuous: true
        fill: Qt.rgba(root.palette.ochreWash.r, root.palette.ochreWash.g, root.palette.ochreWash.b, 0.45 * root.glow)
    }
    Row {
        id: row
        x: 34
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12
        Item {
            id: holder
            anchors.verticalCenter: parent.verticalCenter
            implicitWidth: childrenRect.width
            implicitHeight: childrenRect.height
            width: implicitWidth
            height: implicitHeight
        }
        Text {
            objectName: "mark"
            anchors.verticalCenter: parent.verticalCenter
            width: 18
            horizontalAlignment: Text.AlignHCenter
            text: popoverModel.markGlyph
            font.family: popoverModel.markFamily
            font.pixelSize: 16
            color: Qt.rgba(root.palette.ochre.r, root.palette.ochre.g, root.palette.ochre.b, 0.5 + 0.5 * root.glow)
            scale: 1 + 0.12 * root.glow
        }
    }
    // Qt sets a shape on the item rather than pushing it on a stack: each entry shows the hand, each exit the arrow.
    HoverHandler {
        id: hover
        cursorShape: Qt.PointingHandCursor
    }
    TapHandler {
        onTapped: popoverModel.open(root.label, root.value)
    }
    ToolTip.visible: root.hovered
    ToolTip.delay: 600
    ToolTip.text: "Cliquer pour expliquer avec Orvanel"

    ExplainPopover {
        objectName: "explainPopover"
        model: popoverModel
        isDark: root.isDark
        x: root.width + 8
        y: 0
    }
}
