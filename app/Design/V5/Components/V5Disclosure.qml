// A quiet caption with a chevron that opens and closes a section below it. The open state is the view's own: it
// starts from `startsOpen` and then only the toggle changes it. `content` is built only while the section is open
// (and while it fades out).
import QtQuick
import Orvanel

Column {
    id: root
    required property string label
    property bool startsOpen: false
    property Component content
    property bool reduceMotion: V5Motion.reduce
    readonly property bool isOpen: openState.isOpen
    readonly property v5DisclosureLook look: V5MeasureLooks.disclosure(root.isOpen, root.V5Env.v5IsDark)
    readonly property bool animates: openState.settled && !root.reduceMotion

    function toggle() { openState.isOpen = !openState.isOpen }

    spacing: root.look.spacing
    // The first state is set here, not bound, so a later change of `startsOpen` does nothing, and nothing animates.
    Component.onCompleted: { openState.isOpen = root.startsOpen; openState.settled = true }

    QtObject {
        id: openState
        property bool isOpen: false
        property bool settled: false
    }
    Item {
        id: toggleRow
        objectName: "toggleRow"
        width: root.width
        height: Math.max(caption.height, chevron.height)
        Accessible.role: Accessible.Button
        activeFocusOnTab: true
        Accessible.name: root.label
        Accessible.description: root.look.accessibleValue
        Accessible.onPressAction: root.toggle()

        Text {
            id: caption
            anchors.verticalCenter: parent.verticalCenter
            text: root.label
            font: root.look.labelFont
            color: root.look.ink
            Accessible.ignored: true
        }
        Text {
            id: chevron
            objectName: "chevron"
            anchors.verticalCenter: parent.verticalCenter
            x: caption.width + root.look.rowSpacing
            text: root.look.chevronGlyph
            font: root.look.chevronFont
            color: root.look.ink
            rotation: root.look.chevronRotation
            Accessible.ignored: true

            Behavior on rotation {
                enabled: root.animates
                NumberAnimation {
                    duration: V5Motion.pressDuration
                    easing.type: Easing.BezierSpline
                    easing.bezierCurve: V5Motion.standard
                }
            }
        }
        // The whole row reacts, also the empty space after the caption.
        TapHandler {
            onTapped: root.toggle()
        }
    }
    Loader {
        id: section
        objectName: "section"
        width: root.width
        active: root.isOpen || section.opacity > 0
        visible: section.active
        sourceComponent: root.content
        opacity: root.isOpen ? 1 : 0

        Behavior on opacity {
            enabled: root.animates
            NumberAnimation {
                duration: V5Motion.pressDuration
                easing.type: Easing.BezierSpline
                easing.bezierCurve: V5Motion.standard
            }
        }
    }
}
