// The statistics page's content: the first-run screen, or the essential or complete perspective by the expert
// mode, each scrolling with the cards in their places for the space offered. It owns the page's interface state,
// which every card reads and writes, runs the start task each time the page comes on screen, and publishes the
// page's context line.
import QtQuick
import QtQuick.Controls.Basic
import Orvanel

Item {
    id: root
    required property StatisticsViewModel model
    required property AgentConnection connection
    required property V5ShellState shell
    required property Defaults defaults
    readonly property V5StatisticsInterfaceState pageState: interfaceState
    // What the day views draw, from the interface state.
    readonly property V5StatisticsDays days: dayValues
    readonly property v5StatisticsLayout layout: V5StatisticsLooks.layout(root.width, root.height)
    // The four-entry colour legend, for the calendar card's header.
    readonly property Component legend: legendRow

    V5PageContext.text: interfaceState.pageContext

    Component.onCompleted: interfaceState.appear()
    onVisibleChanged: if (root.visible) interfaceState.appear()

    V5StatisticsInterfaceState {
        id: interfaceState
        model: root.model
        connection: root.connection
        shell: root.shell
        defaults: root.defaults
    }
    V5StatisticsDays {
        id: dayValues
        pageState: interfaceState
    }

    Loader {
        id: screen
        objectName: "screen"
        anchors.fill: parent
        sourceComponent: interfaceState.perspective === "firstRun" ? firstRun
                       : interfaceState.perspective === "complete" ? completePerspective : essentialPerspective
    }

    component LegendItem: Row {
        id: legendItem
        required property int status
        required property string text
        spacing: V5StatisticsLooks.legendSpacing

        V5StatusDot {
            anchors.verticalCenter: parent.verticalCenter
            status: legendItem.status
            side: V5StatisticsLooks.legendDotSide
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: legendItem.text
            font: V5StatisticsLooks.legendFont
            color: legendItem.V5Env.tokens.ink3
            wrapMode: Text.NoWrap
        }
    }

    component Perspective: Flickable {
        id: perspective
        default property alias cards: column.data
        contentWidth: perspective.width
        contentHeight: column.height + 2 * V5StatisticsLooks.inset + V5StatisticsLooks.bottomExtra
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: column
            x: (perspective.width - column.width) / 2
            y: V5StatisticsLooks.inset
            width: root.layout.contentWidth
            spacing: V5StatisticsLooks.gap
        }
    }

    Component {
        id: legendRow

        Row {
            spacing: V5StatisticsLooks.gap

            Repeater {
                model: V5StatisticsLooks.legend

                delegate: LegendItem {
                    required property v5StatsLegendItem modelData
                    status: modelData.status
                    text: modelData.text
                }
            }
        }
    }

    Component {
        id: firstRun

        Item {
            objectName: "firstRun"

            V5EmptyState {
                x: V5StatisticsLooks.inset
                y: V5StatisticsLooks.inset
                width: Math.max(0, parent.width - 2 * V5StatisticsLooks.inset)
                height: Math.max(0, parent.height - 2 * V5StatisticsLooks.inset)
                icon: V5StatisticsLooks.firstRunIcon
                title: V5StatisticsLooks.firstRunTitle
                message: V5StatisticsLooks.firstRunMessage
            }
        }
    }

    Component {
        id: essentialPerspective

        Perspective {
            objectName: "essentialPerspective"

            V5StatisticsSignatureCard { objectName: "signatureCard"; width: root.layout.contentWidth; days: dayValues }
            V5DayDetailCard { objectName: "dayDetailCard"; width: root.layout.contentWidth; days: dayValues }
            Loader {
                width: root.layout.contentWidth
                sourceComponent: root.layout.isWide ? essentialWide : essentialNarrow
            }
        }
    }

    Component {
        id: essentialWide

        Column {
            spacing: V5StatisticsLooks.gap

            Row {
                spacing: V5StatisticsLooks.gap
                V5StabilityCard { id: stability; objectName: "stabilityCard"; width: root.layout.half; days: dayValues }
                // As tall as its neighbour when that one is taller: its button then keeps to the bottom.
                V5ReviewCard {
                    id: review
                    objectName: "reviewCard"
                    width: root.layout.half
                    height: Math.max(review.implicitHeight, stability.height)
                    days: dayValues
                }
            }
            Row {
                spacing: V5StatisticsLooks.gap
                V5WorkloadCard { objectName: "workloadCard"; width: root.layout.half; model: root.model }
                Column {
                    width: root.layout.half
                    spacing: V5StatisticsLooks.gap
                    V5CrashCard { objectName: "crashCard"; width: root.layout.half; model: root.model }
                    V5LandmarksCard { objectName: "landmarksCard"; width: root.layout.half; days: dayValues }
                }
            }
        }
    }

    Component {
        id: essentialNarrow

        Column {
            spacing: V5StatisticsLooks.gap
            V5StabilityCard { objectName: "stabilityCard"; width: root.layout.contentWidth; days: dayValues }
            V5ReviewCard { objectName: "reviewCard"; width: root.layout.contentWidth; days: dayValues }
            V5WorkloadCard { objectName: "workloadCard"; width: root.layout.contentWidth; model: root.model }
            V5CrashCard { objectName: "crashCard"; width: root.layout.contentWidth; model: root.model }
            V5LandmarksCard { objectName: "landmarksCard"; width: root.layout.contentWidth; days: dayValues }
        }
    }

    Component {
        id: completePerspective

        Perspective {
            objectName: "completePerspective"

            V5WorkBar { objectName: "workBar"; width: root.layout.contentWidth; days: dayValues; pageState: interfaceState }
            Loader {
                width: root.layout.contentWidth
                sourceComponent: root.layout.isWide ? completeWide : completeNarrow
            }
        }
    }

    Component {
        id: completeWide

        Column {
            spacing: V5StatisticsLooks.gap

            Row {
                spacing: V5StatisticsLooks.gap
                V5CalendarCard {
                    objectName: "calendarCard"
                    width: root.layout.wideColumn
                    height: root.layout.calendarHeight
                    days: dayValues
                    legend: legendRow
                }
                V5DayInspector {
                    objectName: "dayInspector"
                    width: root.layout.narrowColumn
                    height: root.layout.inspectorHeight
                    days: dayValues
                }
            }
            Row {
                spacing: V5StatisticsLooks.gap
                V5WorkloadRegister { objectName: "workloadRegister"; width: root.layout.wideColumn; model: root.model }
                Column {
                    width: root.layout.narrowColumn
                    spacing: V5StatisticsLooks.gap
                    V5IncidentRegister { objectName: "incidentRegister"; width: root.layout.narrowColumn; model: root.model }
                    V5LandmarkRegister { objectName: "landmarkRegister"; width: root.layout.narrowColumn; days: dayValues }
                }
            }
        }
    }

    Component {
        id: completeNarrow

        Column {
            spacing: V5StatisticsLooks.gap
            V5CalendarCard {
                objectName: "calendarCard"
                width: root.layout.contentWidth
                height: root.layout.calendarHeight
                days: dayValues
                legend: legendRow
            }
            V5DayInspector {
                objectName: "dayInspector"
                width: root.layout.contentWidth
                height: root.layout.inspectorHeight
                days: dayValues
            }
            V5WorkloadRegister { objectName: "workloadRegister"; width: root.layout.contentWidth; model: root.model }
            V5IncidentRegister { objectName: "incidentRegister"; width: root.layout.contentWidth; model: root.model }
            V5LandmarkRegister { objectName: "landmarkRegister"; width: root.layout.contentWidth; days: dayValues }
        }
    }
}
