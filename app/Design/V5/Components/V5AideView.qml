// Gives the area it covers a tool tip without taking any click: the hover and press handlers are passive and the
// item accepts no button, so presses and releases reach whatever lies beneath. A press puts the tip away until the
// pointer leaves and comes back: what the press opens is not left under it. The text is shown as typed: it may come
// from other programs, and markup in it must never load anything.
import QtQuick
import QtQuick.Controls.Basic
import Orvanel

Item {
    id: root
    required property string texte
    readonly property bool hovered: hover.hovered
    property bool dismissed: false

    ToolTip.text: root.texte

    HoverHandler {
        id: hover
        onHoveredChanged: if (!hover.hovered) root.dismissed = false
    }
    PointHandler {
        acceptedButtons: Qt.AllButtons
        onActiveChanged: if (active) root.dismissed = true
    }
    ToolTip {
        id: tip
        objectName: "aideTip"
        text: root.texte
        visible: hover.hovered && !root.dismissed && root.texte !== ""
        delay: V5PageLooks.aideDelayMs
        contentItem: Text {
            text: tip.text
            textFormat: Text.PlainText
            font: tip.font
            wrapMode: Text.Wrap
            color: tip.palette.toolTipText
        }
    }
}
