// The card inviting the user to scan, in its full form (owl and titles above a wide button and the last-scan
// line) or its compact one (one row, the button at its natural size).
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Orvanel

Rectangle {
    id: root
    property bool isDark: false
    property bool compact: false
    property bool scanning: false
    property bool closing: false
    property real pageWidth: 1200
    property string lastScanLabel: ""
    signal scan()

    readonly property lumenoPalette palette: Lumeno.palette(root.isDark)
    readonly property bool enabledButton: ProcessLumenoScanLooks.buttonEnabled(root.scanning, root.closing)
    implicitWidth: 312
    implicitHeight: (root.compact ? compactRow.implicitHeight + 22 : fullColumn.implicitHeight + 26)
    radius: 16
    color: Qt.rgba(root.palette.amberWash.r, root.palette.amberWash.g, root.palette.amberWash.b, 0.7)
    border.width: 1.5
    border.color: Qt.rgba(root.palette.amber.r, root.palette.amber.g, root.palette.amber.b, 0.45)

    component ScanButton: AbstractButton {
        id: button
        property real fontSize: 14
        property real corner: 11
        objectName: "scanButton"
        focusPolicy: Qt.TabFocus
        enabled: root.enabledButton
        opacity: ProcessLumenoScanLooks.buttonOpacity(root.scanning, root.closing)
        contentItem: Text {
            text: button.text
            horizontalAlignment: Text.AlignHCenter
            font: Lumeno.bricolage(Font.Bold, button.fontSize)
            color: root.palette.onAmber
        }
        background: Rectangle {
            radius: button.corner
            color: root.palette.amber
        }
        onClicked: root.scan()
    }

    ColumnLayout {
        id: fullColumn
        visible: !root.compact
        anchors.fill: parent
        anchors.leftMargin: 15
        anchors.rightMargin: 15
        anchors.topMargin: 13
        anchors.bottomMargin: 13
        spacing: 9
        RowLayout {
            spacing: 12
            LumenoOwl {
                size: 46
                hull: root.palette.ink
                blinks: false
                isDark: root.isDark
            }
            ColumnLayout {
                spacing: 1
                Text {
                    text: ProcessLumenoScanLooks.cardTitle
                    font: Lumeno.bricolage(Font.Black, 16.5)
                    color: root.palette.ink
                }
                Text {
                    text: ProcessLumenoScanLooks.cardSubtitle
                    font: Lumeno.bricolage(Font.Normal, 11)
                    color: root.palette.inkSoft
                }
            }
            Item { Layout.fillWidth: true }
        }
        ScanButton {
            Layout.fillWidth: true
            topPadding: 10
            bottomPadding: 10
            text: ProcessLumenoScanLooks.fullButtonLabel(root.scanning)
        }
        Text {
            objectName: "lastScan"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: root.lastScanLabel
            textFormat: Text.PlainText
            font: Lumeno.spline(Font.Normal, 10)
            color: root.palette.inkSoft
        }
    }

    RowLayout {
        id: compactRow
        visible: root.compact
        anchors.fill: parent
        anchors.leftMargin: 15
        anchors.rightMargin: 15
        anchors.topMargin: 11
        anchors.bottomMargin: 11
        spacing: 12
        LumenoOwl {
            size: 34
            hull: root.palette.ink
            blinks: false
            isDark: root.isDark
        }
        ColumnLayout {
            spacing: 1
            Layout.fillWidth: true
            Layout.minimumWidth: 0
            Text {
                Layout.fillWidth: true
                text: ProcessLumenoScanLooks.cardTitle
                font: Lumeno.bricolage(Font.Black, 14.5)
                color: root.palette.ink
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            Text {
                objectName: "lastScanCompact"
                Layout.fillWidth: true
                text: root.lastScanLabel
                textFormat: Text.PlainText
                font: Lumeno.spline(Font.Normal, 9)
                color: root.palette.inkSoft
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }
        Item { Layout.minimumWidth: 8 }
        ScanButton {
            objectName: "compactScanButton"
            fontSize: 13
            corner: 10
            leftPadding: 18
            rightPadding: 18
            topPadding: 8
            bottomPadding: 8
            text: ProcessLumenoScanLooks.compactButtonLabel(root.scanning, root.pageWidth)
        }
    }
}
