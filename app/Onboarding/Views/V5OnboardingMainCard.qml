// A panel's first card: the panel surface, 16 of padding, the whole width, at least `minimumHeight` high.
import QtQuick
import Orvanel

V5Panel {
    id: root
    property real minimumHeight: 0
    property real fixedHeight: NaN
    default property alias body: inner.data
    readonly property real innerWidth: Math.max(0, root.width - 32)

    radius: 12
    implicitHeight: isNaN(root.fixedHeight) ? Math.max(root.minimumHeight, inner.childrenRect.height + 32)
                                            : root.fixedHeight

    Item {
        id: inner
        x: 16
        y: 16
        width: root.innerWidth
        height: Math.max(0, root.height - 32)
    }
}
