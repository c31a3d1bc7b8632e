// A label and its reading on one line, read together: the value and unit at the trailing edge, or the reason.
import QtQuick
import Orvanel

Item {
    id: root
    required property string label
    required property v5OverviewReading reading

    implicitHeight: Math.max(labelText.implicitHeight, root.reading.isMeasured ? valueText.implicitHeight
                                                                              : unknown.implicitHeight)
    Accessible.role: Accessible.StaticText
    Accessible.name: root.label + ", " + root.reading.text

    Text {
        id: labelText
        anchors.verticalCenter: parent.verticalCenter
        text: root.label
        font: V5OverviewLooks.calloutFont
        color: root.V5Env.tokens.ink2
        Accessible.ignored: true
    }
    Text {
        id: valueText
        objectName: "value"
        visible: root.reading.isMeasured
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        text: root.reading.text
        font: V5OverviewLooks.valueFont
        color: root.V5Env.tokens.ink
        Accessible.ignored: true
    }
    V5UnknownValue {
        id: unknown
        visible: !root.reading.isMeasured
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: Math.min(implicitWidth, Math.max(0, root.width - labelText.width - 8))
        reason: root.reading.reason
        Accessible.ignored: true
    }
}
