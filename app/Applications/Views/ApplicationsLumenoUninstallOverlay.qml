// The single uninstall over the page: while it runs, the family's loader card (it dims the page itself, and has
// no way out); otherwise a dimming layer that swallows every click, with the confirmation (460), success (380) or
// failure (400) card, fading in and out. Names, leftover texts and the reason are plain text; the confirmation's
// bold name is an escaped run.
import QtQuick
import QtQuick.Layouts
import Orvanel

Item {
    id: root
    required property ApplicationsLumenoContent page
    property bool isDark: false
    readonly property lumenoPalette palette: Lumeno.palette(root.isDark)
    readonly property applicationsLumenoUninstall look: root.page.uninstall
    readonly property list<real> curve: LumenoControls.curve
    readonly property string checkGlyph: root.page.glyph("checkmark")
    // The look of the last phase shown stays while the layer fades out.
    property applicationsLumenoUninstall shown
    onLookChanged: if (root.look.phase >= 0) root.shown = root.look
    Component.onCompleted: if (root.look.phase >= 0) root.shown = root.look

    LumenoScanLoader {
        objectName: "uninstallLoader"
        anchors.fill: parent
        visible: root.look.phase === 1
        popup: true
        title: root.shown.loaderTitle
        phase: root.shown.loaderPhase
        isDark: root.isDark
    }

    Item {
        id: layer
        objectName: "uninstallLayer"
        anchors.fill: parent
        readonly property bool present: root.look.phase === 0 || root.look.phase >= 2
        visible: opacity > 0
        opacity: layer.present ? 1 : 0
        Behavior on opacity {
            enabled: !V5Motion.reduce
            NumberAnimation { duration: 200; easing.type: Easing.BezierSpline; easing.bezierCurve: root.curve }
        }
        Rectangle {
            objectName: "dim"
            anchors.fill: parent
            color: Qt.rgba(root.palette.ink.r, root.palette.ink.g, root.palette.ink.b, 0.34)
        }
        // Clicks on the dimming do nothing and reach nothing beneath.
        MouseArea {
            anchors.fill: parent
            enabled: layer.visible
            hoverEnabled: true
            acceptedButtons: Qt.AllButtons
            onWheel: (wheel) => wheel.accepted = true
        }

        ApplicationsLumenoModalCard {
            isDark: root.isDark
            objectName: "confirmCard"
            visible: root.shown.phase === 0
            anchors.centerIn: parent
            cardWidth: 460
            ColumnLayout {
                width: 460
                spacing: 0
                RowLayout {
                    Layout.fillWidth: true
                    Layout.margins: 15
                    spacing: 11
                    Item {
                        implicitWidth: 36
                        implicitHeight: 36
                        AppIconPicture {
                            id: confirmPicture
                            anchors.fill: parent
                            file: root.shown.icon
                            fits: false
                            radius: 0.26 * 36
                            fill: root.palette.sunken
                            edge: root.palette.hairline
                        }
                        Text {
                            anchors.centerIn: parent
                            visible: !confirmPicture.hasImage
                            text: root.shown.letter
                            textFormat: Text.PlainText
                            font: Lumeno.bricolage(Font.Bold, 0.42 * 36)
                            color: root.palette.inkSoft
                        }
                    }
                    Text {
                        Layout.fillWidth: true
                        text: root.shown.confirmTitle
                        font: Lumeno.bricolage(Font.Black, 15)
                        color: root.palette.ink
                    }
                }
                Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: root.palette.hairline }
                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.margins: 15
                    spacing: 8
                    Text {
                        objectName: "confirmSentence"
                        Layout.fillWidth: true
                        text: root.shown.confirmSentence
                        textFormat: Text.StyledText
                        wrapMode: Text.Wrap
                        font: Lumeno.bricolage(Font.Normal, 12.5)
                        color: root.palette.inkSoft
                    }
                    Item {
                        Layout.fillWidth: true
                        implicitHeight: rowsColumn.implicitHeight + 22
                        V5Shape {
                            anchors.fill: parent
                            radius: 11
                            continuous: true
                            fill: Qt.rgba(root.palette.amberWash.r, root.palette.amberWash.g,
                                          root.palette.amberWash.b, 0.5)
                        }
                        ColumnLayout {
                            id: rowsColumn
                            x: 11
                            y: 11
                            width: parent.width - 22
                            spacing: 5
                            Repeater {
                                model: root.shown.rows
                                delegate: ApplicationsLumenoTotalRow {
                                    required property applicationsLumenoTotalRow modelData
                                    Layout.fillWidth: true
                                    label: modelData.label
                                    detail: modelData.detail
                                    size: modelData.size
                                    checkGlyph: root.checkGlyph
                                    isDark: root.isDark
                                }
                            }
                        }
                    }
                }
                Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: root.palette.hairline }
                RowLayout {
                    Layout.fillWidth: true
                    Layout.leftMargin: 15
                    Layout.rightMargin: 15
                    Layout.topMargin: 13
                    Layout.bottomMargin: 13
                    spacing: 9
                    Item { Layout.fillWidth: true }
                    ApplicationsLumenoModalButton {
                        isDark: root.isDark
                        objectName: "cancelButton"
                        caption: root.shown.cancel
                        onClicked: root.page.closeUninstall()
                    }
                    LumenoPress {
                        objectName: "confirmButton"
                        Accessible.name: root.shown.confirmButton
                        onClicked: root.page.performUninstall()
                        contentItem: Item {
                            implicitWidth: confirmLabel.implicitWidth + 32
                            implicitHeight: confirmLabel.implicitHeight + 16
                            V5Shape {
                                anchors.fill: parent
                                radius: 9
                                continuous: true
                                fill: root.palette.alert
                            }
                            Text {
                                id: confirmLabel
                                anchors.centerIn: parent
                                text: root.shown.confirmButton
                                font: Lumeno.bricolage(Font.Bold, 13)
                                color: "white"
                            }
                        }
                    }
                }
            }
        }

        ApplicationsLumenoModalCard {
            isDark: root.isDark
            objectName: "doneCard"
            visible: root.shown.phase === 2
            anchors.centerIn: parent
            cardWidth: 380
            ColumnLayout {
                width: 380
                spacing: 13
                Item { implicitHeight: 13 }
                ApplicationsLumenoSuccessCheck {
                    Layout.alignment: Qt.AlignHCenter
                    visible: root.shown.phase === 2 && layer.visible
                    ok: true
                    isDark: root.isDark
                    checkGlyph: root.checkGlyph
                    warningGlyph: root.page.glyph("exclamationmark.triangle.fill")
                }
                Text {
                    objectName: "doneTitle"
                    Layout.fillWidth: true
                    Layout.leftMargin: 26
                    Layout.rightMargin: 26
                    horizontalAlignment: Text.AlignHCenter
                    text: root.shown.doneTitle
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: Lumeno.bricolage(Font.Black, 15)
                    color: root.palette.ink
                }
                ApplicationsLumenoModalButton {
                    isDark: root.isDark
                    objectName: "closeDone"
                    Layout.alignment: Qt.AlignHCenter
                    caption: root.shown.close
                    sidePadding: 22
                    onClicked: root.page.closeUninstall()
                }
                Item { implicitHeight: 13 }
            }
        }

        ApplicationsLumenoModalCard {
            isDark: root.isDark
            objectName: "failedCard"
            visible: root.shown.phase === 3
            anchors.centerIn: parent
            cardWidth: 400
            ColumnLayout {
                width: 400
                spacing: 13
                Item { implicitHeight: 13 }
                Rectangle {
                    Layout.alignment: Qt.AlignHCenter
                    implicitWidth: 52
                    implicitHeight: 52
                    radius: 26
                    color: root.palette.alertWash
                    Text {
                        anchors.centerIn: parent
                        text: root.page.glyph("exclamationmark.triangle.fill")
                        font.family: "Material Icons"
                        font.pixelSize: 26
                        color: root.palette.alert
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.leftMargin: 26
                    Layout.rightMargin: 26
                    spacing: 5
                    Text {
                        objectName: "failedTitle"
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        text: root.shown.failedTitle
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: Lumeno.bricolage(Font.Black, 15)
                        color: root.palette.ink
                    }
                    Text {
                        objectName: "failedReason"
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        text: root.shown.failedReason
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: Lumeno.bricolage(Font.Normal, 12)
                        color: root.palette.inkSoft
                    }
                }
                ApplicationsLumenoModalButton {
                    isDark: root.isDark
                    objectName: "closeFailed"
                    Layout.alignment: Qt.AlignHCenter
                    caption: root.shown.close
                    sidePadding: 22
                    onClicked: root.page.closeUninstall()
                }
                Item { implicitHeight: 13 }
            }
        }
    }
}
