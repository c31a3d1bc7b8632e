// The throughput card: the latest sample's two rates in the header, the last 30 recorded samples as pairs of bars
// against one scale, and the legend. Heights, widths and texts come from the page object.
import QtQuick
import Orvanel

NetworkCardFrame {
    id: root
    readonly property orvanelContentPalette contentPalette: OrvanelPalette.of(root.V5Env.v5IsDark)
    required property NetworkContentPage page
    readonly property networkThroughputLook look: root.page.throughput

    NetworkCardHeader {
        title: root.look.title
        Text {
            objectName: "uploadRate"
            text: root.look.uploadText
            font: NetworkLooks.rate
            color: root.contentPalette.vCAccent
        }
        Text {
            objectName: "downloadRate"
            text: root.look.downloadText
            font: NetworkLooks.rate
            color: root.contentPalette.vCOk
        }
    }
    Item {
        width: root.width
        implicitHeight: body.implicitHeight + 24

        Column {
            id: body
            x: 14
            y: 12
            width: parent.width - 28
            spacing: 8

            Item {
                id: chart
                objectName: "throughputChart"
                width: parent.width
                height: root.look.chartHeight
                onWidthChanged: root.page.chartWidth = chart.width
                Component.onCompleted: root.page.chartWidth = chart.width

                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.bottom: parent.bottom
                    spacing: 1
                    Repeater {
                        model: root.look.bars
                        Row {
                            required property networkBarLook modelData
                            anchors.bottom: parent ? parent.bottom : undefined
                            spacing: 0.5
                            V5Shape {
                                objectName: "uploadBar"
                                anchors.bottom: parent.bottom
                                width: root.look.barWidth
                                height: modelData.uploadHeight
                                radius: 1
                                continuous: true
                                fill: OrvanelPalette.inAppearance(NetworkLooks.uploadBar, root.V5Env.v5IsDark)
                            }
                            V5Shape {
                                objectName: "downloadBar"
                                anchors.bottom: parent.bottom
                                width: root.look.barWidth
                                height: modelData.downloadHeight
                                radius: 1
                                continuous: true
                                fill: OrvanelPalette.inAppearance(NetworkLooks.downloadBar, root.V5Env.v5IsDark)
                            }
                        }
                    }
                }
            }
            Row {
                spacing: 14
                Repeater {
                    model: [
                        { "label": root.look.uploadLegend, "color": root.contentPalette.vCAccent },
                        { "label": root.look.downloadLegend, "color": root.contentPalette.vCOk }
                    ]
                    Row {
                        required property var modelData
                        spacing: 5
                        Rectangle {
                            anchors.verticalCenter: parent.verticalCenter
                            width: 7
                            height: 7
                            radius: 3.5
                            color: OrvanelPalette.inAppearance(modelData.color, root.V5Env.v5IsDark)
                        }
                        Text {
                            text: modelData.label
                            textFormat: Text.PlainText
                            font: NetworkLooks.legend
                            color: root.contentPalette.vCText2
                        }
                    }
                }
            }
        }
    }
}
