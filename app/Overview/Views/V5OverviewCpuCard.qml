// The processor card: the latest load with the hour's mean beside it, then the chart of the last sixty minutes, or
// its empty state once a history load has finished, or the loading line before. Hovering the plot shows the rule,
// the dot and the readout of the nearest point; leaving it removes them.
import QtQuick
import Orvanel

V5OverviewMetricCard {
    id: root
    required property V5OverviewPage page

    title: "Activité immédiate"
    subtitle: "Processeur · 60 dernières minutes"
    verdict: root.page.cpuVerdict
    icon: V5OverviewLooks.processorIcon

    Item {
        id: figures
        objectName: "cpuFigures"
        width: parent.width
        height: Math.max(reading.height, average.visible ? average.y + average.height : 0)

        V5OverviewReading {
            id: reading
            objectName: "cpuReading"
            reading: root.page.cpuReading
            size: V5MeasureLooks.Card
        }
        Text {
            id: average
            objectName: "cpuAverage"
            visible: root.page.hasCpuAverage
            anchors.left: reading.right
            anchors.leftMargin: 12
            anchors.baseline: reading.baseline
            width: Math.max(0, figures.width - reading.width - 12)
            text: root.page.cpuAverageText
            font: V5OverviewLooks.calloutFont
            color: root.V5Env.tokens.ink2
            elide: Text.ElideRight
        }
    }
    Item {
        id: block
        objectName: "cpuChartBlock"
        width: parent.width
        height: root.page.cpuChartForm === V5OverviewPage.Loading ? Math.max(130, loading.implicitHeight) : 130

        V5OverviewCpuChart {
            id: chart
            objectName: "cpuChart"
            visible: root.page.cpuChartForm === V5OverviewPage.Chart
            anchors.fill: parent
            series: root.page.cpuSeries
            hover: root.page.pointSurvole
            tint: root.V5Env.v5IsDark ? root.page.cpuTone.dark : root.page.cpuTone.light
            gridColor: root.V5Env.tokens.stroke
            labelColor: root.V5Env.tokens.ink3
            ruleColor: root.V5Env.tokens.ink3
            labelFont: V5OverviewLooks.labelFont
            readoutSize: Qt.size(readout.width, readout.height)
            Accessible.role: Accessible.Chart
            Accessible.name: root.page.cpuChartLabel

            HoverHandler {
                id: tracker
                onPointChanged: root.page.setSurvolCPU(tracker.hovered ? chart.dateAt(tracker.point.position) : NaN)
                onHoveredChanged: root.page.setSurvolCPU(tracker.hovered ? chart.dateAt(tracker.point.position) : NaN)
            }
            Item {
                id: readout
                objectName: "cpuReadout"
                visible: root.page.pointSurvole.isPresent
                x: chart.readoutPosition.x
                y: chart.readoutPosition.y
                width: readoutText.implicitWidth + 16
                height: readoutText.implicitHeight + 8

                V5Shape {
                    anchors.fill: parent
                    radius: 10
                    continuous: true
                    fill: root.V5Env.tokens.raised
                }
                Text {
                    id: readoutText
                    x: 8
                    y: 4
                    text: root.page.pointSurvole.readout
                    font: V5OverviewLooks.labelFont
                    color: root.V5Env.tokens.ink
                }
            }
        }
        V5EmptyState {
            objectName: "cpuEmpty"
            visible: root.page.cpuChartForm === V5OverviewPage.Empty
            anchors.fill: parent
            icon: V5OverviewLooks.progressIcon
            title: root.page.cpuEmptyTitle
            message: root.page.cpuEmptyMessage
        }
        V5CardLoading {
            id: loading
            objectName: "cpuLoading"
            visible: root.page.cpuChartForm === V5OverviewPage.Loading
            width: parent.width
            what: root.page.cpuLoadingText
            tint: root.V5Env.v5IsDark ? root.page.cpuLoadingTint.dark : root.page.cpuLoadingTint.light
            minHeight: 130
            centred: false
        }
    }
}
