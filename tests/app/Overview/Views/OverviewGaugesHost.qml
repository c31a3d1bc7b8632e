// The overview's memory, thermal and storage cards side by side in a window, over the figures and the storage slice
// they are given.
import QtQuick
import Orvanel

Window {
    id: root
    required property v5OverviewMemoryFigures memory
    required property v5OverviewThermalFigures thermal
    required property var tranche
    property bool isDark: false
    readonly property real cardWidth: 360

    width: 3 * root.cardWidth + 64
    height: 560
    color: surface.V5Env.tokens.canvas

    Item {
        id: surface
        anchors.fill: parent
        V5Env.v5IsDark: root.isDark

        Row {
            x: 16
            y: 16
            spacing: 16

            V5OverviewMemoryCard {
                objectName: "memory"
                width: root.cardWidth
                height: implicitHeight
                carte: root.memory
            }
            V5OverviewThermalCard {
                objectName: "thermal"
                width: root.cardWidth
                height: implicitHeight
                carte: root.thermal
            }
            V5OverviewStorageCard {
                objectName: "storage"
                width: root.cardWidth
                height: implicitHeight
                donnees: root.tranche
            }
        }
    }
}
