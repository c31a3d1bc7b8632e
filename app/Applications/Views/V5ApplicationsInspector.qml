// The inspector of the Applications page: before the first inventory a loading card, after it an invitation to
// choose while nothing is selected; otherwise the selected application on its chromatic surface: icon, name,
// standing and reason, the total footprint, the facts panel (its layers, the measuring note, the facts), the
// page's last report, and at the foot the application's gestures.
import QtQuick
import Orvanel

Item {
    id: root
    required property V5ApplicationsContent page
    readonly property var inspector: { root.page.revision; return root.page.inspector }

    Loader {
        anchors.fill: parent
        sourceComponent: root.inspector.card === "selected" ? selected : waiting
    }

    Component {
        id: waiting

        V5Card {
            objectName: "inspectorWaiting"
            radius: 17
            background: root.V5Env.tokens.raised

            Column {
                id: waitingColumn
                x: 16
                y: 16
                width: parent.width - 32
                height: parent.height - 32
                spacing: 12

                Text {
                    id: waitingHeading
                    text: root.inspector.heading ?? ""
                    font: V5ApplicationsLooks.caption
                    color: V5ApplicationsLooks.captionColor(root.V5Env.v5IsDark)
                }
                Loader {
                    width: waitingColumn.width
                    height: Math.max(0, waitingColumn.height - waitingHeading.height - waitingColumn.spacing)
                    sourceComponent: root.inspector.card === "empty" ? chooseOne : firstComing
                }
            }
        }
    }
    Component {
        id: chooseOne

        V5EmptyState {
            objectName: "inspectorEmpty"
            icon: V5ApplicationsLooks.inspectIcon
            title: root.inspector.emptyTitle ?? ""
            message: root.inspector.emptyMessage ?? ""
        }
    }
    Component {
        id: firstComing

        V5CardLoading {
            objectName: "inspectorLoading"
            what: root.inspector.loadingText ?? ""
            tint: V5ApplicationsLooks.violetColor(root.V5Env.v5IsDark)
            minHeight: 160
            centred: true
        }
    }

    Component {
        id: selected

        V5Card {
            id: card
            objectName: "inspector"
            radius: 22
            background: "transparent"
            isElevated: true
            clip: true

            V5ChromaticSurface {
                width: card.width
                height: card.height
                surface: V5ApplicationsLooks.inventoryFold
                hasFallbackTint: true
                fallbackTint: V5ApplicationsLooks.violetColor(root.V5Env.v5IsDark)
                radius: 22
                scrim: 1
            }
            Column {
                id: details
                x: 18
                y: 18
                width: card.width - 36
                spacing: 14

                Item {
                    objectName: "inspectorHeader"
                    width: details.width
                    height: Math.max(icon.height, headText.implicitHeight, total.implicitHeight)

                    V5AppIcon {
                        id: icon
                        source: AppIconLooks.atPathNamed(root.inspector.path ?? "", root.inspector.name ?? "")
                        size: 40
                    }
                    Column {
                        id: headText
                        x: icon.width + 12
                        width: Math.max(0, details.width - headText.x - total.width - 12)
                        spacing: 2

                        Text {
                            text: root.inspector.heading ?? ""
                            font: V5ApplicationsLooks.caption
                            color: V5ApplicationsLooks.captionOnMatterColor(root.V5Env.v5IsDark)
                        }
                        Text {
                            objectName: "inspectorName"
                            width: headText.width
                            text: root.inspector.name ?? ""
                            font: V5ApplicationsLooks.headline
                            color: root.V5Env.tokens.ink
                            elide: Text.ElideRight
                            maximumLineCount: 1
                        }
                        Text {
                            width: headText.width
                            text: root.inspector.standingLine ?? ""
                            font: V5ApplicationsLooks.callout
                            color: root.V5Env.tokens.ink
                            opacity: 0.78
                            wrapMode: Text.Wrap
                        }
                    }
                    Column {
                        id: total
                        anchors.right: parent.right
                        spacing: 2

                        Row {
                            anchors.right: parent.right
                            spacing: 3

                            Text {
                                id: totalValue
                                objectName: "inspectorTotal"
                                text: root.inspector.totalValue ?? ""
                                font: V5ApplicationsLooks.totalFigure
                                color: root.V5Env.tokens.ink
                            }
                            Text {
                                y: totalValue.baselineOffset - baselineOffset
                                text: root.inspector.totalUnit ?? ""
                                font: V5ApplicationsLooks.labelRegular
                                color: root.V5Env.tokens.ink
                                opacity: 0.7
                            }
                        }
                        Text {
                            anchors.right: parent.right
                            text: root.inspector.totalCaption ?? ""
                            font: V5ApplicationsLooks.caption
                            color: V5ApplicationsLooks.captionOnMatterColor(root.V5Env.v5IsDark)
                        }
                    }
                }
                V5Panel {
                    objectName: "inspectorFacts"
                    width: details.width
                    height: facts.implicitHeight + 24
                    radius: 12

                    Column {
                        id: facts
                        x: 12
                        y: 12
                        width: details.width - 24
                        spacing: 6

                        Repeater {
                            model: root.inspector.layers ?? []

                            Item {
                                id: layer
                                required property var modelData
                                width: facts.width
                                height: layerLabel.implicitHeight

                                Text {
                                    id: layerLabel
                                    width: Math.max(0, facts.width - layerSize.implicitWidth - 8)
                                    text: layer.modelData.label
                                    font: V5ApplicationsLooks.callout
                                    color: layer.V5Env.tokens.ink2
                                    elide: Text.ElideRight
                                }
                                Text {
                                    id: layerSize
                                    anchors.right: parent.right
                                    text: layer.modelData.size
                                    font: V5ApplicationsLooks.calloutFigures
                                    color: layer.V5Env.tokens.ink
                                }
                            }
                        }
                        Text {
                            objectName: "inspectorMeasuring"
                            visible: (root.inspector.note ?? "") !== ""
                            width: facts.width
                            text: root.inspector.note ?? ""
                            font: V5ApplicationsLooks.callout
                            color: root.V5Env.tokens.ink2
                            wrapMode: Text.Wrap
                        }
                        Item { width: 1; height: 2 }
                        Repeater {
                            model: root.inspector.facts ?? []

                            Row {
                                id: fact
                                required property var modelData
                                spacing: 8

                                Text {
                                    width: 120
                                    text: fact.modelData.label
                                    font: V5ApplicationsLooks.labelRegular
                                    color: fact.V5Env.tokens.ink2
                                    wrapMode: Text.Wrap
                                }
                                TextEdit {
                                    width: facts.width - 120 - fact.spacing
                                    text: fact.modelData.value
                                    font: V5ApplicationsLooks.callout
                                    color: fact.V5Env.tokens.ink2
                                    selectionColor: fact.V5Env.tokens.focusRing
                                    wrapMode: TextEdit.Wrap
                                    readOnly: true
                                    selectByMouse: true
                                    activeFocusOnPress: false
                                }
                            }
                        }
                    }
                }
                Text {
                    objectName: "inspectorReport"
                    visible: (root.inspector.report ?? "") !== ""
                    width: details.width
                    text: root.inspector.report ?? ""
                    font: V5ApplicationsLooks.callout
                    color: root.V5Env.tokens.ink
                    opacity: 0.82
                    wrapMode: Text.Wrap
                }
            }
            V5ApplicationsActions {
                objectName: "inspectorActions"
                x: 18
                y: Math.max(details.y + details.height + 14, card.height - 18 - height)
                width: card.width - 36
                page: root.page
                appID: root.inspector.id ?? ""
            }
        }
    }
}
