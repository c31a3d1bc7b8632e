// The overview's reading blocks in a window of their own, each over the reading it is given.
import QtQuick
import Orvanel

Window {
    id: root
    required property v5OverviewReading measured
    required property v5OverviewReading unknown

    width: 400
    height: 400

    Column {
        width: 360
        spacing: 8

        V5OverviewReading {
            objectName: "measuredReading"
            reading: root.measured
            readingTint: "#DD8A13"
        }
        V5OverviewReading {
            objectName: "unknownReading"
            reading: root.unknown
            readingTint: "#DD8A13"
        }
        V5OverviewDetailRow {
            objectName: "measuredRow"
            width: 360
            label: "Cycles"
            reading: root.measured
        }
        V5OverviewLabelled {
            objectName: "unknownLabelled"
            label: "Récupérable"
            reading: root.unknown
        }
        V5OverviewMetricCard {
            objectName: "bareCard"
            width: 360
            title: "Mémoire"
            icon: V5OverviewLooks.memoryIcon
        }
    }
}
