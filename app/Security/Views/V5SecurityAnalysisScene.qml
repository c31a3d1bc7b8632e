// The analysis scene over the whole page while the page shows it: a scrim that closes it, and the card with the
// state's title and badge, the explanation, the progress while a scan runs or is followed, the seven steps, the
// scope sentence and the buttons of the state. Escape closes it; closing never stops a scan. Its state comes from
// the page object; every text and every rule is the page's.
import QtQuick
import QtQuick.Controls.Basic
import Orvanel

Item {
    id: root
    required property V5SecurityContent page
    readonly property var scene: root.page.scene
    readonly property var sizes: V5SecurityLooks.sizes

    visible: root.page.showingAnalysis
    onVisibleChanged: if (root.visible) card.forceActiveFocus()

    Rectangle {
        objectName: "scrim"
        anchors.fill: parent
        color: "black"
        opacity: root.sizes.scrimOpacity
        Accessible.ignored: true

        MouseArea {
            anchors.fill: parent
            onClicked: root.page.closeAnalysis()
        }
    }

    V5Card {
        id: card
        objectName: "sceneCard"
        anchors.centerIn: parent
        width: root.sizes.sceneWidth
        height: Math.min(root.sizes.sceneMaxHeight, body.implicitHeight + 2 * root.sizes.scenePadding
                         + actions.implicitHeight + root.sizes.sceneActionsTop + root.sizes.scenePadding,
                         root.height)
        radius: root.sizes.sceneRadius
        background: root.V5Env.tokens.surface
        isElevated: true
        focus: true
        activeFocusOnTab: true
        Accessible.role: Accessible.Dialog
        Accessible.name: root.scene.title
        Keys.onEscapePressed: root.page.closeAnalysis()

        // Takes every click on the card, so that only the scrim closes the scene.
        MouseArea { anchors.fill: parent }

        Flickable {
            id: scroller
            x: root.sizes.scenePadding
            y: root.sizes.scenePadding
            width: card.width - 2 * root.sizes.scenePadding
            height: card.height - root.sizes.scenePadding - actions.height - root.sizes.sceneActionsTop
                    - root.sizes.scenePadding
            contentHeight: body.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

            Column {
                id: body
                width: scroller.width
                spacing: root.sizes.sceneSpacing

                Item {
                    width: body.width
                    height: Math.max(icon.height, titles.implicitHeight, badge.visible ? badge.height : 0)

                    V5IconView {
                        id: icon
                        icon: V5SecurityLooks.fileScanIcon
                        box: root.sizes.headerIconBox
                        glyph: root.sizes.headerIconGlyph
                        tint: V5SecurityLooks.greenColor(root.V5Env.v5IsDark)
                    }
                    Column {
                        id: titles
                        x: icon.width + root.sizes.headerSpacing
                        width: body.width - titles.x - (badge.visible ? badge.width + root.sizes.headerSpacing : 0)
                        spacing: root.sizes.kickerSpacing

                        Text {
                            text: root.scene.kicker
                            font: V5SecurityLooks.eyebrow
                            color: V5SecurityLooks.greenInk(root.V5Env.v5IsDark)
                        }
                        Text {
                            objectName: "sceneTitle"
                            width: titles.width
                            text: root.scene.title
                            font: V5SecurityLooks.headline
                            color: root.V5Env.tokens.ink
                            wrapMode: Text.Wrap
                        }
                    }
                    V5StatusBadge {
                        id: badge
                        objectName: "sceneBadge"
                        anchors.right: parent.right
                        visible: root.scene.hasBadge
                        status: root.scene.badge.status
                        text: root.scene.badge.text
                    }
                }
                Text {
                    objectName: "sceneDetail"
                    width: body.width
                    text: root.scene.detail
                    font: V5SecurityLooks.callout
                    color: root.V5Env.tokens.ink2
                    wrapMode: Text.Wrap
                }
                Column {
                    objectName: "sceneProgress"
                    visible: root.scene.showsProgress
                    width: body.width
                    spacing: root.sizes.progressSpacing

                    V5Progress {
                        width: body.width
                        fraction: root.scene.fraction
                        tint: V5SecurityLooks.greenColor(root.V5Env.v5IsDark)
                        accessibilityLabel: root.scene.progressAccessibilityLabel
                    }
                    Text {
                        text: root.scene.progressLabel
                        font: V5SecurityLooks.label
                        color: root.V5Env.tokens.ink2
                    }
                }
                V5Panel {
                    width: body.width
                    height: steps.implicitHeight + 2 * root.sizes.stepsPadding
                    radius: root.sizes.stepsRadius

                    Column {
                        id: steps
                        x: root.sizes.stepsPadding
                        y: root.sizes.stepsPadding
                        width: parent.width - 2 * root.sizes.stepsPadding
                        spacing: root.sizes.stepsSpacing

                        Repeater {
                            model: root.scene.steps

                            V5SecurityStepRow {
                                required property var modelData
                                required property int index
                                objectName: "step-" + index
                                width: steps.width
                                step: modelData
                            }
                        }
                    }
                }
                Text {
                    width: body.width
                    text: root.scene.scope
                    font: V5SecurityLooks.labelRegular
                    color: root.V5Env.tokens.ink2
                    wrapMode: Text.Wrap
                }
            }
        }

        Item {
            id: actions
            x: root.sizes.scenePadding
            y: card.height - root.sizes.scenePadding - actions.height
            width: card.width - 2 * root.sizes.scenePadding
            implicitHeight: trailing.implicitHeight
            height: actions.implicitHeight

            V5Button {
                objectName: "sceneButton-" + root.scene.leading.action
                visible: root.scene.hasLeading
                text: root.scene.hasLeading ? root.scene.leading.label : ""
                role: root.scene.hasLeading ? root.scene.leading.role : "quiet"
                accent: V5SecurityLooks.amber
                onClicked: root.page.sceneAction(root.scene.leading.action)
            }
            Row {
                id: trailing
                anchors.right: parent.right
                spacing: root.sizes.buttonSpacing

                Repeater {
                    model: root.scene.buttons

                    V5Button {
                        required property var modelData
                        objectName: "sceneButton-" + modelData.action
                        text: modelData.label
                        role: modelData.role
                        enabled: modelData.isEnabled
                        accent: V5SecurityLooks.amber
                        onClicked: root.page.sceneAction(modelData.action)
                    }
                }
            }
        }

        // The keyboard focus ring; takes no clicks.
        V5Shape {
            anchors.fill: parent
            visible: card.activeFocus
            radius: root.sizes.focusRadius
            stroke: root.V5Env.tokens.focusAnneau
            strokeWidth: root.sizes.focusWidth
        }
    }
}
