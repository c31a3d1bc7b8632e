// The report of a close batch: what closed with its memory, what had gone, what was left and why, and the offer
// to force applications that did not answer. Return and Escape press nothing.
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Orvanel

Item {
    id: root
    property bool isDark: false
    // ProcessLumenoSheetLooks.reportForView of the page's report.
    property var report: ({ closed: [], failed: [], alreadyGone: [] })
    property var forceableNames: []
    signal force()
    signal dismiss()

    property bool appeared: false
    readonly property lumenoPalette palette: Lumeno.palette(root.isDark)
    readonly property var look: ProcessLumenoSheetLooks.report(root.report, root.forceableNames)
    implicitWidth: 560
    implicitHeight: card.implicitHeight
    Component.onCompleted: root.appeared = true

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
        objectName: "reportCard"
        width: 560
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
                Layout.leftMargin: 20
                Layout.rightMargin: 20
                Layout.topMargin: 14
                Layout.bottomMargin: 14
                spacing: 11
                LumenoOwl { size: 34; hull: root.palette.ink; blinks: false; isDark: root.isDark }
                Text { text: "Le rapport"; font: Lumeno.bricolage(Font.Black, 16); color: root.palette.ink }
                Item { Layout.fillWidth: true }
                Text { objectName: "status"; text: root.look.status; font: Lumeno.spline(Font.Normal, 10); color: root.palette.inkSoft }
            }
            Rectangle { Layout.fillWidth: true; Layout.preferredHeight: 1; color: root.palette.hairline }
            Flickable {
                id: list
                objectName: "reportList"
                Layout.fillWidth: true
                Layout.preferredHeight: Math.min(300, lines.implicitHeight + 24)
                contentHeight: lines.implicitHeight + 24
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                ColumnLayout {
                    id: lines
                    x: 20
                    y: 12
                    width: list.width - 40
                    spacing: 3
                    Repeater {
                        model: root.look.lines
                        delegate: RowLayout {
                            id: line
                            required property var modelData
                            required property int index
                            objectName: "line:" + index
                            Layout.fillWidth: true
                            Layout.topMargin: 4
                            Layout.bottomMargin: 4
                            spacing: 10
                            readonly property color tint: modelData.kind === "closed" ? root.palette.good : modelData.kind === "gone" ? root.palette.inkFaint : root.palette.alert
                            Rectangle {
                                Layout.preferredWidth: 17
                                Layout.preferredHeight: 17
                                radius: 8.5
                                color: line.modelData.kind === "closed" ? root.palette.goodWash : line.modelData.kind === "gone" ? root.palette.sunken : root.palette.alertWash
                                Text {
                                    anchors.centerIn: parent
                                    text: ProcessLumenoSheetLooks.glyph(line.modelData.symbol)
                                    font.family: ProcessLumenoSheetLooks.symbolFamily
                                    font.pixelSize: 11
                                    color: line.tint
                                }
                            }
                            Text {
                                Layout.fillWidth: true
                                Layout.minimumWidth: 40
                                text: line.modelData.name
                                textFormat: Text.PlainText
                                maximumLineCount: 1
                                elide: Text.ElideRight
                                font: Lumeno.bricolage(Font.DemiBold, 12.5)
                                color: root.palette.ink
                            }
                            Text {
                                text: line.modelData.why
                                textFormat: Text.PlainText
                                maximumLineCount: 1
                                font: Lumeno.bricolage(Font.Normal, 10.5)
                                color: root.palette.inkFaint
                            }
                        }
                    }
                }
            }
            Text {
                objectName: "forceNotice"
                visible: root.look.offersForce
                Layout.fillWidth: true
                Layout.leftMargin: 20
                Layout.rightMargin: 20
                Layout.bottomMargin: 4
                text: root.look.notice
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                font: Lumeno.bricolage(Font.Normal, 11)
                color: root.palette.inkSoft
            }
            Rectangle { Layout.fillWidth: true; Layout.preferredHeight: 1; color: root.palette.hairline }
            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 20
                Layout.rightMargin: 20
                Layout.topMargin: 13
                Layout.bottomMargin: 13
                spacing: 10
                Item { Layout.fillWidth: true }
                LumenoChipStyle {
                    objectName: "dismiss"
                    isDark: root.isDark
                    text: root.look.dismissLabel
                    onClicked: root.dismiss()
                }
                AbstractButton {
                    id: forceButton
                    objectName: "force"
                    visible: root.look.offersForce
                    focusPolicy: Qt.TabFocus
                    leftPadding: 13
                    rightPadding: 13
                    topPadding: 6
                    bottomPadding: 6
                    text: "Forcer l'arrêt"
                    contentItem: Text { text: forceButton.text; font: Lumeno.bricolage(Font.Bold, 12); color: "white" }
                    background: Rectangle { radius: height / 2; color: root.palette.alert }
                    onClicked: root.force()
                }
            }
        }
    }
}
