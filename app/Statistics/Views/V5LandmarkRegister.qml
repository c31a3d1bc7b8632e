// The notable days of the whole period in the complete perspective: one tile per landmark, its name over its
// value, each of which picks its day; the tiles of the picked day are filled with the page tone. Without a
// landmark, the sentence that there are not enough measured days.
import QtQuick
import QtQuick.Templates as T
import Orvanel

Item {
    id: root
    required property V5StatisticsDays days
    readonly property v5DayInks inks: V5StatisticsDayLooks.inks(root.V5Env.v5IsDark)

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
            Text {
                objectName: "noLandmark"
                visible: root.days.registerLandmarks.length === 0
                width: column.width
                text: V5StatisticsDayLooks.noLandmark
                font: V5StatisticsDayLooks.calloutFont
                color: root.inks.ink3
                wrapMode: Text.Wrap
            }
            Repeater {
                model: root.days.registerLandmarks
                delegate: T.AbstractButton {
                    id: tile
                    required property v5Landmark modelData
                    required property int index
                    readonly property bool isMarked: root.days.registerMarks[tile.index] === true
                    objectName: "landmarkTile"
                    width: column.width
                    height: V5StatisticsDayLooks.tileHeight
                    hoverEnabled: false
                    focusPolicy: Qt.TabFocus
                    onClicked: root.days.chooseDay(tile.modelData.key)
                    Accessible.role: Accessible.Button
                    Accessible.name: tile.modelData.accessibilityLabel
                    Accessible.selected: tile.isMarked
                    Accessible.onPressAction: root.days.chooseDay(tile.modelData.key)

                    background: V5Shape {
                        objectName: "tileFill"
                        radius: 10
                        fill: tile.isMarked ? root.inks.markedFill : root.inks.sunken

                        Behavior on fill {
                            enabled: root.days.selectionAnimates && !V5Motion.reduce
                            ColorAnimation {
                                duration: V5Motion.entranceDuration
                                easing.type: Easing.BezierSpline
                                easing.bezierCurve: V5Motion.entrance
                            }
                        }
                    }
                    contentItem: Item {
                        Column {
                            x: 8
                            width: Math.max(0, tile.width - 16 - 4)
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 0
                            Text {
                                objectName: "label"
                                width: parent.width
                                text: tile.modelData.label
                                font: V5StatisticsDayLooks.calloutFont
                                color: root.inks.ink
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                Accessible.ignored: true
                            }
                            Text {
                                objectName: "value"
                                width: parent.width
                                text: tile.modelData.value
                                font: V5StatisticsDayLooks.noteFont
                                color: root.inks.ink2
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
}
