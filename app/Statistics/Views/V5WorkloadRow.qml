// One program of the workload register: its rank, icon and name (shortened in the middle), then its average,
// peak, memory and sample count, each in its column under the header's titles. Read as its one label.
import QtQuick
import Orvanel

Item {
    id: root
    required property v5WorkloadItem item
    readonly property v5RegisterInks inks: V5StatisticsRegisterLooks.inks(root.V5Env.v5IsDark)
    readonly property var columns: V5StatisticsRegisterLooks.columns(root.width)

    implicitHeight: V5StatisticsRegisterLooks.rowHeight
    height: V5StatisticsRegisterLooks.rowHeight
    Accessible.role: Accessible.StaticText
    Accessible.name: root.item.registerLabel

    V5Shape {
        anchors.fill: parent
        radius: 10
        fill: root.inks.sunken
    }
    Item {
        id: application
        objectName: "application"
        x: root.columns[0].x
        width: root.columns[0].width
        height: root.height
        clip: true

        Text {
            id: rank
            width: 20
            anchors.verticalCenter: parent.verticalCenter
            text: root.item.rank
            font: V5StatisticsRegisterLooks.noteFont
            color: root.inks.ink2
            horizontalAlignment: Text.AlignRight
            Accessible.ignored: true
        }
        V5AppIcon {
            id: icon
            x: rank.width + 8
            anchors.verticalCenter: parent.verticalCenter
            source: AppIconLooks.named(root.item.name)
            size: 22
        }
        Text {
            objectName: "name"
            x: icon.x + icon.width + 8
            width: Math.max(0, application.width - x)
            anchors.verticalCenter: parent.verticalCenter
            text: root.item.name
            textFormat: Text.PlainText
            font: V5StatisticsRegisterLooks.bodyFont
            color: root.inks.ink
            elide: Text.ElideMiddle
            maximumLineCount: 1
            Accessible.ignored: true
        }
    }
    Repeater {
        model: [{"text": root.item.averageText, "strong": true}, {"text": root.item.peakText, "strong": false},
                {"text": root.item.memoryText, "strong": false}, {"text": root.item.countText, "strong": false}]

        delegate: Text {
            required property var modelData
            required property int index
            objectName: "figure" + index
            x: root.columns[index + 1].x
            width: root.columns[index + 1].width
            anchors.verticalCenter: parent.verticalCenter
            text: modelData.text
            font: V5StatisticsRegisterLooks.calloutFont
            color: modelData.strong ? root.inks.ink : root.inks.ink2
            horizontalAlignment: Text.AlignRight
            Accessible.ignored: true
        }
    }
}
