// A long job that counts its steps: spinner, what is being done, "done sur total", a bar of the done share and an
// optional explanation. The step under way (`progress.current`) is never drawn: owners name it in `what`. Only a
// change of the fraction moves the bar.
import QtQuick
import Orvanel

Column {
    id: root
    required property string what
    required property v5LoadProgress progress
    property string detail
    property color tint: root.V5Env.tokens.ink
    property bool reduceMotion: V5Motion.reduce
    readonly property v5LongLoadingLook look: V5MeasureLooks.longLoading(root.what, root.detail, root.progress,
                                                                         root.V5Env.v5IsDark)

    spacing: root.look.spacing
    Accessible.role: Accessible.ProgressBar
    Accessible.name: root.look.accessibleName

    Item {
        id: topRow
        width: root.width
        height: Math.max(spinner.height, whatText.height, count.height)

        V5Spinner {
            id: spinner
            anchors.verticalCenter: parent.verticalCenter
            side: root.look.spinnerSide
        }
        Text {
            id: whatText
            anchors.verticalCenter: parent.verticalCenter
            x: spinner.width + root.look.rowSpacing
            width: Math.max(0, count.x - root.look.rowSpacing - whatText.x)
            text: root.what
            font: root.look.whatFont
            color: root.look.secondaryColor
            elide: Text.ElideRight
            maximumLineCount: 1
            Accessible.ignored: true
        }
        Text {
            id: count
            objectName: "count"
            anchors.verticalCenter: parent.verticalCenter
            anchors.right: parent.right
            text: root.look.countText
            font: root.look.countFont
            color: root.look.countColor
            Accessible.ignored: true
        }
    }
    V5LinearGauge {
        id: bar
        width: root.width
        height: root.look.barHeight
        fraction: root.look.fraction
        tint: root.tint
        reduceMotion: root.reduceMotion
        Accessible.ignored: true
    }
    Text {
        id: detailText
        objectName: "detailText"
        visible: root.look.hasDetail
        width: root.width
        text: root.detail
        font: root.look.detailFont
        color: root.look.secondaryColor
        wrapMode: Text.Wrap
        Accessible.ignored: true
    }
}
