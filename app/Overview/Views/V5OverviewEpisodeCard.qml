// The recent episode on its chromatic surface: the heading with the window label, then the loading line, one of
// the two empty states, or the episode itself: its linking sentence, one row per milestone on a time line of
// dots and hairlines (none under the last), and the day's top processes. Follows the page at every redraw.
import QtQuick
import Orvanel

Item {
    id: root
    required property V5OverviewPage page
    readonly property v5OverviewEpisode carte: root.page.episodeCard
    readonly property real padding: 18
    readonly property real hairline: V5Looks.hairline(Screen.devicePixelRatio)

    implicitHeight: content.height + 2 * root.padding

    V5Card {
        anchors.fill: parent
        radius: 22
        background: "transparent"
        isElevated: true

        Item {
            width: root.width
            height: root.height

            V5ChromaticSurface {
                anchors.fill: parent
                surface: V5OverviewStoryLooks.episodeSurface
                radius: 22
                scrim: 1
            }
            Column {
                id: content
                objectName: "episodeContent"
                x: root.padding
                y: root.padding
                width: Math.max(0, root.width - 2 * root.padding)
                spacing: 16

                Item {
                    id: heading
                    objectName: "episodeHeading"
                    width: content.width
                    height: Math.max(headingText.height, windowText.height)

                    Text {
                        id: headingText
                        text: root.carte.heading
                        font: V5OverviewStoryLooks.matterLabelFont
                        color: root.V5Env.tokens.ink
                        opacity: 0.72
                    }
                    Text {
                        id: windowText
                        objectName: "episodeWindow"
                        visible: root.carte.hasEpisode
                        anchors.right: parent.right
                        anchors.baseline: headingText.baseline
                        width: Math.max(0, Math.min(implicitWidth, heading.width - headingText.width - 8))
                        horizontalAlignment: Text.AlignRight
                        text: root.carte.windowLabel
                        font: V5OverviewStoryLooks.labelFont
                        color: root.V5Env.tokens.ink2
                        elide: Text.ElideRight
                    }
                }
                Item {
                    objectName: "episodeLoading"
                    visible: root.carte.isLoading
                    width: content.width
                    height: Math.max(150, loading.implicitHeight)

                    V5CardLoading {
                        id: loading
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width
                        what: root.carte.loadingText
                        tint: root.V5Env.v5IsDark ? V5OverviewStoryLooks.amber.dark : V5OverviewStoryLooks.amber.light
                        minHeight: 110
                        centred: false
                    }
                }
                V5EmptyState {
                    objectName: "episodeEmpty"
                    visible: root.carte.isEmpty
                    width: content.width
                    height: Math.max(150, implicitHeight)
                    icon: root.carte.emptyIcon
                    title: root.carte.emptyTitle
                    message: root.carte.emptyMessage
                }
                Text {
                    objectName: "episodeCausality"
                    visible: root.carte.hasCausality
                    width: content.width
                    text: root.carte.causality
                    textFormat: Text.PlainText
                    font: V5OverviewStoryLooks.headlineFont
                    color: root.V5Env.tokens.ink
                    wrapMode: Text.Wrap
                }
                Column {
                    id: milestones
                    objectName: "episodeMilestones"
                    visible: root.carte.hasEpisode
                    width: content.width

                    Repeater {
                        model: root.carte.milestones
                        delegate: Item {
                            id: milestone
                            required property v5OverviewMilestone modelData
                            readonly property real lineHeight: Math.max(12, when.height, what.height)
                            objectName: "milestoneRow"
                            width: milestones.width
                            height: milestone.lineHeight + (milestone.modelData.isLast ? 0 : 12)
                            Accessible.role: Accessible.StaticText
                            Accessible.name: milestone.modelData.accessibleName

                            Rectangle {
                                objectName: "dot"
                                y: 5
                                width: 7
                                height: 7
                                radius: 3.5
                                color: root.V5Env.v5IsDark ? V5OverviewStoryLooks.amber.dark
                                                           : V5OverviewStoryLooks.amber.light
                            }
                            Rectangle {
                                objectName: "hairline"
                                visible: !milestone.modelData.isLast
                                x: (7 - width) / 2
                                y: 12
                                width: root.hairline
                                height: Math.max(0, milestone.height - 12)
                                color: root.V5Env.tokens.stroke
                            }
                            Column {
                                id: when
                                x: 7 + 12
                                width: 52
                                Accessible.ignored: true

                                Text {
                                    objectName: "dayLabel"
                                    visible: milestone.modelData.hasDayLabel
                                    width: parent.width
                                    text: milestone.modelData.dayLabel
                                    textFormat: Text.PlainText
                                    font: V5OverviewStoryLooks.calloutFont
                                    color: root.V5Env.tokens.ink3
                                    elide: Text.ElideRight
                                }
                                Text {
                                    objectName: "time"
                                    text: milestone.modelData.time
                                    textFormat: Text.PlainText
                                    font: V5OverviewStoryLooks.calloutFont
                                    color: root.V5Env.tokens.ink2
                                }
                            }
                            Column {
                                id: what
                                x: when.x + when.width + 12
                                width: Math.max(0, milestone.width - x)
                                spacing: 1
                                Accessible.ignored: true

                                Text {
                                    objectName: "title"
                                    width: parent.width
                                    text: milestone.modelData.title
                                    textFormat: Text.PlainText
                                    font: V5OverviewStoryLooks.bodyStrongFont
                                    color: root.V5Env.tokens.ink
                                    wrapMode: Text.Wrap
                                }
                                Text {
                                    objectName: "evidence"
                                    width: parent.width
                                    text: milestone.modelData.evidence
                                    textFormat: Text.PlainText
                                    font: V5OverviewStoryLooks.calloutFont
                                    color: root.V5Env.tokens.ink2
                                    wrapMode: Text.Wrap
                                }
                            }
                        }
                    }
                }
                Column {
                    objectName: "episodeTopProcesses"
                    visible: root.carte.hasTopProcesses
                    width: content.width
                    spacing: 4

                    Text {
                        objectName: "topProcesses"
                        width: parent.width
                        text: root.carte.topProcesses
                        textFormat: Text.PlainText
                        font: V5OverviewStoryLooks.calloutFont
                        color: root.V5Env.tokens.ink2
                        wrapMode: Text.Wrap
                    }
                    Text {
                        width: parent.width
                        text: root.carte.topProcessNote
                        textFormat: Text.PlainText
                        font: V5OverviewStoryLooks.labelFont
                        color: root.V5Env.tokens.ink2
                        wrapMode: Text.Wrap
                    }
                }
            }
        }
    }
}
