// One line of the review card: the item's status chip, its title over its detail, both wrapping, on a panel. A
// tap picks the item's day; the row is outlined in the page tone while its day is the picked one, the outline
// gliding in when the pick glides.
import QtQuick
import QtQuick.Templates as T
import Orvanel

T.AbstractButton {
    id: root
    required property v5ReviewRow row
    required property bool isSelected
    property bool animates: false
    readonly property v5DayInks inks: V5StatisticsDayLooks.inks(root.V5Env.v5IsDark)
    signal chooseRequested()

    implicitHeight: Math.max(chip.height, texts.height) + 24
    hoverEnabled: false
    focusPolicy: Qt.TabFocus
    onClicked: root.chooseRequested()
    Accessible.role: Accessible.Button
    Accessible.name: root.row.title
    Accessible.description: root.row.detail
    Accessible.selected: root.isSelected
    Accessible.onPressAction: root.chooseRequested()

    background: Item {
        V5Panel {
            anchors.fill: parent
            radius: 12
        }
        V5Shape {
            objectName: "selectionOutline"
            anchors.fill: parent
            radius: 12
            stroke: root.inks.rowOutline
            strokeWidth: 1.5
            opacity: root.isSelected ? 1 : 0

            Behavior on opacity {
                enabled: root.animates && !V5Motion.reduce
                NumberAnimation {
                    duration: V5Motion.entranceDuration
                    easing.type: Easing.BezierSpline
                    easing.bezierCurve: V5Motion.entrance
                }
            }
        }
    }
    contentItem: Item {
        V5StatusChip {
            id: chip
            x: 12
            y: 12
            status: root.row.status
            side: 20
        }
        Column {
            id: texts
            x: 12 + chip.width + 12
            y: 12
            width: Math.max(0, root.width - x - 12)
            spacing: 2
            Text {
                objectName: "title"
                width: texts.width
                text: root.row.title
                font: V5StatisticsDayLooks.bodyStrongFont
                color: root.inks.ink
                wrapMode: Text.Wrap
                Accessible.ignored: true
            }
            Text {
                objectName: "detail"
                width: texts.width
                text: root.row.detail
                font: V5StatisticsDayLooks.calloutFont
                color: root.inks.ink2
                wrapMode: Text.Wrap
                Accessible.ignored: true
            }
        }
    }
}
