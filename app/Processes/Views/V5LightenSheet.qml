// The lighten sheet: a fixed 640 x 600 frame on the canvas with the header card, the content the flow's phase
// shows (the three-step progress scene, the results frame, the confirmation, the closing scene, the report) and a
// footer row. The results' content, the confirmation, the report and the footer are slots the page fills. Phase
// changes fade the new content in on the fold curve, at once under Reduce Motion. While open it holds Escape:
// Escape asks to close it, until the footer takes the key over.
import QtQuick
import Orvanel

FocusScope {
    id: root
    // The flow (V5LightenScan): phaseName, step, observationProgress, hasResult.
    required property QtObject scan
    property int candidateCount: 0
    property Component resultsContent
    property Component emptyResultsContent
    property Component confirmationContent
    property Component reportContent
    property Component footerContent
    property bool footerTakesEscape: false
    readonly property string phaseName: root.scan ? root.scan.phaseName : "idle"
    readonly property string content: V5LightenLooks.content(root.phaseName)
    readonly property int sceneStep: V5LightenLooks.sceneStep(root.phaseName, root.scan ? root.scan.step : -1)
    readonly property var progress: root.scan ? root.scan.observationProgress : undefined
    readonly property real hairline: V5Looks.hairline(Screen.devicePixelRatio)

    // Every way the sheet asks to go away; the page then dismisses the flow.
    signal closeRequested()

    width: V5LightenLooks.width
    height: V5LightenLooks.height
    focus: true
    Keys.onEscapePressed: event => {
        event.accepted = true;
        if (!root.footerTakesEscape)
            root.closeRequested();
    }
    // Clicks never reach what lies under a modal sheet.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        onWheel: wheel => wheel.accepted = true
    }

    Rectangle {
        anchors.fill: parent
        color: root.V5Env.tokens.canvas
    }

    Column {
        id: stack
        x: V5LightenLooks.inset
        y: V5LightenLooks.inset
        width: root.width - 2 * V5LightenLooks.inset
        spacing: V5LightenLooks.gap

        V5Card {
            id: header
            objectName: "header"
            width: stack.width
            height: headerRow.implicitHeight + 32
            radius: 22
            isElevated: true

            Row {
                id: headerRow
                x: 16
                y: 16
                width: header.width - 32
                spacing: 12

                V5IconView {
                    icon: V5LightenLooks.searchIcon
                    box: 34
                    glyph: 19
                    tint: V5LightenLooks.accent(root.V5Env.v5IsDark)
                }
                Column {
                    width: headerRow.width - 34 - headerRow.spacing
                    spacing: 2

                    Text {
                        width: parent.width
                        text: V5LightenLooks.title
                        font: V5LightenLooks.headline
                        color: root.V5Env.tokens.ink
                        wrapMode: Text.Wrap
                    }
                    Text {
                        width: parent.width
                        text: V5LightenLooks.introduction
                        font: V5LightenLooks.callout
                        color: root.V5Env.tokens.ink2
                        wrapMode: Text.Wrap
                    }
                }
            }
        }

        Item {
            id: contentArea
            objectName: "contentArea"
            width: stack.width
            height: root.height - 2 * V5LightenLooks.inset - header.height - footerRow.height - 2 * stack.spacing
            clip: true

            Loader {
                id: contentLoader
                objectName: "content"
                anchors.fill: parent
                property string shown: root.content
                sourceComponent: {
                    switch (root.content) {
                    case "results": return resultsBody;
                    case "confirmation": return root.confirmationContent;
                    case "closing": return closingScene;
                    case "report": return root.reportContent;
                    default: return progressScene;
                    }
                }
                onShownChanged: {
                    fadeIn.stop();
                    if (V5Motion.reduce) {
                        contentLoader.opacity = 1;
                        return;
                    }
                    contentLoader.opacity = 0;
                    fadeIn.start();
                }

                NumberAnimation {
                    id: fadeIn
                    objectName: "phaseFade"
                    target: contentLoader
                    property: "opacity"
                    to: 1
                    duration: V5LightenLooks.foldDuration
                    easing.type: Easing.BezierSpline
                    easing.bezierCurve: V5LightenLooks.foldCurve
                }
            }
        }

        Row {
            id: footerRow
            objectName: "footer"
            height: Math.max(footerLoader.implicitHeight, 0)
            spacing: 8

            Loader {
                id: footerLoader
                sourceComponent: root.footerContent
            }
        }
    }

    Component {
        id: resultsBody

        Item {
            Loader {
                anchors.fill: parent
                visible: root.candidateCount > 0
                active: root.candidateCount > 0
                sourceComponent: root.resultsContent
            }
            V5Card {
                objectName: "emptyResults"
                anchors.fill: parent
                visible: root.candidateCount <= 0
                radius: 22
                isElevated: true

                Loader {
                    width: parent.width
                    height: parent.height
                    active: root.candidateCount <= 0
                    sourceComponent: root.emptyResultsContent
                }
            }
        }
    }

    Component {
        id: progressScene

        V5SceneCard {
            id: scene
            objectName: "progressScene"
            radius: 22
            Accessible.role: Accessible.Grouping
            Accessible.name: V5LightenLooks.sceneLabel(root.sceneStep)

            V5ChromaticSurface {
                width: scene.width
                height: scene.height
                surface: V5LightenLooks.sceneSurface
                radius: 22
                scrim: 1
            }
            Column {
                x: 16
                y: 16
                width: scene.width - 32
                spacing: V5LightenLooks.gap

                V5Panel {
                    width: parent.width
                    height: headline.implicitHeight + 32
                    radius: 22

                    Column {
                        id: headline
                        x: 16
                        y: 16
                        width: parent.width - 32
                        spacing: 4

                        Text {
                            text: V5LightenLooks.kicker
                            font: V5LightenLooks.label
                            color: root.V5Env.tokens.ink2
                        }
                        Text {
                            objectName: "sceneTitle"
                            width: parent.width
                            text: V5LightenLooks.stepCards(root.sceneStep, undefined)[root.sceneStep].title
                            font: V5LightenLooks.sceneTitle
                            color: root.V5Env.tokens.ink
                            wrapMode: Text.Wrap
                        }
                    }
                }
                Repeater {
                    model: V5LightenLooks.stepCards(root.sceneStep, root.progress)

                    V5Panel {
                        id: card
                        required property var modelData
                        required property int index
                        objectName: "stepCard" + card.index
                        width: parent.width
                        height: Math.max(22, texts.implicitHeight) + 24
                        radius: 12
                        Accessible.ignored: true

                        Item {
                            id: mark
                            objectName: "mark"
                            x: 12
                            y: 12
                            width: 22
                            height: 22
                            property string state: card.modelData.state

                            V5IconView {
                                anchors.centerIn: parent
                                visible: mark.state === "done"
                                icon: V5LightenLooks.doneIcon
                                box: 22
                                glyph: 15
                                tint: V5LightenLooks.green(root.V5Env.v5IsDark)
                            }
                            V5Spinner {
                                objectName: "spinner"
                                anchors.centerIn: parent
                                visible: mark.state === "current"
                                side: 16
                            }
                            Rectangle {
                                objectName: "pendingRing"
                                anchors.centerIn: parent
                                visible: mark.state === "pending"
                                width: 14
                                height: 14
                                radius: 7
                                color: "transparent"
                                border.width: root.hairline
                                border.color: root.V5Env.tokens.strokeStrong
                            }
                        }
                        Column {
                            id: texts
                            x: 12 + 22 + 12
                            y: 12
                            width: card.width - x - 12 - 8 - countdown.width
                            spacing: 2

                            Text {
                                width: parent.width
                                text: card.modelData.title
                                font: card.modelData.isStrong ? V5LightenLooks.bodyStrong : V5LightenLooks.body
                                color: card.modelData.isStrong ? root.V5Env.tokens.ink : root.V5Env.tokens.ink2
                                wrapMode: Text.Wrap
                            }
                            Text {
                                width: parent.width
                                visible: card.modelData.detail !== ""
                                text: card.modelData.detail
                                font: V5LightenLooks.callout
                                color: root.V5Env.tokens.ink2
                                wrapMode: Text.Wrap
                            }
                        }
                        Text {
                            id: countdown
                            objectName: "countdown"
                            anchors.right: parent.right
                            anchors.rightMargin: 12
                            y: 12
                            visible: card.modelData.countdown !== ""
                            width: visible ? implicitWidth : 0
                            text: card.modelData.countdown
                            font: V5LightenLooks.countdown
                            color: V5LightenLooks.accent(root.V5Env.v5IsDark)
                        }
                    }
                }
            }
        }
    }

    Component {
        id: closingScene

        V5SceneCard {
            id: closing
            objectName: "closingScene"
            radius: 22

            V5ChromaticSurface {
                width: closing.width
                height: closing.height
                surface: V5LightenLooks.sceneSurface
                radius: 22
                scrim: 1
            }
            Column {
                x: 16
                y: 16
                width: closing.width - 32
                spacing: 12

                Text {
                    text: V5LightenLooks.closingKicker
                    font: V5LightenLooks.label
                    color: root.V5Env.tokens.ink2
                }
                Text {
                    width: parent.width
                    text: V5LightenLooks.closingTitle
                    font: V5LightenLooks.sceneTitle
                    color: root.V5Env.tokens.ink
                    wrapMode: Text.Wrap
                }
                Text {
                    width: parent.width
                    text: V5LightenLooks.closingSentence
                    font: V5LightenLooks.callout
                    color: root.V5Env.tokens.ink2
                    wrapMode: Text.Wrap
                }
                Item {
                    width: 1
                    height: 4
                }
                Row {
                    spacing: 8

                    V5Spinner {
                        anchors.verticalCenter: parent.verticalCenter
                        side: 16
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: V5LightenLooks.closingProgress
                        font: V5LightenLooks.callout
                        color: root.V5Env.tokens.ink2
                    }
                }
            }
        }
    }
}
