// The first-generation Startup page: the persona ground, then either the full-page loader while the first scan
// runs over an empty list, or the header, the hero and the four figures, the manager card and the footer; over it
// on narrow pages, the selected entry's card. Every text, count and width class comes from the page object; a
// gesture goes to it. The page's own state starts afresh each time the window creates the view.
import QtQuick
import QtQuick.Layouts
import Orvanel

Item {
    id: root
    objectName: "StartupLumenoView"
    required property StartupLumenoHost host
    property bool isDark: false
    readonly property lumenoPalette palette: Lumeno.palette(root.isDark)
    readonly property startupLumenoLook look: pageState.look
    readonly property StartupLumenoPage page: pageState
    // The page's timing curve, (0.23, 1) and (0.32, 1).
    readonly property list<real> curve: LumenoControls.curve

    StartupLumenoPage {
        id: pageState
        host: root.host
        isDark: root.isDark
        pageWidth: root.width > 0 ? root.width : 1200
    }
    Component.onCompleted: pageState.shown()

    LumenoBackground {
        anchors.fill: parent
        isDark: root.isDark
    }

    LumenoScanLoader {
        objectName: "loader"
        anchors.fill: parent
        visible: root.look.showsLoader
        title: root.look.loaderTitle
        phase: root.look.loaderPhase
        isDark: root.isDark
    }

    ColumnLayout {
        id: content
        objectName: "content"
        visible: !root.look.showsLoader
        x: 20
        y: 14
        width: root.width - 40
        height: root.height - 28
        spacing: 12

        // Header: title, count chip, detail level.
        RowLayout {
            objectName: "header"
            Layout.fillWidth: true
            spacing: 13
            Text {
                text: root.look.title
                textFormat: Text.PlainText
                font: Lumeno.bricolage(Font.Bold, 24)
                color: root.palette.ink
            }
            Row {
                objectName: "countChip"
                visible: root.look.showsCountChip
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
                    text: root.look.countChip
                    textFormat: Text.PlainText
                    font: Lumeno.spline(Font.Normal, 10)
                    color: root.palette.inkFaint
                }
            }
            Item { Layout.fillWidth: true }
            LumenoSegmented {
                objectName: "detailLevel"
                options: root.look.detailOptions
                selection: root.look.detailIndex
                isDark: root.isDark
                onChosen: (index) => pageState.chooseDetail(index)
            }
        }

        // Top row: the hero and the figures, side by side or stacked.
        GridLayout {
            objectName: "topRow"
            Layout.fillWidth: true
            Layout.maximumHeight: root.look.stacksTopRow ? -1 : 230
            columns: root.look.stacksTopRow ? 1 : 2
            rowSpacing: 11
            columnSpacing: 11

            Item {
                id: hero
                objectName: "hero"
                Layout.fillWidth: true
                Layout.fillHeight: !root.look.stacksTopRow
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
                                objectName: "heroTitle"
                                Layout.fillWidth: true
                                text: root.look.heroTitle
                                textFormat: Text.StyledText
                                wrapMode: Text.Wrap
                                font: Lumeno.bricolage(Font.Bold, 19)
                                color: root.palette.ink
                            }
                            Text {
                                objectName: "heroVoice"
                                Layout.fillWidth: true
                                text: root.look.heroVoice
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                font: Lumeno.fraunces(Font.Normal, 15)
                                color: root.palette.inkSoft
                            }
                            LumenoPress {
                                objectName: "askButton"
                                Accessible.name: root.look.askLabel
                                onClicked: pageState.ask()
                                contentItem: Row {
                                    topPadding: 1
                                    spacing: 5
                                    Text {
                                        anchors.verticalCenter: parent.verticalCenter
                                        text: root.look.askLabel
                                        textFormat: Text.PlainText
                                        font: Lumeno.bricolage(Font.DemiBold, 12.5)
                                        color: root.palette.amberDeep
                                    }
                                    Text {
                                        anchors.verticalCenter: parent.verticalCenter
                                        text: root.look.askGlyph
                                        font.family: "Material Icons"
                                        font.pixelSize: 11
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
                            objectName: "seeButton"
                            visible: root.look.showsSeeButton
                            Accessible.name: root.look.seeLabel
                            onClicked: pageState.seeAll()
                            // Sized from its texts: a row inside a button shown later keeps the width it had hidden.
                            contentItem: Item {
                                implicitWidth: seeGlyph.implicitWidth + 8 + seeText.implicitWidth + 36
                                implicitHeight: Math.max(seeGlyph.implicitHeight, seeText.implicitHeight) + 22
                                V5Shape {
                                    anchors.fill: parent
                                    radius: 12
                                    continuous: true
                                    fill: root.palette.amber
                                }
                                Row {
                                    id: seeRow
                                    anchors.centerIn: parent
                                    spacing: 8
                                    Text {
                                        id: seeGlyph
                                        anchors.verticalCenter: parent.verticalCenter
                                        text: root.look.seeGlyph
                                        font.family: "Material Icons"
                                        font.pixelSize: 15
                                        color: root.palette.onAmber
                                    }
                                    Text {
                                        id: seeText
                                        anchors.verticalCenter: parent.verticalCenter
                                        text: root.look.seeLabel
                                        textFormat: Text.PlainText
                                        font: Lumeno.bricolage(Font.DemiBold, 14)
                                        color: root.palette.onAmber
                                    }
                                }
                            }
                        }
                        LumenoPress {
                            objectName: "refreshButton"
                            enabled: !root.look.refreshing
                            Accessible.name: root.look.refreshLabel
                            onClicked: pageState.refresh()
                            contentItem: Item {
                                implicitWidth: refreshRow.implicitWidth + 30
                                implicitHeight: refreshRow.implicitHeight + 22
                                V5Shape {
                                    anchors.fill: parent
                                    radius: 12
                                    continuous: true
                                    stroke: Qt.rgba(root.palette.amber.r, root.palette.amber.g, root.palette.amber.b, 0.4)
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
                                        text: root.look.refreshGlyph
                                        font.family: "Material Icons"
                                        font.pixelSize: 15
                                        color: root.palette.ink
                                        // One turn every 0.9 s while refreshing; back to 0 afterwards.
                                        RotationAnimation on rotation {
                                            id: spin
                                            running: root.look.refreshing && refreshGlyph.ScreenPresence.shown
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
                                        text: root.look.refreshLabel
                                        textFormat: Text.PlainText
                                        font: Lumeno.bricolage(Font.DemiBold, 14)
                                        color: root.palette.ink
                                    }
                                }
                            }
                        }
                    }
                }
            }

            // The four figures, two by two, placed by hand: each keeps its cell whatever the layout passes, and its
            // delegate lives as long as the page, so that a number rolls to its new value.
            Item {
                id: kpiCluster
                objectName: "kpiCluster"
                readonly property real gap: 11
                readonly property real cellWidth: Math.max(0, (kpiCluster.width - kpiCluster.gap) / 2)
                readonly property real cellHeight: root.look.stacksTopRow || kpiCluster.height <= 0
                                                   ? kpiCluster.figureHeight
                                                   : Math.max(0, (kpiCluster.height - kpiCluster.gap) / 2)
                readonly property real figureHeight: figures.count > 0 && figures.itemAt(0)
                                                     ? figures.itemAt(0).implicitHeight : 0
                Layout.fillWidth: true
                Layout.fillHeight: !root.look.stacksTopRow
                Layout.preferredWidth: 1
                implicitHeight: 2 * kpiCluster.figureHeight + kpiCluster.gap
                Repeater {
                    id: figures
                    model: pageState.figures.length
                    delegate: LumenoPress {
                        id: figure
                        required property int index
                        readonly property startupLumenoFigure modelData: pageState.figures[figure.index]
                        objectName: "figure:" + figure.index
                        x: (figure.index % 2) * (kpiCluster.cellWidth + kpiCluster.gap)
                        y: Math.floor(figure.index / 2) * (kpiCluster.cellHeight + kpiCluster.gap)
                        width: kpiCluster.cellWidth
                        height: kpiCluster.cellHeight
                        Accessible.name: figure.modelData.value + " " + figure.modelData.label
                        onClicked: pageState.figureClicked(figure.index)
                        contentItem: LumenoCard {
                            radius: 13
                            isDark: root.isDark
                            implicitWidth: figureColumn.implicitWidth + 30
                            implicitHeight: figureColumn.implicitHeight + 24
                            Column {
                                id: figureColumn
                                x: 15
                                y: 12
                                width: parent.width - 30
                                spacing: 3
                                StartupLumenoNumber {
                                    objectName: "figureValue"
                                    text: figure.modelData.value
                                    font: Lumeno.spline(Font.Bold, 26)
                                    color: figure.modelData.valueColor
                                }
                                Text {
                                    text: figure.modelData.label
                                    textFormat: Text.PlainText
                                    font: Lumeno.bricolage(Font.DemiBold, 12)
                                    color: root.palette.inkSoft
                                }
                                Text {
                                    width: parent.width
                                    text: figure.modelData.sub
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    font: Lumeno.bricolage(Font.Normal, 10)
                                    color: root.palette.inkFaint
                                }
                            }
                        }
                    }
                }
            }
        }

        // The manager card: the list and, on wide and medium pages, the selected entry's inspector.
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
                StartupLumenoList {
                    id: listColumn
                    objectName: "listColumn"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    page: pageState
                    isDark: root.isDark
                }
                Rectangle {
                    visible: root.look.showsSideInspector
                    Layout.fillHeight: true
                    Layout.preferredWidth: 1
                    color: root.palette.hairline
                }
                Loader {
                    id: sideInspector
                    objectName: "sideInspector"
                    active: root.look.showsSideInspector && pageState.hasInspector
                    visible: root.look.showsSideInspector
                    Layout.fillHeight: true
                    Layout.preferredWidth: root.look.sideInspectorWidth
                    sourceComponent: StartupLumenoInspector {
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
                text: root.look.footerLeading
                textFormat: Text.PlainText
                font: Lumeno.spline(Font.Normal, 10)
                color: root.palette.inkFaint
            }
            Item { Layout.fillWidth: true }
            Text {
                text: root.look.footerTrailing
                textFormat: Text.PlainText
                font: Lumeno.spline(Font.Normal, 10)
                color: root.palette.inkFaint
            }
        }
    }

    // The selected entry over narrow pages.
    Item {
        id: stacked
        objectName: "stackedInspector"
        anchors.fill: parent
        visible: opacity > 0
        opacity: root.look.showsStackedInspector ? 1 : 0
        Behavior on opacity {
            enabled: !V5Motion.reduce
            NumberAnimation { duration: 160; easing.type: Easing.BezierSpline; easing.bezierCurve: root.curve }
        }

        Rectangle {
            objectName: "dimLayer"
            anchors.fill: parent
            color: Qt.rgba(root.palette.ink.r, root.palette.ink.g, root.palette.ink.b, 0.28)
            TapHandler {
                onTapped: pageState.closeInspector()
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
            Loader {
                anchors.fill: parent
                active: pageState.hasInspector && stacked.visible
                sourceComponent: StartupLumenoInspector {
                    page: pageState
                    isDark: root.isDark
                }
            }
        }
    }
}
