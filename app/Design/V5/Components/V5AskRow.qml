// A full-width row holding one ready-made question for the assistant: the assistant icon in the page's accent, the
// question wrapped on as many lines as it needs, and a chevron. A tap or the accessibility press hands the
// question up through askRequested; the row itself does nothing else.
import QtQuick
import QtQuick.Templates as T
import Orvanel

T.AbstractButton {
    id: root
    required property string question
    required property v5Tone accent
    signal askRequested()
    readonly property v5AskRowLook look: V5AskRowLooks.look(root.accent, root.hovered, root.V5Env.v5IsDark,
                                                            V5Looks.hairline())

    implicitWidth: line.implicitWidth + 24
    implicitHeight: Math.max(icon.height, questionText.height, chevron.height) + 18
    hoverEnabled: true
    focusPolicy: Qt.TabFocus
    onClicked: root.askRequested()
    Accessible.role: Accessible.Button
    Accessible.name: V5AskRowLooks.accessibilityLabel(root.question)
    Accessible.onPressAction: root.askRequested()

    background: V5Shape {
        radius: 10
        fill: root.look.fill
        stroke: root.look.border
        strokeWidth: root.look.borderWidth

        Behavior on fill {
            enabled: !V5Motion.reduce
            ColorAnimation {
                duration: V5Motion.pressDuration
                easing.type: Easing.BezierSpline
                easing.bezierCurve: V5Motion.standard
            }
        }
        Behavior on stroke {
            enabled: !V5Motion.reduce
            ColorAnimation {
                duration: V5Motion.pressDuration
                easing.type: Easing.BezierSpline
                easing.bezierCurve: V5Motion.standard
            }
        }
    }
    contentItem: Item {
        id: line
        implicitWidth: icon.width + questionText.implicitWidth + chevron.width + 24
        implicitHeight: Math.max(icon.height, questionText.height, chevron.height)

        V5IconView {
            id: icon
            objectName: "askIcon"
            x: 0
            anchors.verticalCenter: parent.verticalCenter
            icon: root.look.icon
            box: 22
            glyph: 16
            tint: root.look.iconTint
        }
        Text {
            id: questionText
            objectName: "question"
            x: icon.width + 8
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, line.width - x - 16 - chevron.width)
            text: root.question
            textFormat: Text.PlainText
            font: root.look.font
            color: root.look.ink
            wrapMode: Text.Wrap
            Accessible.ignored: true
        }
        Text {
            id: chevron
            objectName: "chevron"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: root.look.chevron
            font: root.look.chevronFont
            color: root.look.chevronInk
            Accessible.ignored: true
        }
    }
    leftPadding: 12
    rightPadding: 12
    topPadding: 9
    bottomPadding: 9
}
