// Gives the area it covers a tool tip without taking any click: the hover handler is passive and the item accepts
// no button, so presses and releases reach whatever lies beneath.
import QtQuick
import QtQuick.Controls.Basic
import Orvanel

Item {
    id: root
    required property string texte
    readonly property bool hovered: hover.hovered

    ToolTip.text: root.texte
    ToolTip.visible: hover.hovered
    ToolTip.delay: V5PageLooks.aideDelayMs

    HoverHandler {
        id: hover
    }
}
