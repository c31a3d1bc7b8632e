// The first-generation Applications page: the persona ground, then either the full-page loader while the first
// inventory runs over an empty list, or the header, the hero and the four cards, the manager card and the footer;
// over it on narrow pages, the selected application's card. Every text and width class comes from the page object,
// made anew each time the window creates the view; a gesture goes to it. The list column fills the manager card;
// the inspector fills its slot there.
import QtQuick
import QtQuick.Layouts
import Orvanel

Item {
    id: root
    objectName: "ApplicationsLumenoView"
    required property ApplicationsLumenoHost host
    property bool isDark: false
    readonly property lumenoPalette palette: Lumeno.palette(root.isDark)
    readonly property ApplicationsLumenoContent page: pageState
    // The page's timing curve, (0.23, 1) and (0.32, 1).
    readonly property list<real> curve: LumenoControls.curve
    readonly property bool narrow: pageState.tier === 2

    ApplicationsLumenoContent {
        id: pageState
        host: root.host
    }
    Component.onCompleted: pageState.appear()

    LumenoBackground {
        anchors.fill: parent
        isDark: root.isDark
    }

    LumenoScanLoader {
        objectName: "loader"
        anchors.fill: parent
        visible: pageState.showsLoader
        title: "J'inventorie tes applications…"
        phase: "je relis tes dossiers d’applications"
        isDark: root.isDark
    }

    ColumnLayout {
        id: content
        objectName: "content"
        visible: !pageState.showsLoader
        x: 20
        y: 14
        width: root.width - 40
        height: root.height - 28
        spacing: 12
        // The page's width drives its tier; kept while the loader shows.
        onWidthChanged: if (visible && root.width > 0) pageState.pageWidth = root.width
        onVisibleChanged: if (visible && root.width > 0) pageState.pageWidth = root.width

        // Header: title, count chip, detail level.
        RowLayout {
            objectName: "header"
            Layout.fillWidth: true
            spacing: 13
            Text {
                text: "Applications"
                font: Lumeno.bricolage(Font.Bold, 24)
                color: root.palette.ink
            }
            Row {
                objectName: "countChip"
                visible: !root.narrow
                spacing: 6
                Layout.alignment: Qt.AlignVCenter
                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 6
                    height: 6
                    radius: 3
                    color: root.palette.good
                }
                Text {
                    text: pageState.statusChipText
                    textFormat: Text.PlainText
                    font: Lumeno.spline(Font.Normal, 10)
                    color: root.palette.inkFaint
                }
            }
            Item { Layout.fillWidth: true; Layout.minimumWidth: 8 }
            LumenoSegmented {
                objectName: "detailLevel"
                options: ["Essentiel", "Complet"]
                selection: pageState.expertMode ? 1 : 0
                isDark: root.isDark
                onChosen: (index) => pageState.chooseDetail(index)
            }
        }

        // Top row: the hero and the cards, side by side or stacked.
        GridLayout {
            objectName: "topRow"
            Layout.fillWidth: true
            Layout.maximumHeight: root.narrow ? -1 : 230
            columns: root.narrow ? 1 : 2
            rowSpacing: 11
            columnSpacing: 11

            Item {
                objectName: "hero"
                Layout.fillWidth: true
                Layout.fillHeight: !root.narrow
                Layout.preferredWidth: 1
                implicitHeight: heroColumn.implicitHeight + 40

                V5Shape {
                    anchors.fill: parent
                    radius: 16
                    continuous: true
                    fill: Qt.rgba(root.palette.amberWash.r, root.palette.amberWash.g, root.palette.amberWash.b, 0.55)
                    stroke: Qt.rgba(root.palette.amber.r, root.palette.amber.g, root.palette.amber.b, 0.38)
                    strokeWidth: 1.5
                }
                ColumnLayout {
                    id: heroColumn
                    x: 20
                    y: 20
                    width: parent.width - 40
                    height: Math.max(implicitHeight, parent.height - 40)
                    spacing: 13

                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 16
                        LumenoOwl {
                            Layout.alignment: Qt.AlignTop
                            size: 52
                            hull: root.palette.ink
                            blinks: false
                            isDark: root.isDark
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 7
                            Text {
                                objectName: "heroHeadline"
                                Layout.fillWidth: true
                                // Fixed words only, escaped by the page object; the bold run is markup.
                                text: pageState.heroHeadline
                                textFormat: Text.StyledText
                                wrapMode: Text.Wrap
                                font: Lumeno.bricolage(Font.Bold, 19)
                                color: root.palette.ink
                            }
                            Text {
                                objectName: "heroBody"
                                Layout.fillWidth: true
                                text: pageState.heroBody
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                font: Lumeno.fraunces(Font.Normal, 15)
                                color: root.palette.inkSoft
                            }
                            LumenoPress {
                                objectName: "askButton"
                                Accessible.name: "Demander à Orvanel"
                                onClicked: pageState.ask()
                                contentItem: Row {
                                    topPadding: 1
                                    spacing: 5
                                    Text {
                                        anchors.verticalCenter: parent.verticalCenter
                                        text: "Demander à Orvanel"
                                        font: Lumeno.bricolage(Font.DemiBold, 12.5)
                                        color: root.palette.amberDeep
                                    }
                                    Text {
                                        anchors.verticalCenter: parent.verticalCenter
                                        text: pageState.glyph("arrow.up.right")
                                        font.family: "Material Icons"
                                        font.pixelSize: 10
                                        color: root.palette.amberDeep
                                    }
                                }
                            }
                        }
                    }
                    Item { Layout.fillHeight: true }
                    Row {
                        spacing: 9
                        LumenoPress {
                            objectName: "dormantButton"
                            visible: pageState.dormantCount > 0
                            Accessible.name: pageState.dormantButtonText
                            onClicked: pageState.showDormant()
                            contentItem: Item {
                                implicitWidth: dormantRow.implicitWidth + 36
                                implicitHeight: dormantRow.implicitHeight + 22
                                V5Shape {
                                    anchors.fill: parent
                                    radius: 12
                                    continuous: true
                                    fill: root.palette.amber
                                }
                                Row {
                                    id: dormantRow
                                    anchors.centerIn: parent
                                    spacing: 8
                                    Text {
                                        anchors.verticalCenter: parent.verticalCenter
                                        text: pageState.glyph("moon.zzz")
                                        font.family: "Material Icons"
                                        font.pixelSize: 15
                                        color: root.palette.onAmber
                                    }
                                    Text {
                                        anchors.verticalCenter: parent.verticalCenter
                                        text: pageState.dormantButtonText
                                        textFormat: Text.PlainText
                                        font: Lumeno.bricolage(Font.DemiBold, 14)
                                        color: root.palette.onAmber
                                    }
                                }
                            }
                        }
                        LumenoPress {
                            id: refreshButton
                            objectName: "refreshButton"
                            // Filled while nothing sleeps, outlined beside the dormant button.
                            readonly property bool filled: pageState.dormantCount === 0
                            enabled: !pageState.refreshing
                            Accessible.name: pageState.refreshText
                            onClicked: pageState.refresh()
                            contentItem: Item {
                                implicitWidth: refreshRow.implicitWidth + (refreshButton.filled ? 40 : 30)
                                implicitHeight: refreshRow.implicitHeight + (refreshButton.filled ? 24 : 22)
                                V5Shape {
                                    anchors.fill: parent
                                    radius: 12
                                    continuous: true
                                    fill: refreshButton.filled ? root.palette.amber : "transparent"
                                    stroke: refreshButton.filled
                                            ? "transparent"
                                            : Qt.rgba(root.palette.amber.r, root.palette.amber.g, root.palette.amber.b, 0.4)
                                    strokeWidth: 1
                                }
                                Row {
                                    id: refreshRow
                                    anchors.centerIn: parent
                                    spacing: 8
                                    Text {
                                        id: refreshGlyph
                                        objectName: "refreshGlyph"
                                        anchors.verticalCenter: parent.verticalCenter
                                        text: pageState.glyph(pageState.refreshing ? "arrow.triangle.2.circlepath"
                                                                                   : "arrow.clockwise")
                                        font.family: "Material Icons"
                                        font.pixelSize: 15
                                        color: refreshButton.filled ? root.palette.onAmber : root.palette.ink
                                        // One turn every 0.9 s while refreshing; back to 0 afterwards.
                                        RotationAnimation on rotation {
                                            running: pageState.refreshing && refreshGlyph.ScreenPresence.shown
                                                     && !V5Motion.reduce
                                            from: 0
                                            to: 360
                                            duration: 900
                                            loops: Animation.Infinite
                                            onStopped: V5Motion.reduce ? refreshGlyph.rotation = 0 : unwind.start()
                                        }
                                        NumberAnimation {
                                            id: unwind
                                            target: refreshGlyph
                                            property: "rotation"
                                            to: 0
                                            duration: 250
                                        }
                                    }
                                    Text {
                                        objectName: "refreshLabel"
                                        anchors.verticalCenter: parent.verticalCenter
                                        text: pageState.refreshText
                                        textFormat: Text.PlainText
                                        font: Lumeno.bricolage(Font.DemiBold, 14)
                                        color: refreshButton.filled ? root.palette.onAmber : root.palette.ink
                                    }
                                }
                            }
                        }
                    }
                }
            }

            // The four cards, two by two, placed by hand so each delegate lives as long as the page and its
            // number rolls to a new value.
            Item {
                id: kpiCluster
                objectName: "kpiCluster"
                readonly property real gap: 11
                readonly property real cellWidth: Math.max(0, (kpiCluster.width - kpiCluster.gap) / 2)
                readonly property real cellHeight: root.narrow || kpiCluster.height <= 0
                                                   ? kpiCluster.cardHeight
                                                   : Math.max(0, (kpiCluster.height - kpiCluster.gap) / 2)
                readonly property real cardHeight: cards.count > 0 && cards.itemAt(0)
                                                   ? cards.itemAt(0).implicitHeight : 0
                Layout.fillWidth: true
                Layout.fillHeight: !root.narrow
                Layout.preferredWidth: 1
                implicitHeight: 2 * kpiCluster.cardHeight + kpiCluster.gap
                Repeater {
                    id: cards
                    model: pageState.kpis.length
                    delegate: LumenoPress {
                        id: card
                        required property int index
                        readonly property applicationsLumenoKpi modelData: pageState.kpis[card.index]
                        objectName: "kpi:" + card.index
                        x: (card.index % 2) * (kpiCluster.cellWidth + kpiCluster.gap)
                        y: Math.floor(card.index / 2) * (kpiCluster.cellHeight + kpiCluster.gap)
                        width: kpiCluster.cellWidth
                        height: kpiCluster.cellHeight
                        Accessible.name: card.modelData.value + " " + card.modelData.label
                        onClicked: pageState.kpiClicked(card.index)
                        contentItem: LumenoCard {
                            radius: 13
                            isDark: root.isDark
                            implicitWidth: cardColumn.implicitWidth + 30
                            implicitHeight: cardColumn.implicitHeight + 24
                            Column {
                                id: cardColumn
                                x: 15
                                y: 12
                                width: parent.width - 30
                                spacing: 3
                                LumenoRollingNumber {
                                    objectName: "kpiValue"
                                    text: card.modelData.value
                                    duration: 650
                                    font: Lumeno.spline(Font.Bold, 26)
                                    color: card.modelData.kind === 0 ? root.palette.ink
                                         : card.modelData.kind === 1 ? root.palette.amberDeep
                                         : root.palette.inkFaint
                                }
                                Text {
                                    text: card.modelData.label
                                    textFormat: Text.PlainText
                                    font: Lumeno.bricolage(Font.DemiBold, 12)
                                    color: root.palette.inkSoft
                                }
                                Text {
                                    width: parent.width
                                    text: card.modelData.sub
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    maximumLineCount: 1
                                    font: Lumeno.bricolage(Font.Normal, 10)
                                    color: root.palette.inkFaint
                                }
                            }
                        }
                    }
                }
            }
        }

        // The manager card: the list and, on wide and medium pages, the selected application's inspector.
        LumenoCard {
            id: manager
            objectName: "manager"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.minimumHeight: 200
            radius: 16
            clipsContent: true
            isDark: root.isDark

            LumenoWatermark {
                trailing: true
                isDark: root.isDark
            }
            RowLayout {
                anchors.fill: parent
                spacing: 0
                ApplicationsLumenoList {
                    objectName: "listColumn"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    page: pageState
                    isDark: root.isDark
                }
                Rectangle {
                    visible: pageState.showsInspectorColumn
                    Layout.fillHeight: true
                    Layout.preferredWidth: 1
                    color: root.palette.hairline
                }
                Item {
                    objectName: "inspectorColumn"
                    visible: pageState.showsInspectorColumn
                    Layout.fillHeight: true
                    Layout.preferredWidth: pageState.inspectorWidth
                    ApplicationsLumenoInspector {
                        objectName: "inspector"
                        anchors.fill: parent
                        page: pageState
                        isDark: root.isDark
                    }
                }
            }
        }

        // Footer line.
        RowLayout {
            objectName: "footer"
            Layout.fillWidth: true
            Layout.leftMargin: 4
            Layout.rightMargin: LumenoControls.footerTrailingRoom  // the assistant's button has that corner
            Text {
                objectName: "footerText"
                text: pageState.footerText
                textFormat: Text.PlainText
                font: Lumeno.spline(Font.Normal, 10)
                color: root.palette.inkFaint
            }
            Item { Layout.fillWidth: true }
            Text {
                objectName: "footerStatus"
                text: pageState.footerStatus
                textFormat: Text.PlainText
                font: Lumeno.spline(Font.Normal, 10)
                color: root.palette.inkFaint
            }
        }
    }

    // The bulk uninstall: the bar over the manager card's bottom edge, 14 points above it, unclipped by the card;
    // the open batch over everything, the single uninstall included.
    ApplicationsLumenoBulkBar {
        objectName: "bulkBar"
        x: content.x + manager.x
        y: content.y + manager.y + manager.height - height - 14
        width: manager.width
        page: pageState
        isDark: root.isDark
    }
    ApplicationsLumenoBulkOverlay {
        objectName: "bulkOverlay"
        z: 1
        anchors.fill: parent
        page: pageState
        isDark: root.isDark
    }

    // The selected application over narrow pages.
    Item {
        id: stacked
        objectName: "stackedInspector"
        anchors.fill: parent
        visible: opacity > 0
        opacity: pageState.showsStackedInspector ? 1 : 0
        Behavior on opacity {
            enabled: !V5Motion.reduce
            NumberAnimation { duration: 160; easing.type: Easing.BezierSpline; easing.bezierCurve: root.curve }
        }
        // The scrim closes the card on a tap; a tap on the card stays there.
        Rectangle {
            objectName: "stackedScrim"
            anchors.fill: parent
            color: Qt.rgba(root.palette.ink.r, root.palette.ink.g, root.palette.ink.b, 0.28)
            MouseArea {
                anchors.fill: parent
                enabled: pageState.showsStackedInspector
                onClicked: pageState.closeInspector()
                onWheel: (wheel) => wheel.accepted = true
            }
        }
        LumenoCard {
            objectName: "stackedCard"
            anchors.centerIn: parent
            width: Math.min(420, parent.width - 32)
            height: parent.height - 32
            radius: 16
            clipsContent: true
            isDark: root.isDark
            MouseArea {
                anchors.fill: parent
            }
            ApplicationsLumenoInspector {
                objectName: "stackedInspectorPanel"
                anchors.fill: parent
                page: pageState
                isDark: root.isDark
            }
        }
    }

    // The single uninstall over everything.
    ApplicationsLumenoUninstallOverlay {
        objectName: "uninstallOverlay"
        anchors.fill: parent
        page: pageState
        isDark: root.isDark
    }
}
