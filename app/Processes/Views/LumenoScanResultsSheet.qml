// The safe-to-close scan's results: candidates by category with a tick each, the ticked memory and the close.
// It hands the ticked ids to its owner and never closes itself; its close button puts the decision off, as
// "Plus tard" does, and Return presses nothing (Escape is the owner's).
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Orvanel

Item {
    id: root
    property bool isDark: false
    // ProcessLumenoSheetLooks.resultForView of the page's result.
    property var result: ({ candidates: [], networkMeasured: false })
    signal close(var ids)
    signal dismiss()

    property var checked: []
    property bool appeared: false
    readonly property lumenoPalette palette: Lumeno.palette(root.isDark)
    readonly property var look: ProcessLumenoSheetLooks.results(root.result, root.checked)
    implicitWidth: 600
    implicitHeight: card.implicitHeight

    Component.onCompleted: {
        root.checked = ProcessLumenoSheetLooks.startingTicks(root.result)
        root.appeared = true
    }

    V5DropShadow {
        anchors.fill: card
        anchors.margins: -extent
        radius: 18
        blur: 30
        offsetY: 12
        color: Qt.rgba(0, 0, 0, 0.18)
        opacity: card.opacity
    }
    Rectangle {
        id: card
        objectName: "resultsCard"
        width: 600
        implicitHeight: column.implicitHeight
        height: implicitHeight
        radius: 18
        color: root.palette.card
        border.width: 1
        border.color: root.palette.hairline
        opacity: root.appeared ? 1 : 0
        scale: root.appeared ? 1 : 0.97
        Behavior on opacity { enabled: !V5Motion.reduce; NumberAnimation { duration: 200; easing.type: Easing.BezierSpline; easing.bezierCurve: [0.23, 1, 0.32, 1, 1, 1] } }
        Behavior on scale { enabled: !V5Motion.reduce; NumberAnimation { duration: 200; easing.type: Easing.BezierSpline; easing.bezierCurve: [0.23, 1, 0.32, 1, 1, 1] } }

        ColumnLayout {
            id: column
            width: parent.width
            spacing: 0

            RowLayout {
                Layout.fillWidth: true
                Layout.margins: 0
                Layout.leftMargin: 20
                Layout.rightMargin: 20
                Layout.topMargin: 14
                Layout.bottomMargin: 14
                spacing: 11
                LumenoOwl { size: 34; hull: root.palette.ink; blinks: false; isDark: root.isDark }
                Text { text: root.look.title; font: Lumeno.bricolage(Font.Black, 16); color: root.palette.ink }
                Item { Layout.fillWidth: true }
                Text {
                    objectName: "candidateCount"
                    text: root.look.count
                    font: Lumeno.spline(Font.Normal, 10.5)
                    color: root.palette.inkSoft
                }
                // Puts the decision off, like "Plus tard": the only way out of the empty state besides Escape.
                LumenoPress {
                    objectName: "dismissResults"
                    Accessible.name: root.look.dismissLabel
                    onClicked: root.dismiss()
                    contentItem: Item {
                        implicitWidth: 24
                        implicitHeight: 24
                        Rectangle {
                            anchors.fill: parent
                            radius: 12
                            color: root.palette.sunken
                        }
                        Text {
                            anchors.centerIn: parent
                            text: ProcessLumenoSheetLooks.glyph("xmark")
                            font.family: ProcessLumenoSheetLooks.symbolFamily
                            font.pixelSize: 10
                            font.bold: true
                            color: root.palette.inkSoft
                        }
                    }
                }
            }
            Rectangle { Layout.fillWidth: true; Layout.preferredHeight: 1; color: root.palette.hairline }

            Item {
                objectName: "emptyState"
                visible: root.look.isEmpty
                Layout.fillWidth: true
                Layout.preferredHeight: emptyColumn.implicitHeight + 72
                Column {
                    id: emptyColumn
                    anchors.centerIn: parent
                    width: parent.width - 48
                    spacing: 9
                    LumenoOwl { anchors.horizontalCenter: parent.horizontalCenter; size: 44; hull: root.palette.ink; blinks: false; isDark: root.isDark }
                    Text { width: parent.width; horizontalAlignment: Text.AlignHCenter; wrapMode: Text.WordWrap; text: root.look.emptyTitle; font: Lumeno.bricolage(Font.Black, 14.5); color: root.palette.ink }
                    Text { width: parent.width; horizontalAlignment: Text.AlignHCenter; wrapMode: Text.WordWrap; text: root.look.emptySentence; font: Lumeno.bricolage(Font.Normal, 11.5); color: root.palette.inkSoft }
                }
            }

            Flickable {
                id: list
                objectName: "resultsList"
                visible: !root.look.isEmpty
                Layout.fillWidth: true
                Layout.preferredHeight: Math.min(340, rows.implicitHeight + 20)
                contentHeight: rows.implicitHeight + 20
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                ColumnLayout {
                    id: rows
                    x: 20
                    y: 10
                    width: list.width - 40
                    spacing: 4
                    Rectangle {
                        objectName: "cautionBanner"
                        visible: root.look.showsBanner
                        Layout.fillWidth: true
                        Layout.bottomMargin: 6
                        implicitHeight: bannerRow.implicitHeight + 16
                        radius: 9
                        color: root.palette.amberWash
                        RowLayout {
                            id: bannerRow
                            anchors.fill: parent
                            anchors.leftMargin: 12
                            anchors.rightMargin: 12
                            spacing: 8
                            Text { text: ProcessLumenoSheetLooks.glyph("info.circle"); font.family: ProcessLumenoSheetLooks.symbolFamily; font.pixelSize: 13; color: root.palette.amberDeep }
                            Text { Layout.fillWidth: true; text: root.look.banner; wrapMode: Text.WordWrap; font: Lumeno.bricolage(Font.DemiBold, 11); color: root.palette.amberDeep }
                        }
                    }
                    Repeater {
                        model: root.look.sections
                        delegate: ColumnLayout {
                            id: section
                            required property var modelData
                            Layout.fillWidth: true
                            spacing: 4
                            RowLayout {
                                Layout.topMargin: 8
                                spacing: 7
                                Text { text: section.modelData.title; font: Lumeno.bricolage(Font.Black, 9.5, 1.1); color: root.palette.inkSoft }
                                Text { text: section.modelData.count; font: Lumeno.spline(Font.DemiBold, 9.5); color: root.palette.inkFaint }
                            }
                            Repeater {
                                model: section.modelData.rows
                                delegate: AbstractButton {
                                    id: row
                                    required property var modelData
                                    objectName: "row:" + modelData.id
                                    Layout.fillWidth: true
                                    focusPolicy: Qt.TabFocus
                                    padding: 4
                                    topPadding: 5
                                    bottomPadding: 5
                                    background: Item {}
                                    onClicked: root.checked = ProcessLumenoSheetLooks.toggled(root.checked, row.modelData.id)
                                    contentItem: RowLayout {
                                        spacing: 10
                                        Text {
                                            text: ProcessLumenoSheetLooks.glyph(row.modelData.ticked ? "checkmark.square.fill" : "square")
                                            font.family: ProcessLumenoSheetLooks.symbolFamily
                                            font.pixelSize: 16
                                            color: row.modelData.ticked ? root.palette.amber : root.palette.inkFaint
                                        }
                                        Text {
                                            Layout.fillWidth: true
                                            Layout.minimumWidth: 40
                                            text: row.modelData.name
                                            textFormat: Text.PlainText
                                            maximumLineCount: 1
                                            elide: Text.ElideRight
                                            font: Lumeno.bricolage(Font.DemiBold, 12.5)
                                            color: root.palette.ink
                                        }
                                        Text {
                                            Layout.maximumWidth: 220
                                            text: row.modelData.reason
                                            textFormat: Text.PlainText
                                            maximumLineCount: 1
                                            elide: Text.ElideRight
                                            font: Lumeno.bricolage(Font.Normal, 10.5)
                                            color: root.palette.inkFaint
                                        }
                                        Text {
                                            Layout.preferredWidth: 64
                                            horizontalAlignment: Text.AlignRight
                                            text: row.modelData.size
                                            font: Lumeno.spline(Font.DemiBold, 11)
                                            color: root.palette.ink
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
            }

            Rectangle { visible: !root.look.isEmpty; Layout.fillWidth: true; Layout.preferredHeight: 1; color: root.palette.hairline }
            RowLayout {
                visible: !root.look.isEmpty
                Layout.fillWidth: true
                Layout.leftMargin: 20
                Layout.rightMargin: 20
                Layout.topMargin: 13
                Layout.bottomMargin: 13
                spacing: 10
                Text {
                    objectName: "summary"
                    Layout.fillWidth: true
                    text: root.look.summary
                    elide: Text.ElideRight
                    font: Lumeno.bricolage(Font.Normal, 11.5)
                    color: root.palette.inkSoft
                }
                LumenoChipStyle {
                    objectName: "later"
                    isDark: root.isDark
                    text: "Plus tard"
                    onClicked: root.dismiss()
                }
                LumenoChipStyle {
                    objectName: "closeChecked"
                    isDark: root.isDark
                    prominent: true
                    text: root.look.closeLabel
                    enabled: root.look.closeEnabled
                    opacity: root.look.closeOpacity
                    onClicked: root.close(root.checked)
                }
            }
        }
    }
}
