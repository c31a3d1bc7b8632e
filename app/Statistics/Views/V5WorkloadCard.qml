// The programs that kept the computer busy over the chosen period, the first five: each with its icon, its name, its
// memory and peak, and its average processor share. In place of them: the loading block while the model loads,
// the collector's silence when the fetch failed, else the sentence that nothing was recorded.
import QtQuick
import Orvanel

V5StatisticsCardShell {
    id: root
    property StatisticsViewModel model
    // What the card draws; its own reading of `model` unless given another.
    property V5StatisticsRecords records: ownRecords

    V5StatisticsRecords {
        id: ownRecords
        model: root.model
    }

    Item {
        objectName: "header"
        width: root.innerWidth
        height: Math.max(title.height, period.height)

        Text {
            id: title
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(title.implicitWidth, Math.max(0, parent.width - period.width - 8))
            text: V5StatisticsRegisterLooks.workloadTitle
            font: V5StatisticsRegisterLooks.titleFont
            color: root.inks.title
            elide: Text.ElideRight
        }
        Text {
            id: period
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: root.records.cardPeriod
            font: V5StatisticsRegisterLooks.noteFont
            color: root.inks.ink3
        }
    }
    Repeater {
        model: root.records.workloadState === "records" ? root.records.cardItems : []

        delegate: Item {
            id: item
            required property v5WorkloadItem modelData
            objectName: "workloadItem"
            width: root.innerWidth
            height: Math.max(24, texts.height) + 6
            Accessible.role: Accessible.StaticText
            Accessible.name: item.modelData.cardLabel

            V5AppIcon {
                id: icon
                anchors.verticalCenter: parent.verticalCenter
                source: AppIconLooks.named(item.modelData.name)
                size: 24
            }
            Column {
                id: texts
                x: icon.width + 12
                anchors.verticalCenter: parent.verticalCenter
                width: Math.max(0, item.width - texts.x - 12 - 8 - average.width)
                spacing: 1

                Text {
                    objectName: "name"
                    width: parent.width
                    text: item.modelData.name
                    textFormat: Text.PlainText
                    font: V5StatisticsRegisterLooks.bodyStrongFont
                    color: root.inks.ink
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    Accessible.ignored: true
                }
                Text {
                    width: parent.width
                    text: item.modelData.cardDetail
                    textFormat: Text.PlainText
                    font: V5StatisticsRegisterLooks.calloutFont
                    color: root.inks.ink2
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    Accessible.ignored: true
                }
            }
            Text {
                id: average
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: item.modelData.averageText
                font: V5StatisticsRegisterLooks.metricFont
                color: root.inks.ink
                Accessible.ignored: true
            }
        }
    }
    V5CardLoading {
        objectName: "loading"
        visible: root.records.workloadState === "loading"
        width: root.innerWidth
        what: V5StatisticsRegisterLooks.loadingText
        tint: root.inks.loadingTint
        minHeight: 120
    }
    Text {
        objectName: "emptyText"
        visible: root.records.workloadState === "empty" || root.records.workloadState === "unreadable"
        width: root.innerWidth
        height: Math.max(100, implicitHeight)
        text: root.records.workloadState === "unreadable" ? V5StatisticsRegisterLooks.unreadableText
                                                          : V5StatisticsRegisterLooks.cardEmptyText
        font: V5StatisticsRegisterLooks.calloutFont
        color: root.inks.ink3
        wrapMode: Text.Wrap
        verticalAlignment: Text.AlignVCenter
    }
}
