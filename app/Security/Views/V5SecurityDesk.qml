// A decision desk: a card tinted with the finding's standing, its name and reason, its facts unfolded on demand,
// its gesture and a small button that accepts it. Only one desk of the page is unfolded at a time: the page keeps
// which. Folding and unfolding follow the page's curve, at once under Reduce Motion.
import QtQuick
import QtQuick.Controls.Basic
import Orvanel

Item {
    id: root
    required property V5SecurityContent page
    // The page's desk of the finding (V5SecurityContent.desk), read again at each rebuild of the presentation.
    required property var desk
    readonly property string findingID: root.desk.id ?? ""
    readonly property var sizes: V5SecurityLooks.sizes
    readonly property bool isOpen: root.page.openDecision === root.findingID
    readonly property color tone: V5SecurityLooks.standingTone(root.desk.standing ?? "", root.V5Env.v5IsDark)

    implicitHeight: stack.implicitHeight + 2 * root.sizes.deskPadding
    Accessible.role: Accessible.Grouping

    Rectangle {
        anchors.fill: parent
        radius: root.sizes.deskRadius
        color: V5SecurityLooks.withAlpha(root.tone, root.sizes.deskFillOpacity)
        border.color: V5SecurityLooks.withAlpha(root.tone, root.sizes.deskStrokeOpacity)
        border.width: V5Looks.hairline(Screen.devicePixelRatio)
    }

    Column {
        id: stack
        x: root.sizes.deskPadding
        y: root.sizes.deskPadding
        width: root.width - 2 * root.sizes.deskPadding
        spacing: root.sizes.deskSpacing

        Item {
            id: head
            width: stack.width
            implicitHeight: Math.max(main.implicitHeight, trailing.implicitHeight)

            // The whole label area unfolds the facts.
            Item {
                id: main
                objectName: "deskMain"
                width: head.width - trailing.width - root.sizes.deskTrailingGap
                implicitHeight: Math.max(icon.height, texts.implicitHeight)
                Accessible.role: Accessible.Button
                activeFocusOnTab: true
                Accessible.name: root.desk.accessibilityLabel ?? ""
                Accessible.description: root.desk.accessibilityHint ?? ""
                Accessible.onPressAction: root.page.toggleDecision(root.findingID)

                V5IconView {
                    id: icon
                    icon: V5SecurityLooks.icons[root.desk.icon ?? "statusInfo"]
                    box: root.sizes.headerIconBox
                    glyph: root.sizes.headerIconGlyph
                    tint: root.tone
                }
                Column {
                    id: texts
                    x: icon.width + root.sizes.headerSpacing
                    width: main.width - texts.x
                    spacing: root.sizes.deskTextSpacing

                    Row {
                        spacing: root.sizes.deskChevronSpacing
                        width: texts.width

                        Text {
                            objectName: "deskName"
                            width: Math.min(implicitWidth, texts.width - (chevron.visible ? chevron.width + 4 : 0))
                            text: root.desk.name ?? ""
                            font: V5SecurityLooks.bodyStrong
                            color: root.V5Env.tokens.ink
                            wrapMode: Text.Wrap
                        }
                        Text {
                            id: chevron
                            objectName: "deskChevron"
                            visible: root.desk.hasFacts ?? false
                            anchors.verticalCenter: parent.verticalCenter
                            text: V5SecurityLooks.chevronGlyph
                            font: V5SecurityLooks.glyphFont
                            color: root.V5Env.tokens.ink3
                            rotation: root.isOpen ? 90 : 0
                            Behavior on rotation {
                                enabled: !V5Motion.reduce
                                NumberAnimation {
                                    duration: root.sizes.foldDuration
                                    easing.type: Easing.BezierSpline
                                    easing.bezierCurve: V5SecurityLooks.foldCurve
                                }
                            }
                        }
                    }
                    Text {
                        width: texts.width
                        text: root.desk.why ?? ""
                        font: V5SecurityLooks.callout
                        color: root.V5Env.tokens.ink2
                        wrapMode: Text.Wrap
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    cursorShape: (root.desk.hasFacts ?? false) ? Qt.PointingHandCursor : Qt.ArrowCursor
                    onClicked: root.page.toggleDecision(root.findingID)
                }
            }
            Row {
                id: trailing
                anchors.right: parent.right
                spacing: root.sizes.headerSpacing

                V5Button {
                    objectName: "deskAction"
                    visible: (root.desk.hasAction ?? false) && (root.desk.actionKind !== "reveal" || WindowReveal.offered)
                    text: root.desk.actionLabel ?? ""
                    role: "secondary"
                    accent: V5SecurityLooks.amber
                    onClicked: root.page.trigger(root.findingID)
                }
                Item {
                    objectName: "deskAccept"
                    width: root.sizes.acceptBox
                    height: root.sizes.acceptBox
                    Accessible.role: Accessible.Button
                    activeFocusOnTab: true
                    Accessible.name: root.desk.acceptLabel ?? ""
                    Accessible.onPressAction: root.page.accept(root.findingID)
                    ToolTip.visible: acceptPointer.hovered
                    ToolTip.text: root.desk.acceptHelp ?? ""

                    Text {
                        anchors.centerIn: parent
                        text: V5SecurityLooks.closeGlyph
                        font: V5SecurityLooks.glyphFont
                        color: root.V5Env.tokens.ink3
                    }
                    HoverHandler {
                        id: acceptPointer
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: root.page.accept(root.findingID)
                    }
                }
            }
        }
        // The facts, indented under the name.
        Item {
            id: factsBox
            objectName: "deskFacts"
            x: root.sizes.deskFactsIndent
            width: stack.width - root.sizes.deskFactsIndent
            clip: true
            visible: height > 0
            height: root.isOpen && (root.desk.hasFacts ?? false) ? facts.implicitHeight : 0
            Behavior on height {
                enabled: !V5Motion.reduce
                NumberAnimation {
                    duration: root.sizes.foldDuration
                    easing.type: Easing.BezierSpline
                    easing.bezierCurve: V5SecurityLooks.foldCurve
                }
            }

            Column {
                id: facts
                width: factsBox.width
                spacing: root.sizes.deskFactSpacing

                Repeater {
                    model: root.desk.facts ?? []

                    V5SecurityFact {
                        required property var modelData
                        width: facts.width
                        label: modelData.label
                        value: modelData.value
                    }
                }
            }
        }
    }
}
