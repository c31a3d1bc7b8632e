// One step of the analysis scene: its marker (a spinner while it is read, a check once read, a faded circle while
// it waits), its title and what it reads; announced as one element, "title, state word".
import QtQuick
import Orvanel

Item {
    id: root
    required property var step  // {title, description, state, accessibilityLabel}
    readonly property var sizes: V5SecurityLooks.sizes
    readonly property bool isWaiting: root.step.state === "waiting"

    implicitHeight: Math.max(marker.height, texts.implicitHeight)
    Accessible.role: Accessible.StaticText
    Accessible.name: root.step.accessibilityLabel

    Item {
        id: marker
        width: root.sizes.stepMarker
        height: root.sizes.stepMarker

        V5Spinner {
            anchors.centerIn: parent
            visible: root.step.state === "running"
            side: root.sizes.stepSpinner
        }
        V5IconView {
            objectName: "marker-" + root.step.state
            visible: root.step.state !== "running"
            icon: root.step.state === "finished" ? V5SecurityLooks.icons.statusOK : V5SecurityLooks.icons.statusProgress
            box: root.sizes.stepMarker
            glyph: root.sizes.stepGlyph
            tint: root.isWaiting ? V5SecurityLooks.withAlpha(root.V5Env.tokens.ink2, root.sizes.waitingOpacity)
                                 : V5SecurityLooks.greenColor(root.V5Env.v5IsDark)
        }
    }
    Column {
        id: texts
        x: marker.width + root.sizes.headerSpacing
        width: root.width - texts.x
        spacing: root.sizes.stepTextSpacing

        Text {
            objectName: "stepTitle"
            width: texts.width
            text: root.step.title
            font: V5SecurityLooks.calloutStrong
            color: root.isWaiting ? root.V5Env.tokens.ink2 : root.V5Env.tokens.ink
            Accessible.ignored: true
        }
        Text {
            width: texts.width
            text: root.step.description
            font: V5SecurityLooks.labelRegular
            color: root.V5Env.tokens.ink2
            wrapMode: Text.Wrap
            Accessible.ignored: true
        }
    }
}
