// A value as large digits with its unit, and a line of context under it; an unknown value shows a dash in
// secondary ink with the reason under it, and neither unit nor context. Announced as one element.
import QtQuick
import Orvanel

Item {
    id: root
    required property v5ReadoutValue value
    property string unit
    property string context
    property int size: V5MeasureLooks.Readout
    property color tint: root.V5Env.tokens.ink
    property int alignment: Qt.AlignLeft
    readonly property v5MetricReadoutLook look: V5MeasureLooks.metricReadout(root.value, root.unit, root.context,
        root.size, root.tint, root.alignment, root.V5Env.v5IsDark)

    implicitWidth: Math.max(firstLine.width, secondLine.implicitWidth)
    implicitHeight: secondLine.visible ? secondLine.y + secondLine.height : firstLine.height
    baselineOffset: valueText.baselineOffset  // so that a neighbour can sit on the value's first baseline
    Accessible.role: Accessible.StaticText
    Accessible.name: root.look.accessibleName

    Item {
        id: firstLine
        x: (root.width - firstLine.width) * root.look.alignFactor
        width: valueText.width + (unitText.visible ? root.look.spacing + unitText.width : 0)
        height: Math.max(valueText.height, unitText.visible ? unitText.y + unitText.height : 0)

        Text {
            id: valueText
            objectName: "valueText"
            text: root.look.valueText
            font: root.look.valueFont
            color: root.look.valueColor
            Accessible.ignored: true
        }
        // Sits on the value's first baseline.
        Text {
            id: unitText
            objectName: "unitText"
            visible: root.look.showsUnit
            x: valueText.width + root.look.spacing
            y: valueText.baselineOffset - unitText.baselineOffset
            text: root.unit
            font: root.look.unitFont
            color: root.look.secondaryColor
            Accessible.ignored: true
        }
    }
    Text {
        id: secondLine
        objectName: "secondLine"
        visible: root.look.hasSecondLine
        y: firstLine.height + root.look.spacing
        width: root.width
        text: root.look.secondLine
        font: root.look.secondFont
        color: root.look.secondaryColor
        wrapMode: Text.Wrap
        horizontalAlignment: root.look.textAlignment
        lineHeightMode: Text.FixedHeight
        lineHeight: root.look.secondLineHeight
        Accessible.ignored: true
    }
}
