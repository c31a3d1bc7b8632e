// The frame the workload and incident cards share: an elevated card on the surface ink, its rows stacked from the
// top leading corner, 12 points apart, 16 points inside the card. Its height follows the rows unless it is given one.
import QtQuick
import Orvanel

Item {
    id: root
    default property alias rows: column.data
    readonly property bool isDark: root.V5Env.v5IsDark
    readonly property v5RegisterInks inks: V5StatisticsRegisterLooks.inks(root.isDark)
    readonly property real innerWidth: Math.max(0, root.width - 2 * V5StatisticsRegisterLooks.padding)

    implicitHeight: column.height + 2 * V5StatisticsRegisterLooks.padding

    V5Card {
        anchors.fill: parent
        radius: V5StatisticsRegisterLooks.radius
        background: root.inks.surface
        isElevated: true

        Column {
            id: column
            x: V5StatisticsRegisterLooks.padding
            y: V5StatisticsRegisterLooks.padding
            width: root.innerWidth
            spacing: V5StatisticsRegisterLooks.spacing
        }
    }
}
