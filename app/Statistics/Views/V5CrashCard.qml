// How stable the computer has been, from the diagnostic reports: the crash and hang tallies, the application that
// crashed most, and where these numbers come from. When the reports could not be read it says so and shows no count.
import QtQuick
import Orvanel

V5StatisticsCardShell {
    id: root
    property StatisticsViewModel model
    // What the card draws; its own reading of `model` unless given another.
    property V5StatisticsRecords records: ownRecords
    readonly property var culprits: root.records.culprits

    V5StatisticsRecords {
        id: ownRecords
        model: root.model
    }

    Text {
        objectName: "title"
        width: Math.min(implicitWidth, root.innerWidth)
        text: V5StatisticsRegisterLooks.crashTitle
        font: V5StatisticsRegisterLooks.titleFont
        color: root.inks.title
        elide: Text.ElideRight
    }
    Row {
        objectName: "counts"
        visible: root.records.hasStability
        spacing: 16

        V5IncidentTally { objectName: "crashTally"; tally: root.records.crashTally }
        V5IncidentTally { objectName: "hangTally"; tally: root.records.hangTally }
    }
    Item {
        id: culprit
        objectName: "culprit"
        readonly property v5Culprit line: root.records.firstCulprit
        visible: root.records.hasStability && root.culprits.length > 0
        width: root.innerWidth
        height: Math.max(20, app.height, count.height)
        Accessible.role: Accessible.StaticText
        Accessible.name: culprit.line.cardLabel

        V5AppIcon {
            id: icon
            anchors.verticalCenter: parent.verticalCenter
            source: AppIconLooks.named(culprit.line.app)
            size: 20
        }
        Text {
            id: app
            objectName: "app"
            x: icon.width + 8
            width: Math.max(0, Math.min(implicitWidth, culprit.width - x - 4 - 8 - count.width))
            anchors.verticalCenter: parent.verticalCenter
            text: culprit.line.app
            textFormat: Text.PlainText
            font: V5StatisticsRegisterLooks.bodyStrongFont
            color: root.inks.ink
            elide: Text.ElideRight
            maximumLineCount: 1
            Accessible.ignored: true
        }
        Text {
            id: count
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: culprit.line.countText
            font: V5StatisticsRegisterLooks.metricFont
            color: root.inks.ink2
            Accessible.ignored: true
        }
    }
    V5Disclosure {
        objectName: "sources"
        visible: root.records.hasStability
        width: root.innerWidth
        label: V5StatisticsRegisterLooks.sourcesLabel
        content: Component { V5DisclosureNote { text: root.records.explanation } }
    }
    Text {
        objectName: "unreadable"
        visible: !root.records.hasStability
        text: V5StatisticsRegisterLooks.reportsUnreadable
        font: V5StatisticsRegisterLooks.metricFont
        color: root.inks.ink3
    }
    V5Disclosure {
        objectName: "whyNothing"
        visible: !root.records.hasStability
        width: root.innerWidth
        label: V5StatisticsRegisterLooks.whyNothingLabel
        content: Component { V5DisclosureNote { text: V5StatisticsRegisterLooks.whyNothingNote } }
    }
}
