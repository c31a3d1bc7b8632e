// The essential perspective: the heading (headline, context, status badge and the way to the settings guide), the
// map card (every item as a mark in its provenance's land and its advice's region, with the hover readout or the
// hint, and the legend) and the item card beside it from 924 points of width, or below it in a scrolling column.
import QtQuick
import QtQuick.Controls.Basic
import Orvanel

Item {
    id: root
    required property V5StartupPageValues values
    required property V5StartupInterfaceState pageState
    readonly property bool isWide: V5StartupLooks.essentialIsWide(root.width)
    readonly property real contentWidth: Math.max(0, root.width - 2 * V5StartupLooks.inset)

    component Heading: Item {
        implicitHeight: Math.max(headingTexts.implicitHeight, headingSide.implicitHeight)

        Column {
            id: headingTexts
            width: Math.max(0, parent.width - headingSide.width - V5StartupLooks.minimumSpace)
            spacing: V5StartupLooks.footerSpacing

            Text {
                text: V5StartupLooks.headingLabel
                font: V5StartupLooks.labelFont
                color: V5StartupLooks.pageLabelColor(root.V5Env.v5IsDark)
            }
            Text {
                objectName: "headline"
                width: headingTexts.width
                text: root.values.headline
                font: V5StartupLooks.headingFont
                color: root.V5Env.tokens.ink
                wrapMode: Text.Wrap
            }
            Text {
                width: headingTexts.width
                text: root.values.pageContext
                font: V5StartupLooks.calloutFont
                color: root.V5Env.tokens.ink2
            }
        }
        Column {
            id: headingSide
            anchors.right: parent.right
            spacing: V5StartupLooks.factSpacing

            V5StatusBadge {
                anchors.right: parent.right
                status: root.values.status
                text: root.values.verdict
            }
            V5Button {
                objectName: "guideButton"
                visible: root.pageState.canOpenSettings
                role: "secondary"
                accent: V5StartupLooks.accentTone
                text: V5StartupLooks.guideButton
                onClicked: root.pageState.openSettingsGuide()

                contentItem: Row {
                    spacing: V5StartupLooks.rescanSpacing
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: V5StartupLooks.guideButton
                        font: V5StartupLooks.bodyStrongFont
                        color: root.V5Env.tokens.ink
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: V5StartupLooks.guideButtonNote
                        font: V5StartupLooks.noteFont
                        color: root.V5Env.tokens.ink3
                    }
                }
            }
        }
    }

    component MapCard: Item {
        id: mapCard
        objectName: "mapCard"

        V5ChromaticSurface {
            anchors.fill: parent
            surface: V5StartupLooks.cortegeFold
            hasFallbackTint: true
            fallbackTint: V5StartupLooks.pageToneColor(root.V5Env.v5IsDark)
            radius: V5StartupLooks.mapCardRadius
            scrim: 1
        }
        Column {
            id: mapColumn
            x: V5StartupLooks.cardPadding
            y: V5StartupLooks.cardPadding
            width: mapCard.width - 2 * V5StartupLooks.cardPadding
            height: mapCard.height - 2 * V5StartupLooks.cardPadding
            spacing: V5StartupLooks.headSpacing

            Item {
                id: mapHeader
                width: mapColumn.width
                height: Math.max(mapTitle.implicitHeight, readout.implicitHeight)

                Text {
                    id: mapTitle
                    objectName: "mapTitle"
                    text: V5StartupLooks.mapTitle
                    font: V5StartupLooks.bodyStrongFont
                    color: root.V5Env.tokens.ink
                }
                // Beside the title, never over it: a long name is shortened first, then the publisher.
                Row {
                    id: readout
                    objectName: "hoverReadout"
                    readonly property real room: Math.max(0, mapHeader.width - mapTitle.implicitWidth
                                                             - V5StartupLooks.legendMinimumSpace)
                    readonly property real textRoom: Math.max(0, readout.room - readoutDot.width - 2 * readout.spacing)
                    anchors.right: parent.right
                    visible: root.values.hasHoverReadout
                    spacing: V5StartupLooks.footerSpacing

                    Rectangle {
                        id: readoutDot
                        anchors.verticalCenter: parent.verticalCenter
                        width: V5StartupLooks.readoutDot
                        height: V5StartupLooks.readoutDot
                        radius: width / 2
                        color: root.values.hoverTint
                        border.color: root.V5Env.tokens.strokeStrong
                        border.width: V5Looks.hairline(Screen.devicePixelRatio)
                    }
                    Text {
                        id: readoutName
                        width: Math.min(implicitWidth, Math.max(readout.textRoom - readoutEditor.implicitWidth,
                                                                readout.textRoom / 2))
                        text: root.values.hoverName
                        font: V5StartupLooks.bodyStrongFont
                        color: root.V5Env.tokens.ink
                        elide: Text.ElideRight
                    }
                    Text {
                        id: readoutEditor
                        width: Math.min(implicitWidth, Math.max(0, readout.textRoom - readoutName.width))
                        text: root.values.hoverEditor
                        font: V5StartupLooks.calloutFont
                        color: root.V5Env.tokens.ink2
                        elide: Text.ElideRight
                    }
                }
                Text {
                    objectName: "mapHint"
                    anchors.right: parent.right
                    width: Math.min(implicitWidth, Math.max(0, mapHeader.width - mapTitle.width - V5StartupLooks.legendMinimumSpace))
                    visible: !root.values.hasHoverReadout
                    text: V5StartupLooks.mapHint
                    font: V5StartupLooks.noteFont
                    color: root.V5Env.tokens.ink2
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: Math.floor(V5StartupLooks.noteFont.pixelSize * V5StartupLooks.hintMinimumScale)
                }
            }
            Loader {
                width: mapColumn.width
                height: Math.max(0, mapColumn.height - mapHeader.height - mapColumn.spacing)
                sourceComponent: root.values.mapContent === "loading" ? mapLoading
                               : root.values.mapContent === "empty" ? mapEmpty : mapArea
            }
        }
    }

    Component {
        id: mapLoading
        V5CardLoading {
            objectName: "mapLoading"
            what: V5StartupLooks.registryLoading
            tint: V5StartupLooks.pageToneColor(root.V5Env.v5IsDark)
            minHeight: V5StartupLooks.registryLoadingHeight
            centred: true
        }
    }
    Component {
        id: mapEmpty
        V5EmptyState {
            objectName: "mapEmpty"
            icon: V5StartupLooks.startupIcon
            title: V5StartupLooks.mapEmptyTitle
            message: V5StartupLooks.mapEmptyMessage
        }
    }
    Component {
        id: mapArea

        V5Panel {
            id: area
            objectName: "mapArea"
            radius: V5StartupLooks.mapAreaRadius

            Item {
                id: lands
                x: V5StartupLooks.panelPadding
                y: V5StartupLooks.panelPadding
                width: area.width - 2 * V5StartupLooks.panelPadding
                height: area.height - 2 * V5StartupLooks.panelPadding - legend.height - V5StartupLooks.headSpacing

                Repeater {
                    model: root.values.lands(lands.width, lands.height, root.values.revision)

                    delegate: Item {
                        id: land
                        required property v5StartupLand modelData
                        anchors.fill: parent

                        Text {
                            x: land.modelData.labelFrame.x
                            y: land.modelData.labelFrame.y
                            width: land.modelData.labelFrame.width
                            height: land.modelData.labelFrame.height
                            visible: land.modelData.label !== ""
                            text: land.modelData.label
                            font: V5StartupLooks.labelFont
                            color: V5StartupLooks.onMatterLabelColor(root.V5Env.v5IsDark)
                            verticalAlignment: Text.AlignVCenter
                            // A narrow land shrinks its label a little before it cuts its end.
                            fontSizeMode: Text.HorizontalFit
                            minimumPixelSize: 8
                            elide: Text.ElideRight
                        }
                        Repeater {
                            model: land.modelData.regions

                            delegate: Item {
                                id: region
                                required property v5StartupRegion modelData
                                objectName: "region-" + region.modelData.counsel
                                x: region.modelData.frame.x
                                y: region.modelData.frame.y
                                width: region.modelData.frame.width
                                height: region.modelData.frame.height
                                clip: true

                                V5StartupMarkShape {
                                    anchors.fill: parent
                                    radius: V5StartupLooks.regionRadius
                                    fill: region.modelData.fill
                                    stroke: region.modelData.border
                                    strokeWidth: V5StartupLooks.regionBorderWidth
                                }
                                Column {
                                    x: V5StartupLooks.regionPadding
                                    y: V5StartupLooks.regionPadding
                                    spacing: V5StartupLooks.gridSpacing

                                    Row {
                                        height: V5StartupLooks.regionHeadingHeight
                                        spacing: V5StartupLooks.gridSpacing
                                        Text {
                                            id: regionCount
                                            text: region.modelData.count
                                            font: V5StartupLooks.regionCountFont
                                            color: region.modelData.tint
                                        }
                                        Text {
                                            anchors.baseline: regionCount.baseline
                                            text: region.modelData.title
                                            font: V5StartupLooks.noteFont
                                            color: root.V5Env.tokens.ink2
                                        }
                                    }
                                    Grid {
                                        columns: region.modelData.columns
                                        spacing: V5StartupLooks.gridSpacing

                                        Repeater {
                                            model: region.modelData.rows

                                            delegate: V5StartupPlot {
                                                required property v5StartupRow modelData
                                                objectName: "plot-" + modelData.id
                                                row: modelData
                                                counsel: region.modelData.counsel
                                                side: region.modelData.side
                                                pageState: root.pageState
                                            }
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
            }
            V5StartupLegend {
                id: legend
                x: V5StartupLooks.panelPadding
                y: area.height - V5StartupLooks.panelPadding - legend.height
                width: area.width - 2 * V5StartupLooks.panelPadding
                values: root.values
            }
        }
    }

    Loader {
        anchors.fill: parent
        sourceComponent: root.isWide ? wide : narrow
    }
    Component {
        id: wide

        // The page scrolls only when the window is too short to keep the cards at their least height.
        Flickable {
            id: wideScroll
            objectName: "essentialWide"
            contentWidth: width
            contentHeight: Math.max(height, wideHeading.height + 2 * V5StartupLooks.inset + V5StartupLooks.gap
                                            + V5StartupLooks.wideCardsMinimumHeight)
            interactive: wideScroll.contentHeight > wideScroll.height
            flickableDirection: Flickable.VerticalFlick
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            ScrollBar.vertical: ScrollBar {
                policy: wideScroll.interactive ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
            }

            Heading {
                id: wideHeading
                x: V5StartupLooks.inset
                y: V5StartupLooks.inset
                width: root.contentWidth
            }
            MapCard {
                x: V5StartupLooks.inset
                y: wideHeading.y + wideHeading.height + V5StartupLooks.gap
                width: root.contentWidth - V5StartupLooks.itemCardWidth - V5StartupLooks.gap
                height: wideScroll.contentHeight - y - V5StartupLooks.inset
            }
            // Its gesture stays clear of the assistant's button in the corner, also while the page scrolls: the
            // card ends above that corner of what shows, its facts scrolling inside it.
            V5StartupItemCard {
                objectName: "itemCard"
                x: root.width - V5StartupLooks.inset - width
                y: wideHeading.y + wideHeading.height + V5StartupLooks.gap
                width: V5StartupLooks.itemCardWidth
                height: Math.max(V5StartupLooks.narrowCardMinimumHeight,
                                 wideScroll.height - y - V5StartupLooks.inset - V5StartupLooks.bottomExtra)
                values: root.values
                pageState: root.pageState
            }
        }
    }
    Component {
        id: narrow

        Flickable {
            objectName: "essentialNarrow"
            contentWidth: width
            contentHeight: narrowStack.height + 2 * V5StartupLooks.inset + V5StartupLooks.bottomExtra
            flickableDirection: Flickable.VerticalFlick
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            ScrollBar.vertical: ScrollBar {}

            Column {
                id: narrowStack
                x: V5StartupLooks.inset
                y: V5StartupLooks.inset
                width: root.contentWidth
                spacing: V5StartupLooks.gap

                Heading { width: narrowStack.width }
                MapCard { width: narrowStack.width; height: V5StartupLooks.narrowMapHeight }
                V5StartupItemCard {
                    width: narrowStack.width
                    height: Math.max(implicitHeight, V5StartupLooks.narrowCardMinimumHeight)
                    values: root.values
                    pageState: root.pageState
                }
            }
        }
    }
}
