// The inspector: the shown item's mark, name, origin and publisher with its state badge, then what it does and its
// facts (moment, origin, identifier, program, what Orvanel can do), then its buttons: reveal the program, ask for
// its gesture through the page's consent sheet (disabled while it runs), or open the settings guide. Before the
// first scan a loading card stands in; a scan without items asks the user to choose one. The buttons stay at the
// card's bottom, wrapping onto a second line when the card is narrow; when the card is shorter than its facts, the
// facts scroll above them. Its implicit height is the whole content, for a column that scrolls as one.
import QtQuick
import QtQuick.Controls.Basic
import Orvanel

Item {
    id: root
    required property V5StartupPageValues values
    required property V5StartupInterfaceState pageState
    signal revealRequested(string path)

    implicitHeight: content.item ? content.item.implicitHeight : 0

    Loader {
        id: content
        anchors.fill: parent
        sourceComponent: root.values.inspectorContent === "row" ? shown : waiting
    }

    Component {
        id: waiting

        V5Card {
            objectName: "inspectorWaiting"
            implicitHeight: 2 * V5StartupLooks.cardPadding + waitingHeading.height + waitingColumn.spacing
                            + V5StartupLooks.inspectorLoadingHeight
            radius: V5StartupLooks.waitingInspectorRadius
            background: root.V5Env.tokens.raised

            Column {
                id: waitingColumn
                x: V5StartupLooks.cardPadding
                y: V5StartupLooks.cardPadding
                width: parent.width - 2 * V5StartupLooks.cardPadding
                height: parent.height - 2 * V5StartupLooks.cardPadding
                spacing: V5StartupLooks.headSpacing

                Text {
                    id: waitingHeading
                    text: V5StartupLooks.inspectorHeading
                    font: V5StartupLooks.labelFont
                    color: V5StartupLooks.labelColor(root.V5Env.v5IsDark)
                }
                Loader {
                    width: waitingColumn.width
                    height: Math.max(0, waitingColumn.height - waitingHeading.height - waitingColumn.spacing)
                    sourceComponent: root.values.inspectorContent === "empty" ? chooseOne : firstComing
                }
            }
        }
    }
    Component {
        id: chooseOne

        V5EmptyState {
            objectName: "inspectorEmpty"
            icon: V5StartupLooks.inspectIcon
            title: V5StartupLooks.inspectorEmptyTitle
            message: V5StartupLooks.inspectorEmptyMessage
        }
    }
    Component {
        id: firstComing

        V5CardLoading {
            objectName: "inspectorLoading"
            what: V5StartupLooks.inspectorLoading
            tint: V5StartupLooks.pageToneColor(root.V5Env.v5IsDark)
            minHeight: V5StartupLooks.inspectorLoadingHeight
            centred: true
        }
    }

    Component {
        id: shown

        V5Card {
            id: card
            objectName: "inspector"
            readonly property real detailsRoom: Math.max(0, card.height - 2 * V5StartupLooks.cardPadding
                                                            - V5StartupLooks.inspectorSpacing - actions.height)
            implicitHeight: 2 * V5StartupLooks.cardPadding + details.implicitHeight + V5StartupLooks.inspectorSpacing
                            + actions.height
            radius: V5StartupLooks.cardRadius
            background: "transparent"
            isElevated: true

            V5ChromaticSurface {
                width: card.width
                height: card.height
                surface: V5StartupLooks.custodyFold
                hasFallbackTint: true
                fallbackTint: V5StartupLooks.pageToneColor(root.V5Env.v5IsDark)
                radius: V5StartupLooks.cardRadius
                scrim: 1
            }
            Flickable {
                id: detailsScroll
                objectName: "inspectorDetails"
                x: V5StartupLooks.cardPadding
                y: V5StartupLooks.cardPadding
                width: card.width - 2 * V5StartupLooks.cardPadding
                height: card.detailsRoom
                contentWidth: width
                contentHeight: details.implicitHeight
                clip: true
                interactive: detailsScroll.contentHeight > detailsScroll.height
                flickableDirection: Flickable.VerticalFlick
                boundsBehavior: Flickable.StopAtBounds
                // In the card's margin, so that it covers no text.
                ScrollBar.vertical: ScrollBar {
                    parent: card
                    x: card.width - (V5StartupLooks.cardPadding + width) / 2
                    y: detailsScroll.y
                    height: detailsScroll.height
                    policy: detailsScroll.interactive ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
                }

                Column {
                    id: details
                    width: detailsScroll.width
                    spacing: V5StartupLooks.inspectorSpacing

                    Item {
                        width: details.width
                        height: Math.max(mark.height, headText.implicitHeight, badge.height)

                        V5StartupMarker {
                            id: mark
                            row: root.values.shownRow
                            side: V5StartupLooks.markerSide
                            pageState: root.pageState
                        }
                        Column {
                            id: headText
                            x: mark.width + V5StartupLooks.headSpacing
                            width: Math.max(0, details.width - headText.x - (badge.visible ? badge.width + V5StartupLooks.headSpacing : 0))
                            spacing: V5StartupLooks.headTextSpacing

                            Text {
                                text: V5StartupLooks.inspectorHeading
                                font: V5StartupLooks.labelFont
                                color: V5StartupLooks.onMatterLabelColor(root.V5Env.v5IsDark)
                            }
                            Text {
                                objectName: "inspectorName"
                                width: headText.width
                                text: root.values.shownRow.name
                                font: V5StartupLooks.headlineFont
                                color: root.V5Env.tokens.ink
                                elide: Text.ElideRight
                            }
                            Text {
                                width: headText.width
                                text: root.values.shownHeadLine
                                font: V5StartupLooks.calloutFont
                                color: root.V5Env.tokens.ink
                                opacity: V5StartupLooks.headLineOpacity
                                elide: Text.ElideRight
                            }
                        }
                        V5StatusBadge {
                            id: badge
                            objectName: "inspectorBadge"
                            anchors.right: parent.right
                            visible: root.values.hasShownBadge
                            status: root.values.shownBadgeStatus
                            text: root.values.shownBadgeText
                        }
                    }
                    V5Panel {
                        objectName: "inspectorFacts"
                        width: details.width
                        height: facts.implicitHeight + 2 * V5StartupLooks.panelPadding
                        radius: V5StartupLooks.panelRadius

                        Column {
                            id: facts
                            x: V5StartupLooks.panelPadding
                            y: V5StartupLooks.panelPadding
                            width: details.width - 2 * V5StartupLooks.panelPadding
                            spacing: V5StartupLooks.factSpacing

                            Text {
                                width: facts.width
                                text: root.values.shownWhat
                                font: V5StartupLooks.calloutFont
                                color: root.V5Env.tokens.ink2
                                wrapMode: Text.Wrap
                            }
                            Repeater {
                                model: root.values.shownFacts

                                delegate: Row {
                                    id: fact
                                    required property v5StartupFact modelData
                                    spacing: V5StartupLooks.factSpacing

                                    Text {
                                        width: V5StartupLooks.factTitleWidth
                                        text: fact.modelData.title
                                        font: V5StartupLooks.noteFont
                                        color: fact.V5Env.tokens.ink2
                                    }
                                    TextEdit {
                                        width: facts.width - V5StartupLooks.factTitleWidth - fact.spacing
                                        text: fact.modelData.value
                                        font: V5StartupLooks.calloutFont
                                        color: fact.V5Env.tokens.ink2
                                        wrapMode: TextEdit.Wrap
                                        readOnly: true
                                        selectByMouse: true
                                    }
                                }
                            }
                        }
                    }
                }
            }
            Flow {
                id: actions
                objectName: "inspectorActions"
                x: V5StartupLooks.cardPadding
                y: card.height - V5StartupLooks.cardPadding - height
                width: card.width - 2 * V5StartupLooks.cardPadding
                spacing: V5StartupLooks.actionSpacing

                Repeater {
                    model: root.values.shownActions

                    delegate: V5Button {
                        required property v5StartupAction modelData
                        objectName: "action-" + modelData.kind
                        visible: modelData.kind !== "reveal" || WindowReveal.offered
                        text: modelData.label
                        role: modelData.role
                        accent: modelData.accent
                        enabled: modelData.isEnabled
                        onClicked: modelData.kind === "reveal" ? root.revealRequested(root.values.shownProgramPath)
                                 : modelData.kind === "toggle" ? root.pageState.askToggle(root.values.shownRow.id)
                                 : root.pageState.openSettingsGuide()
                    }
                }
            }
        }
    }
}
