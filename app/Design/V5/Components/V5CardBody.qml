// Lays out a card's content: inset by `margin` on every side, as wide as what holds it, and as tall too when
// `fills` (otherwise as tall as the content), aligned top-leading.
import QtQuick

Item {
    id: root
    property real margin: 16
    property bool fills: false
    default property alias content: contentArea.data

    width: root.parent ? root.parent.width : root.implicitWidth
    height: root.fills && root.parent ? root.parent.height : root.implicitHeight
    implicitWidth: contentArea.childrenRect.width + 2 * root.margin
    implicitHeight: contentArea.childrenRect.height + 2 * root.margin

    Item {
        id: contentArea
        x: root.margin
        y: root.margin
        width: Math.max(0, root.width - 2 * root.margin)
        height: Math.max(0, root.height - 2 * root.margin)
    }
}
