// One family plate of the footprint stack: the family, its size, outlined in violet when it is the family the
// readout shows, and then shifted right (not under Reduce Motion). A click chooses its family.
import QtQuick
import Orvanel

Item {
    id: root
    // {family, label, value, unit, isSelected, accessibilityLabel}
    required property var plate
    signal chosen(string family)

    implicitHeight: plateRow.implicitHeight + 20
    Accessible.role: Accessible.Button
    activeFocusOnTab: true
    Accessible.name: root.plate.accessibilityLabel
    Accessible.selected: root.plate.isSelected
    Accessible.onPressAction: root.chosen(root.plate.family)

    Item {
        id: body
        width: root.width
        height: root.height
        x: V5ApplicationsLooks.plateShift(root.plate.isSelected, V5Motion.reduce)

        Behavior on x {
            enabled: !V5Motion.reduce
            NumberAnimation {
                duration: V5Motion.entranceDuration
                easing.type: Easing.BezierSpline
                easing.bezierCurve: V5Motion.entrance
            }
        }

        V5Panel {
            anchors.fill: parent
            radius: 12
        }
        Row {
            id: plateRow
            x: 12
            y: 10
            width: body.width - 24
            spacing: 12

            // On the figure's first baseline.
            Text {
                id: label
                y: value.baselineOffset - label.baselineOffset
                width: Math.max(0, plateRow.width - plateRow.spacing - figure.width)
                text: root.plate.label
                font: V5ApplicationsLooks.callout
                color: root.V5Env.tokens.ink
                elide: Text.ElideRight
                maximumLineCount: 1
                Accessible.ignored: true
            }
            Row {
                id: figure
                spacing: 3

                Text {
                    id: value
                    text: root.plate.value
                    font: V5ApplicationsLooks.plateFigure
                    color: root.V5Env.tokens.ink
                    Accessible.ignored: true
                }
                Text {
                    y: value.baselineOffset - baselineOffset
                    text: root.plate.unit
                    font: V5ApplicationsLooks.labelRegular
                    color: root.V5Env.tokens.ink
                    opacity: 0.7
                    Accessible.ignored: true
                }
            }
        }
        Rectangle {
            objectName: "plateOutline"
            anchors.fill: parent
            radius: 12
            color: "transparent"
            border.width: 1.5
            border.color: root.plate.isSelected ? Qt.alpha(V5ApplicationsLooks.violetColor(root.V5Env.v5IsDark), 0.6)
                                                : "transparent"
        }
        TapHandler {
            onTapped: root.chosen(root.plate.family)
        }
    }
}
