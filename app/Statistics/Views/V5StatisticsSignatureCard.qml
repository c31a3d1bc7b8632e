// The banner that opens the essential perspective: how the period went in one title and one line, and one plate
// per day, oldest first, the current day's raised; the loading block in place of the plates while the first
// measures are read.
import QtQuick
import Orvanel

Item {
    id: root
    required property V5StatisticsDays days
    readonly property v5DayInks inks: V5StatisticsDayLooks.inks(root.V5Env.v5IsDark)

    implicitHeight: column.height + 40
    clip: false

    V5SceneCard {
        anchors.fill: parent
        radius: 26
        hasTone: true
        tone: V5StatisticsDayLooks.pageTone
        porteMatiere: true

        V5ChromaticSurface {
            anchors.fill: parent
            surface: V5StatisticsDayLooks.chromaticSignature
            radius: 26
            scrim: 1
        }
        Column {
            id: column
            x: 20
            y: 20
            width: Math.max(0, root.width - 40)
            spacing: 16

            Item {
                objectName: "header"
                width: column.width
                height: Math.max(titles.height, badge.height)
                Column {
                    id: titles
                    width: Math.max(0, column.width - 16 - badge.width)
                    spacing: 4
                    Text {
                        objectName: "period"
                        text: root.days.periodLabel
                        font: V5StatisticsDayLooks.titleFont
                        color: root.inks.title
                    }
                    Text {
                        objectName: "title"
                        width: titles.width
                        text: root.days.signatureTitle
                        font: V5StatisticsDayLooks.signatureFont
                        color: root.inks.ink
                        wrapMode: Text.Wrap
                    }
                    Text {
                        objectName: "line"
                        width: titles.width
                        text: root.days.signatureLine
                        font: V5StatisticsDayLooks.bodyFont
                        color: root.inks.ink2
                        wrapMode: Text.Wrap
                    }
                }
                V5StatusBadge {
                    id: badge
                    objectName: "badge"
                    anchors.right: parent.right
                    status: root.days.badgeStatus
                    text: V5StatisticsDayLooks.signatureBadge
                }
            }
            V5CardLoading {
                objectName: "loading"
                visible: root.days.isLoading
                width: column.width
                what: V5StatisticsDayLooks.signatureLoading
                tint: root.inks.accent
                minHeight: 104
            }
            Row {
                id: plates
                objectName: "plates"
                // Every plate of the strip takes the tallest one's height: a class on two lines, or under its
                // chip, does not leave one plate hanging below the others.
                readonly property real plateHeight: {
                    let tallest = 0;
                    for (let i = 0; i < plates.children.length; ++i)
                        tallest = Math.max(tallest, plates.children[i].implicitHeight);
                    return tallest;
                }
                visible: !root.days.isLoading
                spacing: 8
                Repeater {
                    model: root.days.plates
                    delegate: V5DayPlate {
                        required property v5DayItem modelData
                        objectName: "dayPlate"
                        width: (column.width - 8 * Math.max(0, root.days.plates.length - 1)) / Math.max(1, root.days.plates.length)
                        height: plates.plateHeight
                        day: modelData
                        isSelected: root.days.hasCurrentDay && modelData.key === root.days.currentDay.key
                        onSelectRequested: root.days.chooseDay(modelData.key)
                    }
                }
            }
        }
    }
}
