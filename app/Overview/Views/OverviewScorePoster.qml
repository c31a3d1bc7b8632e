// The overview's score poster: the full one (date, time, the large ring, the verdict, the trend and the first two
// culprits, or "RIEN NE PÈSE SUR LE SCORE") or, with `compact`, a wide short card with a smaller ring beside the
// verdict. The owl watermark lies over its bottom-trailing corner.
import QtQuick
import Orvanel

LumenoCard {
    id: poster
    required property OverviewLumenoPage page
    property bool compact: false
    readonly property var cards: poster.page.verdictCards
    readonly property bool wide: poster.page.tier === 0
    objectName: poster.compact ? "scorePosterCompact" : "scorePoster"
    radius: 18
    clipsContent: true
    implicitHeight: poster.compact ? compactRow.implicitHeight + 28 : 480

    component TrendMark: Item {
        implicitWidth: trendKind === 1 ? mark.implicitWidth : trendKind === 2 ? awaiting.implicitWidth : 0
        implicitHeight: Math.max(mark.implicitHeight, awaiting.implicitHeight)
        readonly property int trendKind: poster.cards.trendKind ?? 0
        LumenoTrend {
            id: mark
            objectName: "trend"
            visible: parent.trendKind === 1
            delta: poster.cards.trendDelta ?? ""
            up: poster.cards.trendUp ?? false
            goodWhenUp: true
            isDark: poster.isDark
        }
        Text {
            id: awaiting
            visible: parent.trendKind === 2
            text: "comparaison dès demain"
            font: Lumeno.bricolage(Font.Normal, 11)
            color: poster.palette.inkFaint
        }
    }
    component CulpritChip: Rectangle {
        required property var chip
        property real size: 13
        implicitWidth: chipText.implicitWidth + 16
        implicitHeight: chipText.implicitHeight + 8
        radius: 8
        color: chip.alert ? poster.palette.alertWash : poster.palette.amberWash
        Text {
            id: chipText
            anchors.centerIn: parent
            text: parent.chip.text
            textFormat: Text.PlainText
            font: Lumeno.bricolage(Font.Bold, parent.size)
            color: parent.chip.alert ? poster.palette.alert : poster.palette.amberDeep
        }
    }

    // Full poster.
    Column {
        visible: !poster.compact
        x: 20
        y: 20
        width: poster.width - 40
        height: poster.height - 40
        spacing: 0
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: poster.page.headerDate
            font: Lumeno.bricolage(Font.DemiBold, 13)
            color: poster.palette.inkSoft
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: poster.page.headerTime
            font: Lumeno.spline(Font.Bold, 20)
            color: poster.palette.ink
        }
        Rectangle { anchors.horizontalCenter: parent.horizontalCenter; width: 44; height: 1; color: poster.palette.hairline }
        Item {
            width: 1
            height: Math.max(20, (parent.height - fullBody.implicitHeight - 60) / 2)
        }
        Column {
            id: fullBody
            anchors.horizontalCenter: parent.horizontalCenter
            width: parent.width
            spacing: 0
            LumenoScoreRing {
                objectName: "ring"
                anchors.horizontalCenter: parent.horizontalCenter
                value: poster.cards.ringValue ?? 0
                bandOnly: true
                size: poster.wide ? 216 : 180
                stroke: poster.wide ? 16 : 14
                color: (poster.cards.ringAlert ?? false) ? poster.palette.alert : poster.palette.amber
                label: "santé"
                isDark: poster.isDark
            }
            Text {
                objectName: "title"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: poster.cards.title ?? ""
                textFormat: Text.PlainText
                font: Lumeno.bricolage(Font.ExtraBold, poster.wide ? 27 : 23)
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: Math.floor((poster.wide ? 27 : 23) * 0.85)
                elide: Text.ElideRight
                maximumLineCount: 1
                color: poster.palette.ink
            }
            Text {
                objectName: "subLine"
                visible: text.length > 0
                anchors.horizontalCenter: parent.horizontalCenter
                text: poster.cards.subLine ?? ""
                textFormat: Text.PlainText
                font: Lumeno.fraunces(Font.Normal, poster.wide ? 18 : 16)
                color: poster.palette.inkSoft
            }
            Item { width: 1; height: 7 }
            TrendMark { anchors.horizontalCenter: parent.horizontalCenter }
            Item { width: 1; height: 10 }
            Row {
                objectName: "chips"
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 7
                Repeater {
                    model: poster.cards.culpritChips ?? []
                    CulpritChip { required property var modelData; chip: modelData }
                }
            }
            Rectangle {
                objectName: "nothingWeighs"
                visible: (poster.cards.hasScore ?? false) && (poster.cards.culpritChips ?? []).length === 0
                anchors.horizontalCenter: parent.horizontalCenter
                width: calm.implicitWidth + 18
                height: calm.implicitHeight + 10
                radius: 8
                color: poster.palette.goodWash
                Text {
                    id: calm
                    anchors.centerIn: parent
                    text: "RIEN NE PÈSE SUR LE SCORE"
                    font: Lumeno.bricolage(Font.Bold, 10.5, 1)
                    color: poster.palette.good
                }
            }
        }
    }

    // Compact poster.
    Row {
        id: compactRow
        visible: poster.compact
        x: 18
        anchors.verticalCenter: parent.verticalCenter
        width: poster.width - 36
        spacing: 18
        LumenoScoreRing {
            anchors.verticalCenter: parent.verticalCenter
            value: poster.cards.ringValue ?? 0
            bandOnly: true
            size: 124
            stroke: 11
            color: (poster.cards.ringAlert ?? false) ? poster.palette.alert : poster.palette.amber
            label: "santé"
            isDark: poster.isDark
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: compactRow.width - 124 - 18
            spacing: 4
            Text {
                text: poster.page.headerDate + " · " + poster.page.headerTime
                font: Lumeno.spline(Font.DemiBold, 11)
                color: poster.palette.inkSoft
            }
            Text {
                objectName: "compactTitle"
                width: parent.width
                text: poster.cards.title ?? ""
                textFormat: Text.PlainText
                font: Lumeno.bricolage(Font.ExtraBold, 22)
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: Math.floor(22 * 0.8)
                elide: Text.ElideRight
                maximumLineCount: 1
                color: poster.palette.ink
            }
            Text {
                visible: text.length > 0
                text: poster.cards.subLine ?? ""
                textFormat: Text.PlainText
                font: Lumeno.fraunces(Font.Normal, 15)
                color: poster.palette.inkSoft
            }
            Row {
                topPadding: 3
                spacing: 7
                TrendMark { anchors.verticalCenter: parent.verticalCenter }
                Repeater {
                    model: poster.cards.culpritChips ?? []
                    CulpritChip { required property var modelData; chip: modelData; size: 11.5 }
                }
            }
        }
    }
    LumenoWatermark { isDark: poster.isDark }
}
