// The ranked programs as a column of at most three plates in depth: the first full size in front, the next ones
// smaller and dimmer behind it, a chevron between neighbours. Plates are keyed by their rank's id, so a program
// that changes rank glides from its old place to its new one. The selection is the page's: a click first asks for
// it through selectedIDRequested, then hands the rank to the page's action.
import QtQuick
import Orvanel

Item {
    id: root
    required property var ranks  // in the page's order, each a map of the ranked program's fields
    property var selectedID  // a rank's id, or undefined for none
    signal selectedIDRequested(string id)
    signal action(var rank)
    readonly property v5RankStageLook look: V5RankLooks.stage(plateRepeater.count, root.V5Env.v5IsDark,
                                                              Screen.devicePixelRatio)
    // Grows with every change of the order or membership of all ranks, beyond the visible ones too.
    readonly property int orderChanges: rankModel.orderChanges

    implicitHeight: root.look.height

    V5RankListModel {
        id: rankModel
        ranks: root.ranks
    }

    Repeater {
        id: plateRepeater
        model: rankModel

        delegate: V5RankPlate {
            id: plate
            required property int index
            required property string rankId
            readonly property v5RankDepth depth: V5RankLooks.depth(plate.index, plateRepeater.count)
            property real offset: plate.depth.offset

            objectName: "plate:" + plate.rankId
            position: plate.index + 1
            isSelected: root.selectedID === plate.rankId
            width: Math.min(root.width, root.look.maximumPlateWidth)
            x: (root.width - plate.width) / 2
            y: (root.height - plate.height) / 2 + plate.offset
            scale: plate.depth.scale
            opacity: plate.depth.opacity
            z: plate.depth.z
            visible: plate.opacity > 0
            enabled: plate.depth.isVisible
            Accessible.ignored: !plate.depth.isVisible
            // Selection first, so the page's action already sees the clicked rank selected.
            onActionRequested: {
                root.selectedIDRequested(plate.rankId)
                root.action(plate.rank)
            }

            Behavior on offset {
                enabled: !V5Motion.reduce
                NumberAnimation {
                    duration: V5Motion.entranceDuration
                    easing.type: Easing.BezierSpline
                    easing.bezierCurve: V5Motion.entrance
                }
            }
            Behavior on scale {
                enabled: !V5Motion.reduce
                NumberAnimation {
                    duration: V5Motion.entranceDuration
                    easing.type: Easing.BezierSpline
                    easing.bezierCurve: V5Motion.entrance
                }
            }
            Behavior on opacity {
                enabled: !V5Motion.reduce
                NumberAnimation {
                    duration: V5Motion.entranceDuration
                    easing.type: Easing.BezierSpline
                    easing.bezierCurve: V5Motion.entrance
                }
            }
        }
    }

    Repeater {
        model: root.look.connectorCount

        delegate: V5Shape {
            id: connector
            required property int index
            property real offset: V5RankLooks.connectorOffset(connector.index, plateRepeater.count)

            objectName: "connector:" + connector.index
            width: root.look.connectorWidth
            height: root.look.connectorHeight
            x: (root.width - connector.width) / 2
            y: (root.height - connector.height) / 2 + connector.offset
            z: root.look.connectorZ
            radius: root.look.connectorRadius
            fill: root.look.connectorFill
            stroke: root.look.connectorBorder
            strokeWidth: root.look.connectorBorderWidth
            Accessible.ignored: true

            Behavior on offset {
                enabled: !V5Motion.reduce
                NumberAnimation {
                    duration: V5Motion.entranceDuration
                    easing.type: Easing.BezierSpline
                    easing.bezierCurve: V5Motion.entrance
                }
            }

            Text {
                anchors.centerIn: parent
                text: root.look.chevron
                font: root.look.chevronFont
                color: root.look.chevronColor
                Accessible.ignored: true
            }
        }
    }
}
