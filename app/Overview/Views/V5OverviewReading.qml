// A reading as a card's large figure: the value with its unit in the given tint, or a dash with the reason, in
// ink whatever the tint.
import QtQuick
import Orvanel

V5MetricReadout {
    id: root
    required property v5OverviewReading reading
    property color readingTint: root.V5Env.tokens.ink

    value: root.reading.isMeasured ? V5MeasureLooks.measured(root.reading.value)
                                   : V5MeasureLooks.unknown(root.reading.reason)
    unit: root.reading.isMeasured ? root.reading.unit : ""
    tint: root.reading.isMeasured ? root.readingTint : root.V5Env.tokens.ink
    alignment: Qt.AlignLeft
}
