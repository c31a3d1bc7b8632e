// The statistics page's essential reading: the regimes card, the programs that worked the processor hardest (each
// row opens the process page), the notable moments, and the frame's absence card. Compact: the four stacked in this
// order; wider: two rows of two, the cards of a row sharing one height.
import QtQuick
import QtQuick.Controls
import Orvanel

Item {
    id: root
    required property StatsLumenoContent page
    required property Component absenceCard
    property bool isDark: false
    readonly property lumenoPalette palette: Lumeno.palette(root.isDark)

    implicitHeight: layout.item ? layout.item.implicitHeight : 0

    Loader {
        id: layout
        width: root.width
        sourceComponent: root.page.stacksEssentialBlocks ? stacked : rows
    }
    Component {
        id: stacked
        Column {
            objectName: "essentielStacked"
            spacing: 11
            RegimesCard { width: root.width }
            TopAppsCard { width: root.width }
            NotablesCard { width: root.width }
            Loader {
                width: root.width
                height: item ? Math.max(150, item.implicitHeight) : 0
                sourceComponent: root.absenceCard
            }
        }
    }
    Component {
        id: rows
        Column {
            objectName: "essentielRows"
            spacing: 11
            Item {
                objectName: "essentielRow1"
                width: root.width
                height: Math.max(regimes.naturalHeight, top.naturalHeight)
                RegimesCard {
                    id: regimes
                    width: root.page.regimesWidth(root.width)
                    height: parent.height
                }
                TopAppsCard {
                    id: top
                    x: regimes.width + 11
                    width: Math.max(0, root.width - regimes.width - 11)
                    height: parent.height
                }
            }
            Item {
                objectName: "essentielRow2"
                readonly property real half: (root.width - 11) / 2
                width: root.width
                height: Math.max(notables.naturalHeight, absence.item ? Math.max(150, absence.item.implicitHeight) : 0)
                NotablesCard {
                    id: notables
                    width: parent.half
                    height: parent.height
                }
                Loader {
                    id: absence
                    x: parent.half + 11
                    width: parent.half
                    height: parent.height
                    sourceComponent: root.absenceCard
                }
            }
        }
    }

    component CardTitle: Text {
        font: Lumeno.bricolage(Font.Black, 10.5, 1.3)
        color: root.palette.inkFaint
        textFormat: Text.PlainText
    }

    component RegimesCard: LumenoCard {
        id: regimesCard
        readonly property var card: root.page.regimesCard
        readonly property real naturalHeight: regimesBody.implicitHeight + 26
        objectName: "regimesCard"
        radius: 16
        hoverLift: false
        isDark: root.isDark
        implicitHeight: naturalHeight
        Column {
            id: regimesBody
            x: 16
            y: 13
            width: regimesCard.width - 32
            spacing: 9
            CardTitle { text: "OÙ EST PASSÉ LE TEMPS" }
            Text {
                objectName: "regimesBuilding"
                visible: regimesCard.card.building
                topPadding: 8
                bottomPadding: 8
                width: parent.width
                wrapMode: Text.Wrap
                text: "L'historique se construit — premiers régimes demain."
                font: Lumeno.bricolage(Font.Normal, 11.5)
                color: root.palette.inkFaint
                textFormat: Text.PlainText
            }
            Item {
                objectName: "regimesBar"
                visible: !regimesCard.card.building
                width: parent.width
                height: 22
                // Each segment is the rounded bar cut at its right end: the shapes stack from the last regime up.
                V5Shape {
                    anchors.fill: parent
                    radius: 8
                    continuous: true
                    fill: root.palette.alert
                }
                Item {
                    objectName: "workEnd"
                    width: parent.width * (regimesCard.card.calm + regimesCard.card.work)
                    height: parent.height
                    clip: true
                    V5Shape {
                        width: regimesCard.width - 32
                        height: parent.height
                        radius: 8
                        continuous: true
                        fill: root.palette.amber
                    }
                }
                Item {
                    objectName: "calmEnd"
                    width: parent.width * regimesCard.card.calm
                    height: parent.height
                    clip: true
                    V5Shape {
                        width: regimesCard.width - 32
                        height: parent.height
                        radius: 8
                        continuous: true
                        fill: root.palette.good
                    }
                }
            }
            Column {
                visible: !regimesCard.card.building
                width: parent.width
                spacing: 3
                Repeater {
                    model: regimesCard.card.lines
                    Item {
                        required property var modelData
                        objectName: "regimeLine"
                        width: parent.width
                        height: Math.max(lineLabel.implicitHeight, lineFigures.implicitHeight)
                        Rectangle {
                            id: swatch
                            anchors.verticalCenter: parent.verticalCenter
                            width: 8
                            height: 8
                            radius: 2.5
                            color: root.palette[parent.modelData.color]
                        }
                        Text {
                            id: lineLabel
                            x: swatch.width + 6
                            anchors.verticalCenter: parent.verticalCenter
                            text: parent.modelData.label
                            font: Lumeno.bricolage(Font.Normal, 12)
                            color: root.palette.inkSoft
                            textFormat: Text.PlainText
                        }
                        DotLineX {
                            x: lineLabel.x + lineLabel.implicitWidth + 6
                            width: Math.max(0, lineFigures.x - 6 - x)
                            height: 1
                            y: parent.height / 2 - 3
                            color: root.palette.hairline
                        }
                        Text {
                            id: lineFigures
                            objectName: "regimeFigures"
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            text: parent.modelData.figures
                            font: Lumeno.spline(Font.DemiBold, 11.5)
                            color: root.palette.ink
                            textFormat: Text.PlainText
                        }
                    }
                }
            }
            Text {
                visible: !regimesCard.card.building
                width: parent.width
                wrapMode: Text.Wrap
                text: "classé par la charge moyenne de chaque journée"
                font: Lumeno.bricolage(Font.Normal, 10)
                color: root.palette.inkFaint
                textFormat: Text.PlainText
            }
        }
    }

    component TopAppsCard: LumenoCard {
        id: topCard
        readonly property real naturalHeight: topBody.implicitHeight + 26
        objectName: "topAppsCard"
        radius: 16
        hoverLift: false
        isDark: root.isDark
        implicitHeight: naturalHeight
        Column {
            id: topBody
            x: 14
            y: 13
            width: topCard.width - 28
            spacing: 4
            Item {
                width: parent.width
                height: topTitle.implicitHeight
                CardTitle {
                    id: topTitle
                    text: "LES PLUS GOURMANDES — PÉRIODE"
                }
                Text {
                    anchors.right: parent.right
                    anchors.baseline: topTitle.baseline
                    text: "part du travail processeur"
                    font: Lumeno.bricolage(Font.Normal, 10)
                    color: root.palette.inkFaint
                    textFormat: Text.PlainText
                }
            }
            Text {
                objectName: "topAppsEmpty"
                visible: root.page.topRows.length === 0
                width: parent.width
                topPadding: 14
                bottomPadding: 14
                wrapMode: Text.Wrap
                text: "Le classement se construit — Orvanel note chaque jour les apps les plus gourmandes."
                font: Lumeno.bricolage(Font.Normal, 11.5)
                color: root.palette.inkFaint
                textFormat: Text.PlainText
            }
            Repeater {
                model: root.page.topRows
                TopAppRow { width: topBody.width }
            }
        }
    }

    component TopAppRow: Item {
        id: row
        required property var modelData
        required property int index
        objectName: "topAppRow" + index
        height: Math.max(24, loadText.implicitHeight) + 8
        Accessible.role: Accessible.Button
        activeFocusOnTab: true
        Accessible.name: row.modelData.name

        LumenoAppIcon {
            id: icon
            x: 8
            anchors.verticalCenter: parent.verticalCenter
            name: row.modelData.name
            size: 24
        }
        Text {
            id: appName
            objectName: "topAppName"
            x: icon.x + 24 + 10
            width: 150
            anchors.verticalCenter: parent.verticalCenter
            elide: Text.ElideRight
            text: row.modelData.name
            font: Lumeno.bricolage(Font.DemiBold, 13)
            color: root.palette.ink
            textFormat: Text.PlainText
        }
        Item {
            id: track
            objectName: "topAppTrack"
            x: appName.x + 150 + 10
            width: Math.max(0, loadText.x - 10 - x)
            height: 9
            anchors.verticalCenter: parent.verticalCenter
            V5Shape {
                anchors.fill: parent
                capsule: true
                fill: root.palette.sunken
            }
            V5Shape {
                objectName: "topAppBar"
                width: root.page.topBarWidth(row.modelData.fraction, track.width)
                height: parent.height
                capsule: true
                fill: root.palette.amber
            }
        }
        Row {
            id: loadText
            objectName: "topAppLoad"
            x: memoryText.x - 10 - implicitWidth
            anchors.verticalCenter: parent.verticalCenter
            Text {
                id: loadFigure
                text: row.modelData.load
                font: Lumeno.spline(Font.DemiBold, 12.5)
                color: root.palette.ink
                textFormat: Text.PlainText
            }
            Text {
                anchors.baseline: loadFigure.baseline
                text: " %"
                font: Lumeno.spline(Font.Normal, 10)
                color: root.palette.inkFaint
                textFormat: Text.PlainText
            }
        }
        Text {
            id: memoryText
            objectName: "topAppMemory"
            x: row.width - 8 - 62
            width: 62
            anchors.verticalCenter: parent.verticalCenter
            horizontalAlignment: Text.AlignRight
            text: row.modelData.memory
            font: Lumeno.spline(Font.DemiBold, 12)
            color: root.palette.ink
            textFormat: Text.PlainText
        }
        HoverHandler { id: rowHover }
        TapHandler { onTapped: root.page.openProcesses() }
        ToolTip.visible: rowHover.hovered
        ToolTip.text: "Voir dans Processus"
        ToolTip.delay: 500
    }

    component NotablesCard: LumenoCard {
        id: notablesCard
        readonly property real naturalHeight: notablesBody.implicitHeight + 26 + footnote.implicitHeight + 6
        objectName: "notablesCard"
        radius: 16
        hoverLift: false
        isDark: root.isDark
        implicitHeight: naturalHeight
        Column {
            id: notablesBody
            x: 16
            y: 13
            width: notablesCard.width - 32
            spacing: 6
            CardTitle { text: "MOMENTS NOTABLES" }
            Text {
                objectName: "notablesEmpty"
                visible: root.page.notableRows.length === 0
                width: parent.width
                topPadding: 10
                bottomPadding: 10
                wrapMode: Text.Wrap
                text: "Rien à signaler — les moments marquants apparaîtront ici, datés."
                font: Lumeno.bricolage(Font.Normal, 11.5)
                color: root.palette.inkFaint
                textFormat: Text.PlainText
            }
            Repeater {
                model: root.page.notableRows
                Item {
                    id: notable
                    required property var modelData
                    objectName: "notableRow"
                    width: notablesBody.width
                    height: Math.max(18, notableText.implicitHeight) + 4
                    Rectangle {
                        id: badge
                        objectName: "notableBadge"
                        anchors.verticalCenter: parent.verticalCenter
                        width: 18
                        height: 18
                        radius: 9
                        color: notable.modelData.good ? root.palette.goodWash : root.palette.alertWash
                        Text {
                            objectName: "notableGlyph"
                            anchors.centerIn: parent
                            text: notable.modelData.glyph
                            font.family: "Material Icons"
                            font.pixelSize: 11
                            font.weight: Font.Black
                            color: notable.modelData.good ? root.palette.good : root.palette.alert
                        }
                    }
                    Text {
                        id: notableText
                        objectName: "notableText"
                        x: badge.width + 9
                        width: parent.width - x
                        anchors.verticalCenter: parent.verticalCenter
                        elide: Text.ElideRight
                        text: notable.modelData.text
                        font: Lumeno.bricolage(Font.Normal, 12.5)
                        color: root.palette.ink
                        textFormat: Text.PlainText
                    }
                }
            }
        }
        Text {
            id: footnote
            objectName: "notablesFootnote"
            x: 16
            width: notablesCard.width - 32
            y: notablesCard.height - 13 - implicitHeight
            wrapMode: Text.Wrap
            text: "les dates viennent des agrégats — l'heure exacte vit dans la fiche du jour"
            font: Lumeno.bricolage(Font.Normal, 10)
            color: root.palette.inkFaint
            textFormat: Text.PlainText
        }
    }
}
