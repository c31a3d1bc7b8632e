// The column titles over the workload register's rows, on the rows' own column grid so that each title stands over
// its figures. Hidden from assistive technologies: each row already says what its figures are.
import QtQuick
import Orvanel

Item {
    id: root
    readonly property v5RegisterInks inks: V5StatisticsRegisterLooks.inks(root.V5Env.v5IsDark)

    implicitHeight: Math.ceil(metrics.height)
    Accessible.ignored: true

    FontMetrics {
        id: metrics
        font: V5StatisticsRegisterLooks.noteFont
    }

    Repeater {
        id: titles
        model: V5StatisticsRegisterLooks.columns(root.width)

        delegate: Text {
            required property v5RegisterColumn modelData
            x: modelData.x
            width: modelData.width
            anchors.verticalCenter: parent.verticalCenter
            text: modelData.title
            font: V5StatisticsRegisterLooks.noteFont
            color: root.inks.ink3
            horizontalAlignment: modelData.isTrailing ? Text.AlignRight : Text.AlignLeft
            elide: Text.ElideRight
            Accessible.ignored: true
        }
    }
}
