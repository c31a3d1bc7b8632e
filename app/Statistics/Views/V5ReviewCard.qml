// The period's review list beside the stability card: its first three slowdown or incomplete days, each of which
// picks its day, the count of all of them, and the button that opens the complete history, over a chromatic
// surface. The loading block while the first measures are read; a plain statement when there is nothing to review.
// Given a height taller than its content, the button keeps to the bottom.
import QtQuick
import Orvanel

Item {
    id: root
    required property V5StatisticsDays days
    readonly property v5DayInks inks: V5StatisticsDayLooks.inks(root.V5Env.v5IsDark)
    readonly property real innerWidth: Math.max(0, root.width - 32)

    implicitHeight: 16 + column.height + 24 + button.height + 16

    V5Card {
        anchors.fill: parent
        radius: 22
        background: "transparent"
        isElevated: true

        Item {
            width: root.width
            height: root.height

            V5ChromaticSurface {
                anchors.fill: parent
                surface: V5StatisticsDayLooks.chromaticReview
                radius: 22
                scrim: 1
            }
            Column {
                id: column
                x: 16
                y: 16
                width: root.innerWidth
                spacing: 12

                Item {
                    objectName: "header"
                    width: column.width
                    height: Math.max(title.height, tally.height)
                    Text {
                        id: title
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.min(implicitWidth, Math.max(0, column.width - tally.width - 8))
                        text: V5StatisticsDayLooks.reviewTitle
                        font: V5StatisticsDayLooks.titleFont
                        color: root.inks.inkOnMatter
                        elide: Text.ElideRight
                    }
                    Text {
                        id: tally
                        objectName: "tally"
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        text: root.days.reviewTally
                        font: V5StatisticsDayLooks.noteFont
                        color: root.inks.ink2
                        wrapMode: Text.NoWrap
                    }
                }
                V5CardLoading {
                    objectName: "loading"
                    visible: root.days.reviewBody === "loading"
                    width: column.width
                    what: V5StatisticsDayLooks.reviewLoading
                    tint: root.inks.accent
                    minHeight: V5StatisticsDayLooks.reviewLoadingMinHeight
                }
                Repeater {
                    model: root.days.reviewBody === "rows" ? root.days.reviewRows : []
                    delegate: V5ReviewRow {
                        required property v5ReviewRow modelData
                        required property int index
                        objectName: "reviewRow"
                        width: column.width
                        row: modelData
                        isSelected: root.days.reviewSelection[index] === true
                        animates: root.days.selectionAnimates
                        onChooseRequested: root.days.chooseDay(modelData.key)
                    }
                }
                V5EmptyState {
                    objectName: "empty"
                    visible: root.days.reviewBody === "empty"
                    width: column.width
                    height: Math.max(V5StatisticsDayLooks.reviewEmptyMinHeight, implicitHeight)
                    icon: V5StatisticsDayLooks.emptyIcon
                    title: V5StatisticsDayLooks.reviewEmptyTitle
                    message: V5StatisticsDayLooks.reviewEmptyMessage
                }
            }
            V5Button {
                id: button
                objectName: "openHistory"
                x: 16
                y: Math.max(column.y + column.height + 24, root.height - 16 - button.height)
                role: "secondary"
                accent: V5StatisticsDayLooks.reviewAccent
                text: V5StatisticsDayLooks.reviewButton
                onClicked: root.days.openCompleteHistory()
            }
        }
    }
}
