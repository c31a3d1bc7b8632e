// After the close: one headline, then a card for what was closed, what had already gone and what was not closed;
// a list with nothing in it draws no card. Without a report the scene is empty.
import QtQuick
import QtQuick.Controls.Basic
import Orvanel

Flickable {
    id: root
    required property V5ProcessPage page
    readonly property var report: root.page.lightenView.report ?? ({})
    readonly property bool hasReport: root.page.lightenView.report !== undefined

    objectName: "reportBody"
    contentHeight: cards.implicitHeight
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

    Column {
        id: cards
        width: root.width
        spacing: 12
        visible: root.hasReport

        V5Card {
            width: cards.width
            height: headline.implicitHeight + 32
            radius: 22
            isElevated: true
            Text {
                id: headline
                objectName: "reportHeadline"
                x: 16
                y: 16
                width: parent.width - 32
                text: root.report.headline ?? ""
                font: V5LightenLooks.sceneTitle
                color: root.report.isSuccess ? V5LightenLooks.green(root.V5Env.v5IsDark) : root.V5Env.tokens.ink
                wrapMode: Text.Wrap
            }
        }
        Repeater {
            model: (root.report.cards ?? []).length
            V5Card {
                id: card
                required property int index
                readonly property var entry: root.report.cards[card.index] ?? ({})
                objectName: "reportCard:" + (card.entry.title ?? "")
                width: cards.width
                height: rows.implicitHeight + 32
                radius: 22
                isElevated: true
                Column {
                    id: rows
                    x: 16
                    y: 16
                    width: card.width - 32
                    spacing: 4
                    Text {
                        text: (card.entry.title ?? "").toUpperCase()
                        font: V5LightenLooks.label
                        color: V5ProcessLooks.plainLabel(root.V5Env.v5IsDark)
                    }
                    Repeater {
                        model: card.entry.rows ?? []
                        Row {
                            required property var modelData
                            width: rows.width
                            topPadding: 3
                            bottomPadding: 3
                            spacing: 8
                            Accessible.role: Accessible.StaticText
                            Accessible.name: modelData.name + (modelData.detail.length > 0 ? ", " + modelData.detail : "")
                            V5StatusChip {
                                anchors.verticalCenter: parent.verticalCenter
                                status: parent.modelData.status
                                side: 18
                            }
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                width: rows.width - 26 - 8 - detail.implicitWidth
                                text: parent.modelData.name
                                textFormat: Text.PlainText
                                font: V5LightenLooks.callout
                                color: root.V5Env.tokens.ink
                                elide: Text.ElideRight
                            }
                            Text {
                                id: detail
                                anchors.verticalCenter: parent.verticalCenter
                                visible: parent.modelData.detail.length > 0
                                text: parent.modelData.detail
                                font: V5LightenLooks.callout
                                color: root.V5Env.tokens.ink2
                            }
                        }
                    }
                }
            }
        }
    }
}
