// Every application the diagnostic reports of the window name, with the crash and hang tallies, each culprit's
// count and last crash, and the last forced restart. When the reports could not be read: an empty state, no count.
import QtQuick
import Orvanel

V5StatisticsCardShell {
    id: root
    property StatisticsViewModel model
    // What the register draws; its own reading of `model` unless given another.
    property V5StatisticsRecords records: ownRecords
    readonly property var culprits: root.records.culprits

    V5StatisticsRecords {
        id: ownRecords
        model: root.model
    }

    Item {
        objectName: "header"
        width: root.innerWidth
        height: Math.max(title.height, windowLine.visible ? windowLine.height : 0)

        Text {
            id: title
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(title.implicitWidth, Math.max(0, parent.width - (windowLine.visible ? windowLine.width + 8 : 0)))
            text: V5StatisticsRegisterLooks.incidentTitle
            font: V5StatisticsRegisterLooks.titleFont
            color: root.inks.title
            elide: Text.ElideRight
        }
        Text {
            id: windowLine
            objectName: "window"
            visible: root.records.hasStability
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: root.records.windowText
            font: V5StatisticsRegisterLooks.noteFont
            color: root.inks.ink3
        }
    }
    Row {
        objectName: "counts"
        visible: root.records.hasStability
        spacing: 16

        V5IncidentTally { objectName: "crashTally"; tally: root.records.crashTally }
        V5IncidentTally { objectName: "hangTally"; tally: root.records.hangTally }
    }
    Text {
        objectName: "noCulprit"
        visible: root.records.hasStability && root.culprits.length === 0
        width: root.innerWidth
        text: V5StatisticsRegisterLooks.noCulpritText
        font: V5StatisticsRegisterLooks.calloutFont
        color: root.inks.ink3
        wrapMode: Text.Wrap
    }
    Text {
        objectName: "culpritsHeading"
        visible: root.records.hasStability && root.culprits.length > 0
        width: Math.min(implicitWidth, root.innerWidth)
        text: V5StatisticsRegisterLooks.culpritsHeading
        font: V5StatisticsRegisterLooks.titleFont
        color: root.inks.heading
        elide: Text.ElideRight
    }
    Repeater {
        model: root.records.hasStability ? root.culprits : []

        delegate: Item {
            id: row
            required property v5Culprit modelData
            objectName: "culpritRow"
            width: root.innerWidth
            height: Math.max(20, texts.height) + 4
            Accessible.role: Accessible.StaticText
            Accessible.name: row.modelData.registerLabel

            V5AppIcon {
                id: icon
                anchors.verticalCenter: parent.verticalCenter
                source: AppIconLooks.named(row.modelData.app)
                size: 20
            }
            Column {
                id: texts
                x: icon.width + 8
                anchors.verticalCenter: parent.verticalCenter
                width: Math.max(0, row.width - x - 4 - 8 - count.width)
                spacing: 0

                Text {
                    objectName: "app"
                    width: parent.width
                    text: row.modelData.app
                    textFormat: Text.PlainText
                    font: V5StatisticsRegisterLooks.calloutFont
                    color: root.inks.ink
                    elide: Text.ElideMiddle
                    maximumLineCount: 1
                    Accessible.ignored: true
                }
                Text {
                    objectName: "last"
                    width: parent.width
                    text: row.modelData.lastText
                    font: V5StatisticsRegisterLooks.noteFont
                    color: root.inks.ink3
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    Accessible.ignored: true
                }
            }
            Text {
                id: count
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: row.modelData.countText
                font: V5StatisticsRegisterLooks.calloutFont
                color: root.inks.ink2
                Accessible.ignored: true
            }
        }
    }
    Text {
        objectName: "forcedRestart"
        visible: root.records.hasStability
        width: root.innerWidth
        text: root.records.forcedRestartLine
        font: V5StatisticsRegisterLooks.noteFont
        color: root.inks.ink3
        wrapMode: Text.Wrap
    }
    V5EmptyState {
        objectName: "emptyState"
        visible: !root.records.hasStability
        width: root.innerWidth
        height: Math.max(140, implicitHeight)
        icon: V5StatisticsRegisterLooks.unreadableIcon
        title: V5StatisticsRegisterLooks.reportsUnreadable
        message: V5StatisticsRegisterLooks.incidentEmptyMessage
    }
}
