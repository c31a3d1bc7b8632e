// The item card beside the map: the selected item's provenance and name, its advice and why, what it does and its
// facts, then its gesture or the way to the settings and the offer for its whole group, each through the page's
// sheets. The buttons stay at the card's bottom; when the card is shorter than what it says, the regions above them
// scroll instead of running under them. Its implicit height is the whole content, for a column that scrolls as one.
// Before the first scan a loading card stands in; an empty scan asks the user to point at an item.
import QtQuick
import QtQuick.Controls.Basic
import Orvanel

V5Card {
    id: root
    objectName: "itemCard"
    required property V5StartupPageValues values
    required property V5StartupInterfaceState pageState

    radius: V5StartupLooks.cardRadius
    background: root.V5Env.tokens.surface
    isElevated: true
    implicitHeight: 2 * V5StartupLooks.cardPadding + (shown.item ? shown.item.implicitHeight : 0)

    Loader {
        id: shown
        x: V5StartupLooks.cardPadding
        y: V5StartupLooks.cardPadding
        width: root.width - 2 * V5StartupLooks.cardPadding
        height: root.height - 2 * V5StartupLooks.cardPadding
        sourceComponent: root.values.cardContent === "row" ? content
                       : root.values.cardContent === "empty" ? pointAtOne : firstComing
    }

    Component {
        id: firstComing

        V5CardLoading {
            objectName: "cardLoading"
            what: V5StartupLooks.cardLoading
            tint: V5StartupLooks.pageToneColor(root.V5Env.v5IsDark)
            minHeight: V5StartupLooks.inspectorLoadingHeight
            centred: true
        }
    }
    Component {
        id: pointAtOne

        Item {
            objectName: "cardEmpty"

            Column {
                anchors.centerIn: parent
                spacing: V5StartupLooks.factSpacing

                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: V5StartupLooks.cardEmptyTitle
                    font: V5StartupLooks.headlineFont
                    color: root.V5Env.tokens.ink2
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: V5StartupLooks.cardEmptyMessage
                    font: V5StartupLooks.calloutFont
                    color: root.V5Env.tokens.ink3
                }
            }
        }
    }
    Component {
        id: content

        Item {
            id: card
            readonly property real actionsRoom: actions.implicitHeight > 0
                                                ? actions.implicitHeight + V5StartupLooks.headSpacing : 0
            implicitHeight: regions.implicitHeight + card.actionsRoom

            Flickable {
                id: regionsScroll
                objectName: "cardRegions"
                width: card.width
                height: Math.max(0, card.height - card.actionsRoom)
                contentWidth: width
                contentHeight: regions.implicitHeight
                clip: true
                interactive: regionsScroll.contentHeight > regionsScroll.height
                flickableDirection: Flickable.VerticalFlick
                boundsBehavior: Flickable.StopAtBounds
                // In the card's margin, so that it covers no text.
                ScrollBar.vertical: ScrollBar {
                    parent: card
                    x: card.width + (V5StartupLooks.cardPadding - width) / 2
                    y: regionsScroll.y
                    height: regionsScroll.height
                    policy: regionsScroll.interactive ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
                }

                Column {
                    id: regions
                    width: card.width
                    spacing: V5StartupLooks.headSpacing

                    Column {
                        width: regions.width
                        spacing: V5StartupLooks.headTextSpacing

                        Text {
                            text: root.values.cardProvenance
                            font: V5StartupLooks.labelFont
                            color: V5StartupLooks.onMatterLabelColor(root.V5Env.v5IsDark)
                        }
                        Text {
                            objectName: "cardName"
                            width: regions.width
                            text: root.values.shownRow.name
                            font: V5StartupLooks.headlineFont
                            color: root.V5Env.tokens.ink
                            wrapMode: Text.Wrap
                        }
                    }
                    V5StartupMarkShape {
                        width: chip.implicitWidth + 2 * V5StartupLooks.chipPaddingX
                        height: chip.implicitHeight + 2 * V5StartupLooks.chipPaddingY
                        radius: V5StartupLooks.focusRadius
                        fill: root.values.cardCounselFill

                        Text {
                            id: chip
                            anchors.centerIn: parent
                            text: root.values.cardCounselTitle
                            font: V5StartupLooks.chipFont
                            color: root.values.cardCounselTint
                        }
                    }
                    Text {
                        width: regions.width
                        text: root.values.cardExplanation
                        font: V5StartupLooks.calloutFont
                        color: root.V5Env.tokens.ink2
                        wrapMode: Text.Wrap
                    }
                    V5Panel {
                        objectName: "cardFacts"
                        width: regions.width
                        height: facts.implicitHeight + 2 * V5StartupLooks.panelPadding
                        radius: V5StartupLooks.panelRadius

                        Column {
                            id: facts
                            x: V5StartupLooks.panelPadding
                            y: V5StartupLooks.panelPadding
                            width: regions.width - 2 * V5StartupLooks.panelPadding
                            spacing: V5StartupLooks.headSpacing

                            Text {
                                width: facts.width
                                text: root.values.shownWhat
                                font: V5StartupLooks.calloutFont
                                color: root.V5Env.tokens.ink2
                                wrapMode: Text.Wrap
                            }
                            Repeater {
                                model: root.values.cardFacts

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
            Column {
                id: actions
                objectName: "cardActions"
                y: card.height - actions.implicitHeight
                width: card.width
                spacing: V5StartupLooks.actionSpacing

                Repeater {
                    model: root.values.cardActions

                    delegate: V5Button {
                        required property v5StartupAction modelData
                        objectName: "card-" + modelData.kind
                        width: card.width
                        text: modelData.label
                        role: modelData.role
                        accent: modelData.accent
                        enabled: modelData.isEnabled
                        onClicked: modelData.kind === "toggle" ? root.pageState.askToggle(root.values.shownRow.id)
                                 : modelData.kind === "batch" ? root.pageState.askBatch(root.values.shownRow.counsel)
                                 : root.pageState.openSettingsGuide()
                    }
                }
            }
        }
    }
}
