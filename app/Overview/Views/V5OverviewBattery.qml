// The battery card: the charge ring with its reading in the centre, the three indicators in a row (a column when
// narrow) and, when there is advice, the advice with its button to the desktop's power settings. Drawn from the
// battery slice it was made for, never from a later one.
import QtQuick
import Orvanel

V5OverviewMetricCard {
    id: root
    property var donnees
    required property V5OverviewPage page
    readonly property v5OverviewBatteryCard carte: V5OverviewLooks.batteryCard(root.donnees)

    title: "Batterie"
    verdict: root.carte.verdict
    icon: V5OverviewLooks.batteryIcon

    Item {
        id: ring
        objectName: "batteryRing"
        width: parent.width
        // Without a battery the ring only says so: drawn small and thin around its words, without the margin, the
        // card keeps its smallest height.
        height: gauge.height + (root.carte.isAbsent ? 0 : 16)

        V5RingGauge {
            id: gauge
            objectName: "batteryGauge"
            anchors.centerIn: parent
            side: root.carte.isAbsent ? 116 : 150
            lineWidth: root.carte.isAbsent ? 4 : 14
            fraction: root.carte.fraction
            tint: root.V5Env.v5IsDark ? root.carte.tint.dark : root.carte.tint.light
            accessibilityLabel: root.carte.gaugeLabel
            accessibilityValue: root.carte.gaugeValue
        }
        V5OverviewReading {
            objectName: "batteryCharge"
            anchors.centerIn: parent
            reading: root.carte.charge
            size: V5MeasureLooks.Card
            Accessible.ignored: true
        }
    }
    // A grid of equal cells, each row as tall as its tallest indicator. A positioner, not a layout: a layout's
    // engine could still hold an indicator the reading had just removed while the card's column placed it.
    Grid {
        id: indicators
        objectName: "batteryIndicators"
        width: parent.width
        columns: root.carte.etroite ? 1 : 3
        columnSpacing: 8
        rowSpacing: 8
        readonly property real cellWidth: Math.max(0, (width - (columns - 1) * columnSpacing) / columns)
        property real tallest: 0

        Repeater {
            id: cells
            model: root.carte.indicators
            V5OverviewIndicator {
                required property v5OverviewIndicator modelData
                indicator: modelData
                width: indicators.cellWidth
                height: indicators.tallest
                onImplicitHeightChanged: indicators.measure()
            }
            onItemAdded: indicators.measure()
            onItemRemoved: indicators.measure()
        }
        function measure() {
            let tallest = 0;
            for (let i = 0; i < cells.count; ++i) {
                const cell = cells.itemAt(i);
                if (cell) tallest = Math.max(tallest, cell.implicitHeight);
            }
            indicators.tallest = tallest;
        }
    }
    V5Panel {
        id: advice
        objectName: "batteryAdvice"
        visible: root.carte.hasAdvice
        width: parent.width
        height: visible ? adviceLines.height + 24 : 0
        implicitHeight: height
        radius: 12

        Column {
            id: adviceLines
            x: 12
            y: 12
            width: Math.max(0, advice.width - 24)
            spacing: 8

            Row {
                width: parent.width
                spacing: 8
                V5StatusChip {
                    status: root.carte.adviceStatus
                    side: 18
                }
                Text {
                    width: Math.max(0, parent.width - 26)
                    text: root.carte.adviceHeadline
                    font: V5OverviewLooks.adviceHeadlineFont
                    color: root.V5Env.tokens.ink
                    wrapMode: Text.Wrap
                }
            }
            Text {
                width: parent.width
                text: root.carte.adviceDetail
                font: V5OverviewLooks.calloutFont
                color: root.V5Env.tokens.ink2
                wrapMode: Text.Wrap
            }
            Item {
                width: parent.width
                visible: root.page.canOpenBatterySettings
                height: visible ? adviceButton.height + 2 : 0
                V5Button {
                    id: adviceButton
                    objectName: "adviceButton"
                    y: 2
                    text: root.carte.adviceButton
                    role: "primary"
                    accent: root.carte.adviceAccent
                    isFullWidth: true
                    onClicked: root.page.openBatterySettings()
                }
            }
        }
    }
}
