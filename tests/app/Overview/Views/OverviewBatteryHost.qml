// The overview's battery card alone in a window, over the battery slice it is given, with a page of its own for
// the advice button.
import QtQuick
import Orvanel

Window {
    id: root
    required property var tranche
    property bool isDark: false
    property real cardWidth: 390
    readonly property V5OverviewPage page: page

    width: root.cardWidth + 32
    height: 720
    color: surface.V5Env.tokens.canvas

    V5OverviewPage {
        id: page
    }
    Item {
        id: surface
        anchors.fill: parent
        V5Env.v5IsDark: root.isDark

        V5OverviewBattery {
            objectName: "battery"
            x: 16
            y: 16
            width: root.cardWidth
            height: Math.max(implicitHeight, 420)
            donnees: root.tranche
            page: page
        }
    }
}
