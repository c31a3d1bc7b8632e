// Every program of the chosen period, ranked, under the column titles; the header counts them. In place of the
// rows: the loading block while the model loads, the collector's silence when the fetch failed, else an empty
// state.
import QtQuick
import Orvanel

V5StatisticsCardShell {
    id: root
    property StatisticsViewModel model
    // What the register draws; its own reading of `model` unless given another.
    property V5StatisticsRecords records: ownRecords

    V5StatisticsRecords {
        id: ownRecords
        model: root.model
    }

    Item {
        objectName: "header"
        width: root.innerWidth
        height: Math.max(title.height, summary.height)

        Text {
            id: title
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(title.implicitWidth, Math.max(0, parent.width - summary.width - 8))
            text: V5StatisticsRegisterLooks.registerTitle
            font: V5StatisticsRegisterLooks.titleFont
            color: root.inks.title
            elide: Text.ElideRight
        }
        Text {
            id: summary
            objectName: "summary"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: root.records.registerSummary
            font: V5StatisticsRegisterLooks.noteFont
            color: root.inks.ink3
        }
    }
    V5RegisterHeader {
        objectName: "registerHeader"
        visible: root.records.workloadState === "records"
        width: root.innerWidth
    }
    Repeater {
        model: root.records.workloadState === "records" ? root.records.workloadItems : []

        delegate: V5WorkloadRow {
            required property v5WorkloadItem modelData
            objectName: "workloadRow"
            width: root.innerWidth
            item: modelData
        }
    }
    V5CardLoading {
        objectName: "loading"
        visible: root.records.workloadState === "loading"
        width: root.innerWidth
        what: V5StatisticsRegisterLooks.loadingText
        tint: root.inks.loadingTint
        minHeight: 160
    }
    V5EmptyState {
        objectName: "emptyState"
        visible: root.records.workloadState === "empty" || root.records.workloadState === "unreadable"
        width: root.innerWidth
        height: Math.max(160, implicitHeight)
        icon: root.records.workloadState === "unreadable" ? V5StatisticsRegisterLooks.unreadableIcon
                                                          : V5StatisticsRegisterLooks.emptyIcon
        title: root.records.workloadState === "unreadable" ? V5StatisticsRegisterLooks.unreadableText
                                                           : V5StatisticsRegisterLooks.registerEmptyTitle
        message: root.records.workloadState === "unreadable" ? "" : V5StatisticsRegisterLooks.registerEmptyMessage
    }
}
