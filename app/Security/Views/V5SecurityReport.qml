// The report sheet's content: when the last check was made and its verdict, the six pillars and what could not be
// read in a body that scrolls alone, what the page does not claim, and "Fermer". On screen only.
import QtQuick
import QtQuick.Controls.Basic
import Orvanel

Column {
    id: root
    required property V5SecurityContent page
    readonly property var report: root.page.report
    readonly property var sizes: V5SecurityLooks.sizes
    // The most the whole report may take (the window less the sheet's padding and margins): only the body gives way.
    property real maximumHeight: Infinity

    spacing: root.sizes.sheetSpacing

    Column {
        id: heading
        width: root.width
        spacing: root.sizes.progressSpacing

        Text {
            objectName: "reportEyebrow"
            width: root.width
            text: root.report.eyebrow
            font: V5SecurityLooks.eyebrow
            color: V5SecurityLooks.greenInk(root.V5Env.v5IsDark)
            elide: Text.ElideRight
        }
        Text {
            width: root.width
            text: root.report.headline
            font: V5SecurityLooks.headline
            color: root.V5Env.tokens.ink
            wrapMode: Text.Wrap
        }
        Text {
            width: root.width
            text: root.report.caption
            font: V5SecurityLooks.callout
            color: root.V5Env.tokens.ink2
            wrapMode: Text.Wrap
        }
    }
    Flickable {
        id: body
        objectName: "reportBody"
        width: root.width
        height: Math.max(0, Math.min(root.sizes.reportBodyMaxHeight, panels.implicitHeight,
                                     root.maximumHeight - heading.height - statement.height - closeButton.height
                                     - 3 * root.spacing))
        contentHeight: panels.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

        Column {
            id: panels
            width: body.width
            spacing: root.sizes.reportPanelSpacing

            Repeater {
                model: root.report.pillars

                V5Panel {
                    id: pillar
                    required property var modelData
                    objectName: "pillar-" + modelData.id
                    width: panels.width
                    radius: root.sizes.stepsRadius
                    height: pillarColumn.implicitHeight + 2 * root.sizes.stepsPadding

                    Column {
                        id: pillarColumn
                        x: root.sizes.stepsPadding
                        y: root.sizes.stepsPadding
                        width: pillar.width - 2 * root.sizes.stepsPadding
                        spacing: root.sizes.progressSpacing

                        Item {
                            width: pillarColumn.width
                            height: Math.max(title.implicitHeight, word.implicitHeight)

                            Row {
                                spacing: root.sizes.buttonSpacing

                                Text {
                                    id: title
                                    text: pillar.modelData.title
                                    font: V5SecurityLooks.bodyStrong
                                    color: root.V5Env.tokens.ink
                                }
                                // On the title's baseline.
                                Text {
                                    id: measure
                                    y: title.baselineOffset - measure.baselineOffset
                                    text: pillar.modelData.measure
                                    font: V5SecurityLooks.calloutStrong
                                    color: root.V5Env.tokens.ink2
                                }
                            }
                            Text {
                                id: word
                                objectName: "pillarWord"
                                anchors.right: parent.right
                                y: title.baselineOffset - word.baselineOffset
                                text: pillar.modelData.word
                                font: V5SecurityLooks.label
                                color: V5SecurityLooks.standingInk(pillar.modelData.standing, root.V5Env.v5IsDark)
                            }
                        }
                        Text {
                            width: pillarColumn.width
                            text: pillar.modelData.scope
                            font: V5SecurityLooks.callout
                            color: root.V5Env.tokens.ink2
                            wrapMode: Text.Wrap
                        }
                        Repeater {
                            model: pillar.modelData.lines

                            Text {
                                required property string modelData
                                width: pillarColumn.width
                                text: modelData
                                font: V5SecurityLooks.labelRegular
                                color: root.V5Env.tokens.ink2
                                wrapMode: Text.Wrap
                            }
                        }
                    }
                }
            }
            V5Panel {
                id: unread
                objectName: "unreadablePanel"
                visible: root.report.unreadableLines.length > 0
                width: panels.width
                radius: root.sizes.stepsRadius
                height: unreadColumn.implicitHeight + 2 * root.sizes.stepsPadding

                Column {
                    id: unreadColumn
                    x: root.sizes.stepsPadding
                    y: root.sizes.stepsPadding
                    width: unread.width - 2 * root.sizes.stepsPadding
                    spacing: root.sizes.progressSpacing

                    Text {
                        text: root.report.unreadableTitle
                        font: V5SecurityLooks.eyebrow
                        color: root.V5Env.tokens.ink2
                    }
                    Repeater {
                        model: root.report.unreadableLines

                        Text {
                            required property string modelData
                            width: unreadColumn.width
                            text: modelData
                            font: V5SecurityLooks.callout
                            color: root.V5Env.tokens.ink2
                            wrapMode: Text.Wrap
                        }
                    }
                }
            }
        }
    }
    Row {
        id: statement
        width: root.width
        spacing: root.sizes.buttonSpacing

        V5IconView {
            icon: V5SecurityLooks.icons.statusLocal
            box: 15
            glyph: 11
            tint: root.V5Env.tokens.ink2
        }
        Text {
            width: root.width - 15 - root.sizes.buttonSpacing
            text: root.report.statement
            font: V5SecurityLooks.labelRegular
            color: root.V5Env.tokens.ink2
            wrapMode: Text.Wrap
        }
    }
    V5Button {
        id: closeButton
        objectName: "reportClose"
        width: root.width
        isFullWidth: true
        text: "Fermer"
        role: "primary"
        accent: V5SecurityLooks.amber
        onClicked: root.page.closeReport()
    }
}
