// The first-generation statistics page: the persona ground; while there is nothing to show and a result can still
// come, the waiting owl alone; otherwise a scrolling column of the header (title, history line, period and reading
// choices), the hero row, the rhythm card, the essential or complete reading, and the footer line. A period chosen
// from the header or a day picked eases the sections in over 0.2 s, at once under Reduce Motion.
import QtQuick
import QtQuick.Controls
import Orvanel

Item {
    id: root
    required property StatsLumenoHost host
    property bool isDark: false
    readonly property lumenoPalette palette: Lumeno.palette(root.isDark)
    readonly property StatsLumenoContent page: pageState

    StatsLumenoContent {
        id: pageState
        host: root.host
        pageW: root.width > 0 ? root.width : 1200
        onPeriodChosen: root.ease()
    }
    // The 0.2 s curve the period change and the worst-day jump share; nothing under Reduce Motion.
    function ease() {
        periodEase.stop();
        if (V5Motion.reduce) {
            sections.opacity = 1;
            return;
        }
        periodEase.start();
    }
    // A day picked on the page opens its sheet inside the same curve.
    function selectDay(day) {
        root.ease();
        pageState.selectDay(day);
    }
    function showWorstDay() {
        root.ease();
        pageState.showWorstDay();
    }
    function appear() {
        if (root.ScreenPresence.shown) pageState.appear();
        else pageState.disappear();
    }
    Component.onCompleted: pageState.appear()
    Component.onDestruction: pageState.disappear()
    Connections {
        target: root.ScreenPresence
        function onShownChanged() { root.appear(); }
    }

    LumenoBackground {
        anchors.fill: parent
        isDark: root.isDark
    }

    LumenoWaiting {
        objectName: "waiting"
        visible: pageState.showsWaiting
        anchors.centerIn: parent
        label: "Je relis l'historique de ton ordinateur"
        size: 148
        isDark: root.isDark
    }

    Flickable {
        id: scroller
        objectName: "scroller"
        visible: !pageState.showsWaiting
        anchors.fill: parent
        contentWidth: width
        contentHeight: Math.max(height, sections.implicitHeight + 28)
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: sections
            objectName: "sections"
            x: 20
            y: 14
            width: scroller.width - 40
            spacing: 12

            NumberAnimation on opacity {
                id: periodEase
                running: false
                from: 0.35
                to: 1
                duration: 200
                easing.type: Easing.Bezier
                easing.bezierCurve: [0.23, 1, 0.32, 1, 1, 1]
            }

            Item {
                id: header
                objectName: "header"
                width: sections.width
                height: Math.max(title.implicitHeight, controls.implicitHeight)

                Row {
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 13
                    Text {
                        id: title
                        text: "Statistiques"
                        font: Lumeno.bricolage(Font.Bold, 24)
                        color: root.palette.ink
                        textFormat: Text.PlainText
                    }
                    Row {
                        objectName: "historyLine"
                        visible: pageState.tier !== 2
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 6
                        Rectangle {
                            anchors.verticalCenter: parent.verticalCenter
                            width: 6
                            height: 6
                            radius: 3
                            color: root.palette.good
                        }
                        Text {
                            objectName: "historyText"
                            text: pageState.historyLine
                            font: Lumeno.spline(Font.Normal, 10)
                            color: root.palette.inkFaint
                            textFormat: Text.PlainText
                        }
                    }
                }
                Row {
                    id: controls
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 13
                    LumenoSegmented {
                        objectName: "periodChoice"
                        options: ["7 j", "30 j", "90 j"]
                        selection: pageState.periodIndex
                        isDark: root.isDark
                        onChosen: (index) => pageState.choosePeriod(index)
                    }
                    LumenoSegmented {
                        objectName: "modeChoice"
                        options: ["Essentiel", "Complet"]
                        selection: pageState.expertMode ? 1 : 0
                        isDark: root.isDark
                        onChosen: (index) => pageState.chooseMode(index)
                    }
                }
            }

            StatsLumenoHeroRow {
                objectName: "heroRow"
                width: sections.width
                page: pageState
                isDark: root.isDark
                onWorstDayChosen: root.showWorstDay()
            }
            StatsLumenoRhythmCard {
                width: sections.width
                page: pageState
                isDark: root.isDark
                onDayChosen: (day) => root.selectDay(day)
            }
            Loader {
                objectName: pageState.expertMode ? "completSlot" : "essentielSlot"
                width: sections.width
                sourceComponent: pageState.expertMode ? completBlock : essentielBlocks
            }

            Item {
                objectName: "footerLine"
                width: sections.width
                height: footerLeft.implicitHeight
                Text {
                    id: footerLeft
                    objectName: "footerText"
                    x: 4
                    text: pageState.footerText
                    font: Lumeno.spline(Font.Normal, 10)
                    color: root.palette.inkFaint
                    textFormat: Text.PlainText
                }
                Text {
                    objectName: "footerMeasures"
                    anchors.right: parent.right
                    anchors.rightMargin: LumenoControls.footerTrailingRoom  // the assistant's button's corner
                    text: pageState.measuresText
                    font: Lumeno.spline(Font.Normal, 10)
                    color: root.palette.inkFaint
                    textFormat: Text.PlainText
                }
            }
        }
    }

    // The essential reading, with the absence card in its place.
    Component {
        id: essentielBlocks
        StatsLumenoEssentialBlocks {
            page: pageState
            isDark: root.isDark
            absenceCard: absenceComponent
        }
    }
    Component {
        id: absenceComponent
        AbsenceCard {}
    }
    // The complete reading; the day table stands above the footer bar.
    Component {
        id: completBlock
        StatsLumenoComplete {
            page: pageState
            isDark: root.isDark
            footerBar: footerBarComponent
        }
    }
    Component {
        id: footerBarComponent
        FooterBar {}
    }

    component FooterBar: Item {
        objectName: "footerBar"
        height: barLeft.implicitHeight + 14
        Rectangle {
            width: parent.width
            height: 1
            color: root.palette.hairline
        }
        Text {
            id: barLeft
            objectName: "footerBarText"
            x: 13
            y: 7
            text: pageState.footerBarText
            font: Lumeno.spline(Font.Normal, 10)
            color: root.palette.inkFaint
            textFormat: Text.PlainText
        }
        Text {
            objectName: "footerBarMeasures"
            anchors.right: parent.right
            anchors.rightMargin: 13
            y: 7
            text: pageState.measuresText
            font: Lumeno.spline(Font.Normal, 10)
            color: root.palette.inkFaint
            textFormat: Text.PlainText
        }
    }

    component AbsenceCard: LumenoCard {
        objectName: "absenceCard"
        radius: 16
        hoverLift: false
        isDark: root.isDark

        Column {
            x: 16
            y: 13
            width: parent.width - 32
            spacing: 7

            Item {
                width: parent.width
                height: Math.max(absenceTitle.implicitHeight, absenceLabel.implicitHeight)
                Text {
                    id: absenceTitle
                    text: "PENDANT TON ABSENCE"
                    font: Lumeno.bricolage(Font.Black, 10.5, 1.3)
                    color: root.palette.inkFaint
                    textFormat: Text.PlainText
                }
                Text {
                    id: absenceLabel
                    objectName: "absenceLabel"
                    visible: pageState.hasAbsence
                    anchors.right: parent.right
                    text: pageState.absenceLabel
                    font: Lumeno.spline(Font.Normal, 10)
                    color: root.palette.inkFaint
                    textFormat: Text.PlainText
                }
            }
            Text {
                objectName: "absenceStory"
                visible: pageState.hasAbsence
                width: parent.width
                text: pageState.absenceStory
                textFormat: Text.StyledText
                wrapMode: Text.Wrap
                font: Lumeno.fraunces(Font.Normal, 14)
                color: root.palette.ink
            }
            Row {
                objectName: "absenceChips"
                visible: pageState.hasAbsence && pageState.absenceChips.length > 0
                spacing: 6
                Repeater {
                    model: pageState.absenceChips
                    Item {
                        required property string modelData
                        width: chipText.implicitWidth + 16
                        height: chipText.implicitHeight + 6
                        V5Shape {
                            anchors.fill: parent
                            radius: 6
                            continuous: true
                            fill: root.palette.sunken
                        }
                        Text {
                            id: chipText
                            anchors.centerIn: parent
                            text: parent.modelData
                            font: Lumeno.spline(Font.Normal, 10.5)
                            color: root.palette.inkSoft
                            textFormat: Text.PlainText
                        }
                    }
                }
            }
            Text {
                objectName: "absenceFailure"
                visible: !pageState.hasAbsence && pageState.absenceFailed
                width: parent.width
                text: "La nuit dernière est hors de portée pour l'instant — je réessaierai au prochain passage."
                wrapMode: Text.Wrap
                font: Lumeno.bricolage(Font.Normal, 11.5)
                color: root.palette.inkFaint
                textFormat: Text.PlainText
            }
            LumenoShimmerText {
                objectName: "absenceLoading"
                visible: !pageState.hasAbsence && !pageState.absenceFailed
                text: "Je relis la nuit dernière…"
                isDark: root.isDark
            }
        }
    }
}
