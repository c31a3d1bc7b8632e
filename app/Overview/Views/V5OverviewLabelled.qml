// A small upper-case caption over its reading, read together.
import QtQuick
import Orvanel

Column {
    id: root
    required property string label
    required property v5OverviewReading reading

    spacing: 2
    Accessible.role: Accessible.StaticText
    Accessible.name: root.label + ", " + root.reading.text

    Text {
        text: root.label
        font: V5OverviewLooks.captionFont
        color: root.V5Env.tokens.ink2
        Accessible.ignored: true
    }
    Text {
        objectName: "value"
        visible: root.reading.isMeasured
        text: root.reading.text
        font: V5OverviewLooks.strongValueFont
        color: root.V5Env.tokens.ink
        Accessible.ignored: true
    }
    V5UnknownValue {
        visible: !root.reading.isMeasured
        horizontalAlignment: Text.AlignLeft
        reason: root.reading.reason
        Accessible.ignored: true
    }
}
