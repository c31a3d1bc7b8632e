// One incident figure over its unit, the figure in its status colour; read as the figure and the unit.
import QtQuick
import Orvanel

Column {
    id: root
    required property v5Tally tally
    readonly property v5RegisterInks inks: V5StatisticsRegisterLooks.inks(root.V5Env.v5IsDark)

    spacing: 0
    Accessible.role: Accessible.StaticText
    Accessible.name: root.tally.accessibilityLabel

    Text {
        objectName: "value"
        text: root.tally.value
        font: V5StatisticsRegisterLooks.tallyFont
        color: V5StatisticsRegisterLooks.tallyColor(root.tally.status, root.V5Env.v5IsDark)
        Accessible.ignored: true
    }
    Text {
        objectName: "unit"
        text: root.tally.unit
        font: V5StatisticsRegisterLooks.calloutFont
        color: root.inks.ink2
        Accessible.ignored: true
    }
}
