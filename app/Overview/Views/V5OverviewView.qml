// The overview page: eight cards in four rows on the monitoring scaffold, the page clock that keeps ages moving
// between samples, the loads started when the page comes on screen and on each new sample, and the context line.
// The battery, storage and assistant cards are made again only when their slice of the presentation changes.
import QtQuick
import Orvanel

Item {
    id: root
    required property AgentConnection connection
    required property V5OverviewModel overview
    required property StorageScanEngine storage
    required property V5ShellState shell
    readonly property V5OverviewPage page: page
    readonly property alias scaffold: scaffold

    V5PageContext.text: page.hasPageContext ? page.pageContext : undefined

    V5OverviewPage {
        id: page
        connection: root.connection
        model: root.overview
        storage: root.storage
        shell: root.shell
        available: scaffold.columnWidth
    }
    Timer {
        objectName: "clock"
        interval: 5000
        repeat: true
        running: true
        onTriggered: page.tick()
    }
    Component.onCompleted: page.appear()
    Component.onDestruction: page.disappear()

    // A card's place: its column width, the height of its row, and its entrance.
    component Cellule: Item {
        id: cell
        required property int rank
        required property real cellWidth
        property real rowHeight: 0
        readonly property Item card: cell.children.length > 0 ? cell.children[0] : null
        readonly property real cardHeight: cell.card ? cell.card.implicitHeight : 0

        width: cell.cellWidth
        height: Math.max(cell.cardHeight, cell.rowHeight)
        opacity: V5Motion.reduce ? 1 : 0
        transform: Translate {
            id: shift
            y: V5Motion.reduce ? 0 : 8
        }
        Component.onCompleted: if (!V5Motion.reduce) entrance.start()

        ParallelAnimation {
            id: entrance
            SequentialAnimation {
                PauseAnimation { duration: V5OverviewLooks.entranceDelay(cell.rank) }
                NumberAnimation {
                    target: cell; property: "opacity"; to: 1
                    duration: V5Motion.entranceDuration
                    easing.type: Easing.BezierSpline; easing.bezierCurve: V5Motion.entrance
                }
            }
            SequentialAnimation {
                PauseAnimation { duration: V5OverviewLooks.entranceDelay(cell.rank) }
                NumberAnimation {
                    target: shift; property: "y"; to: 0
                    duration: V5Motion.entranceDuration
                    easing.type: Easing.BezierSpline; easing.bezierCurve: V5Motion.entrance
                }
            }
        }
    }

    V5PageScaffold {
        id: scaffold
        objectName: "scaffold"
        profil: V5PageLooks.Monitoring
        reserveFAB: true
        espacement: V5OverviewLooks.rowSpacing

        V5Row {
            id: row1
            objectName: "row1"
            available: scaffold.columnWidth
            spans: page.firstRowSpans
            readonly property real tallest: Math.max(signatureCell.cardHeight,
                                                     page.showsBattery ? batteryCell.cardHeight : 0)

            Cellule {
                id: signatureCell
                objectName: "cell0"
                rank: 0
                cellWidth: page.cellWidths[0]
                rowHeight: row1.stacks ? 0 : row1.tallest

                Item {
                    id: signatureCard
                    objectName: "signatureCard"
                    anchors.fill: parent
                    implicitHeight: Math.max(V5OverviewLooks.cardMinHeight, signature.implicitHeight + 44)

                    V5SceneCard {
                        anchors.fill: parent
                        radius: 26
                        porteMatiere: true

                        V5ChromaticSurface {
                            anchors.fill: parent
                            surface: page.signatureSurface
                            radius: 26
                            scrim: 1
                        }
                    }
                    Column {
                        id: signature
                        objectName: "signatureContent"
                        x: 22
                        y: 22
                        width: Math.max(0, parent.width - 44)
                        spacing: 8

                        Row {
                            id: signatureHeader
                            objectName: "signatureHeader"
                            width: parent.width
                            spacing: 12

                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                width: Math.max(0, signatureHeader.width - signatureBadge.width
                                                - (verdictButton.visible ? verdictButton.width + 12 : 0) - 12 - 16)
                                text: "État général".toUpperCase()
                                font.family: V5OverviewLooks.labelFont.family
                                font.pixelSize: V5OverviewLooks.labelFont.pixelSize
                                font.weight: V5OverviewLooks.labelFont.weight
                                font.letterSpacing: 1.1
                                color: root.V5Env.tokens.ink
                                opacity: 0.72
                                elide: Text.ElideRight
                            }
                            V5StatusBadge {
                                id: signatureBadge
                                objectName: "signatureBadge"
                                anchors.verticalCenter: parent.verticalCenter
                                status: page.signatureStatus
                                text: page.signatureBadge
                            }
                            V5Button {
                                id: verdictButton
                                objectName: "verdictButton"
                                anchors.verticalCenter: parent.verticalCenter
                                visible: page.hasVerdictAction
                                text: page.verdictActionLabel
                                role: "secondary"
                                accent: page.verdictAccent
                                onClicked: page.go(page.verdictActionDestination)
                            }
                        }
                        Column {
                            width: parent.width
                            spacing: 4

                            Text {
                                objectName: "signatureHeadline"
                                width: parent.width
                                text: page.signatureHeadline
                                font.pixelSize: 38
                                font.bold: true
                                font.letterSpacing: -1.7
                                color: root.V5Env.tokens.ink
                                wrapMode: Text.Wrap
                                Behavior on text {
                                    enabled: !V5Motion.reduce
                                    SequentialAnimation {
                                        PropertyAnimation { target: signature; property: "opacity"; to: 0.6; duration: 0 }
                                        PropertyAnimation {
                                            target: signature; property: "opacity"; to: 1; duration: 300
                                            easing.type: Easing.BezierSpline
                                            easing.bezierCurve: [0.22, 1, 0.36, 1, 1, 1]
                                        }
                                    }
                                }
                            }
                            Text {
                                width: parent.width
                                text: page.detail
                                font: V5OverviewLooks.calloutFont
                                color: root.V5Env.tokens.ink
                                opacity: 0.78
                                wrapMode: Text.Wrap
                            }
                        }
                        Item {
                            id: stage
                            objectName: "signatureStage"
                            width: parent.width
                            height: page.stageIsWide ? 442 : narrowStage.implicitHeight
                            onWidthChanged: page.stageWidth = width
                            Component.onCompleted: page.stageWidth = width

                            Loader {
                                id: wideStage
                                objectName: "wideStage"
                                anchors.fill: parent
                                active: page.stageIsWide
                                sourceComponent: Row {
                                    spacing: 20
                                    V5StatePlate {
                                        objectName: "plate"
                                        width: Math.max(0, stage.width - page.stageConsoleWidth - 20)
                                        height: 442
                                        status: page.signatureStatus
                                        progress: 1
                                    }
                                    V5ScoreConsole {
                                        objectName: "console"
                                        anchors.verticalCenter: parent.verticalCenter
                                        width: page.stageConsoleWidth
                                        reading: page.consoleReading
                                        fraction: page.consoleFraction
                                        status: page.signatureStatus
                                        verdictTitle: page.consoleTitle
                                        verdictDetail: page.consoleDetail
                                        coverage: page.consoleCoverage
                                        isCompact: page.stageConsoleIsCompact
                                    }
                                }
                            }
                            Loader {
                                id: narrowStage
                                objectName: "narrowStage"
                                width: parent.width
                                active: !page.stageIsWide
                                sourceComponent: Column {
                                    width: stage.width
                                    spacing: 20
                                    V5StatePlate {
                                        objectName: "plate"
                                        width: parent.width
                                        height: 210
                                        status: page.signatureStatus
                                        progress: 1
                                    }
                                    V5ScoreConsole {
                                        objectName: "console"
                                        width: parent.width
                                        reading: page.consoleReading
                                        fraction: page.consoleFraction
                                        status: page.signatureStatus
                                        verdictTitle: page.consoleTitle
                                        verdictDetail: page.consoleDetail
                                        coverage: page.consoleCoverage
                                        isCompact: true
                                    }
                                }
                            }
                        }
                    }
                }
            }
            Cellule {
                id: batteryCell
                objectName: "cell1"
                visible: page.showsBattery
                rank: 1
                cellWidth: page.cellWidths[1]
                rowHeight: row1.stacks ? 0 : row1.tallest

                V5CarteEgale {
                    objectName: "batteryCard"
                    anchors.fill: parent
                    donnees: page.trancheBatterie
                    contenu: Component {
                        V5OverviewBattery {
                            page: root.page
                        }
                    }
                }
            }
        }
        V5Row {
            id: row2
            objectName: "row2"
            available: scaffold.columnWidth
            spans: [7, 5]
            readonly property real tallest: Math.max(processorCell.cardHeight, memoryCell.cardHeight)

            Cellule {
                id: processorCell
                objectName: "cell2"
                rank: 2
                cellWidth: page.cellWidths[2]
                rowHeight: row2.stacks ? 0 : row2.tallest

                V5OverviewVers {
                    objectName: "processorLink"
                    anchors.fill: parent
                    page: page
                    destination: "processes"
                    label: page.processorLabel

                    V5OverviewCpuCard {
                        objectName: "processorCard"
                        anchors.fill: parent
                        page: root.page
                    }
                }
            }
            Cellule {
                id: memoryCell
                objectName: "cell3"
                rank: 3
                cellWidth: page.cellWidths[3]
                rowHeight: row2.stacks ? 0 : row2.tallest

                V5OverviewMemoryCard {
                    objectName: "memoryCard"
                    anchors.fill: parent
                    carte: page.memoryCard
                }
            }
        }
        V5Row {
            id: row3
            objectName: "row3"
            available: scaffold.columnWidth
            spans: [4, 8]
            readonly property real tallest: Math.max(thermalCell.cardHeight, storageCell.cardHeight)

            Cellule {
                id: thermalCell
                objectName: "cell4"
                rank: 4
                cellWidth: page.cellWidths[4]
                rowHeight: row3.stacks ? 0 : row3.tallest

                V5OverviewVers {
                    objectName: "thermalLink"
                    anchors.fill: parent
                    page: page
                    destination: "processes"
                    label: page.thermalLabel

                    V5OverviewThermalCard {
                        objectName: "thermalCard"
                        anchors.fill: parent
                        carte: page.thermalCard
                    }
                }
            }
            Cellule {
                id: storageCell
                objectName: "cell5"
                rank: 5
                cellWidth: page.cellWidths[5]
                rowHeight: row3.stacks ? 0 : row3.tallest

                V5OverviewVers {
                    objectName: "storageLink"
                    anchors.fill: parent
                    page: page
                    destination: "storage"
                    label: page.storageLabel

                    V5CarteEgale {
                        objectName: "storageCard"
                        anchors.fill: parent
                        donnees: page.trancheStockage
                        contenu: Component {
                            V5OverviewStorageCard {}
                        }
                    }
                }
            }
        }
        V5Row {
            id: row4
            objectName: "row4"
            available: scaffold.columnWidth
            spans: [8, 4]
            readonly property real tallest: Math.max(episodeCell.cardHeight, assistantCell.cardHeight)

            Cellule {
                id: episodeCell
                objectName: "cell6"
                rank: 6
                cellWidth: page.cellWidths[6]
                rowHeight: row4.stacks ? 0 : row4.tallest

                V5OverviewVers {
                    objectName: "episodeLink"
                    anchors.fill: parent
                    page: page
                    destination: "statistics"
                    label: page.episodeLabel

                    V5OverviewEpisodeCard {
                        objectName: "episodeCard"
                        anchors.fill: parent
                        page: root.page
                    }
                }
            }
            Cellule {
                id: assistantCell
                objectName: "cell7"
                rank: 7
                cellWidth: page.cellWidths[7]
                rowHeight: row4.stacks ? 0 : row4.tallest

                V5CarteEgale {
                    objectName: "assistantCard"
                    anchors.fill: parent
                    donnees: page.trancheAssistant
                    contenu: Component {
                        V5OverviewAssistantCard {
                            page: root.page
                        }
                    }
                }
            }
        }
    }
}
