// The rhythm card: its header (title; the note while no previous period exists, else that period's legend; the
// best and harshest days' legends) above the strip. `dayChosen` is a day picked on the strip in expert mode.
import QtQuick
import Orvanel

LumenoCard {
    id: root
    required property StatsLumenoContent page
    readonly property lumenoPalette palette: Lumeno.palette(root.isDark)
    signal dayChosen(real day)

    objectName: "rhythmCard"
    radius: 16
    hoverLift: false
    implicitHeight: body.implicitHeight + 26

    Column {
        id: body
        x: 18
        y: 13
        width: root.width - 36
        spacing: 4

        Item {
            width: body.width
            height: Math.max(title.implicitHeight, legends.implicitHeight)
            Row {
                spacing: 10
                Text {
                    id: title
                    text: "LE RYTHME — SCORE PAR JOUR"
                    font: Lumeno.bricolage(Font.Black, 10.5, 1.3)
                    color: root.palette.inkFaint
                    textFormat: Text.PlainText
                }
                Text {
                    objectName: "rhythmNote"
                    visible: !root.page.hasPreviousPeriod
                    anchors.baseline: title.baseline
                    text: "la comparaison apparaîtra quand une période complète existera"
                    font: Lumeno.bricolage(Font.Normal, 10)
                    color: root.palette.inkFaint
                    textFormat: Text.PlainText
                }
            }
            Row {
                id: legends
                anchors.right: parent.right
                spacing: 10
                Legend {
                    objectName: "previousLegend"
                    visible: root.page.hasPreviousPeriod
                    label: "période précédente"
                    swatch: Qt.rgba(root.palette.ink.r, root.palette.ink.g, root.palette.ink.b, 0.12)
                }
                Legend {
                    label: "meilleur"
                    swatch: root.palette.good
                }
                Legend {
                    label: "plus rude"
                    swatch: root.palette.alert
                }
            }
        }
        StatsRhythmStrip {
            objectName: "rhythmStrip"
            width: body.width
            height: 138
            page: root.page
            isDark: root.isDark
            selectable: root.page.expertMode
            onDayChosen: (day) => root.dayChosen(day)
        }
    }

    component Legend: Row {
        property string label
        property color swatch
        spacing: 5
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 8
            height: 8
            radius: 2.5
            color: parent.swatch
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: parent.label
            font: Lumeno.bricolage(Font.Normal, 10.5)
            color: root.palette.inkSoft
            textFormat: Text.PlainText
        }
    }
}
