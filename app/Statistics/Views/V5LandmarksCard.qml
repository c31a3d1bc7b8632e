// The notable days of the essential perspective's week: one line per landmark, its name and its value, each of
// which picks its day. Not drawn at all, and taking no room, when the week has no landmark.
import QtQuick
import QtQuick.Templates as T
import Orvanel

Item {
    id: root
    required property V5StatisticsDays days
    readonly property v5DayInks inks: V5StatisticsDayLooks.inks(root.V5Env.v5IsDark)

    visible: root.days.hasLandmarksCard
    implicitHeight: column.height + 32

    V5Card {
        anchors.fill: parent
        radius: 22
        background: root.inks.surface
        isElevated: true

        Column {
            id: column
            x: 16
            y: 16
            width: Math.max(0, root.width - 32)
            spacing: 8

            Text {
                objectName: "title"
                width: Math.min(implicitWidth, column.width)
                text: V5StatisticsDayLooks.landmarksTitle
                font: V5StatisticsDayLooks.titleFont
                color: root.inks.title
                elide: Text.ElideRight
            }
            Repeater {
                model: root.days.cardLandmarks
                delegate: T.AbstractButton {
                    id: line
                    required property v5Landmark modelData
                    objectName: "landmarkRow"
                    width: column.width
                    implicitHeight: Math.max(label.height, value.height)
                    hoverEnabled: false
                    focusPolicy: Qt.TabFocus
                    onClicked: root.days.chooseDay(line.modelData.key)
                    Accessible.role: Accessible.Button
                    Accessible.name: line.modelData.accessibilityLabel
                    Accessible.onPressAction: root.days.chooseDay(line.modelData.key)

                    contentItem: Item {
                        Text {
                            id: label
                            objectName: "label"
                            anchors.verticalCenter: parent.verticalCenter
                            width: Math.min(implicitWidth, line.width)
                            text: line.modelData.label
                            font: V5StatisticsDayLooks.calloutFont
                            color: root.inks.ink2
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            Accessible.ignored: true
                        }
                        Text {
                            id: value
                            objectName: "value"
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            width: Math.max(0, Math.min(implicitWidth, line.width - label.width - 8))
                            text: line.modelData.value
                            font: V5StatisticsDayLooks.calloutFont
                            color: root.inks.ink
                            horizontalAlignment: Text.AlignRight
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            Accessible.ignored: true
                        }
                    }
                }
            }
        }
    }
}
