// The thermal card: the average temperature and the fan speed, each under its caption, the temperature gauge tinted
// by the verdict with its mark at 0.75, and the scale under it, its four labels spread evenly rather than at their
// values. Without a temperature there is no gauge and no scale.
import QtQuick
import QtQuick.Layouts
import Orvanel

V5OverviewMetricCard {
    id: root
    required property v5OverviewThermalFigures carte

    title: root.carte.title
    verdict: root.carte.verdict
    icon: V5OverviewLooks.temperatureIcon

    Item {
        id: figures
        objectName: "thermalFigures"
        width: parent.width
        height: Math.max(temperature.y + temperature.height, fan.y + fan.height)

        Text {
            id: temperatureCaption
            objectName: "temperatureCaption"
            text: root.carte.temperatureLabel
            font: V5OverviewLooks.captionFont
            color: root.V5Env.tokens.ink2
            Accessible.ignored: true
        }
        V5OverviewReading {
            id: temperature
            objectName: "temperatureReading"
            y: temperatureCaption.height + 2
            reading: root.carte.temperature
            size: V5MeasureLooks.Card
        }
        Text {
            objectName: "fanCaption"
            x: fan.x
            text: root.carte.fanLabel
            font: V5OverviewLooks.captionFont
            color: root.V5Env.tokens.ink2
            Accessible.ignored: true
        }
        V5OverviewReading {
            id: fan
            objectName: "fanReading"
            x: Math.max(temperature.x + temperature.width, temperatureCaption.width) + 16
            anchors.baseline: temperature.baseline
            reading: root.carte.fan
            size: V5MeasureLooks.Dense
            readingTint: root.V5Env.tokens.ink2
        }
    }
    V5LinearGauge {
        objectName: "temperatureGauge"
        visible: root.carte.hasGauge
        width: parent.width
        height: 8
        fraction: root.carte.fraction
        threshold: root.carte.threshold
        tint: root.V5Env.v5IsDark ? root.carte.tint.dark : root.carte.tint.light
        accessibilityLabel: root.carte.gaugeLabel
        accessibilityValue: root.carte.gaugeValue
    }
    // Four labels with a flexible space between each two.
    RowLayout {
        id: scale
        objectName: "temperatureScale"
        visible: root.carte.hasGauge
        width: parent.width
        spacing: 0

        Text { text: root.carte.scale[0]; font: V5OverviewLooks.captionFont; color: root.V5Env.tokens.ink2 }
        Item { Layout.fillWidth: true }
        Text { text: root.carte.scale[1]; font: V5OverviewLooks.captionFont; color: root.V5Env.tokens.ink2 }
        Item { Layout.fillWidth: true }
        Text { text: root.carte.scale[2]; font: V5OverviewLooks.captionFont; color: root.V5Env.tokens.ink2 }
        Item { Layout.fillWidth: true }
        Text { text: root.carte.scale[3]; font: V5OverviewLooks.captionFont; color: root.V5Env.tokens.ink2 }
    }
}
