// The open batch over the whole page: a dimming layer that swallows every click and wheel in every phase, with the
// confirmation (480), progress (360) or result (400) card; the layer and the cards fade with the page motion of the
// change that brought them. Names are plain text; the intro's bold word is fixed markup.
import QtQuick
import QtQuick.Layouts
import Orvanel

Item {
    id: root
    required property ApplicationsLumenoContent page
    property bool isDark: false
    readonly property lumenoPalette palette: Lumeno.palette(root.isDark)
    readonly property applicationsLumenoBulk look: root.page.bulk
    readonly property list<real> curve: LumenoControls.curve
    readonly property int motion: V5Motion.reduce ? 0 : root.look.motion
    // The look of the last phase shown stays while the layer fades out.
    property applicationsLumenoBulk shown
    onLookChanged: if (root.look.phase >= 0) root.shown = root.look
    Component.onCompleted: if (root.look.phase >= 0) root.shown = root.look

    Item {
        id: layer
        objectName: "bulkLayer"
        anchors.fill: parent
        visible: opacity > 0
        opacity: root.look.phase >= 0 ? 1 : 0
        Behavior on opacity {
            enabled: root.motion > 0
            NumberAnimation { duration: root.motion; easing.type: Easing.BezierSpline; easing.bezierCurve: root.curve }
        }
        Rectangle {
            objectName: "bulkDim"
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
            id: confirm
            objectName: "bulkConfirm"
            isDark: root.isDark
            anchors.centerIn: parent
            cardWidth: 480
            visible: opacity > 0
            opacity: root.shown.phase === 0 ? 1 : 0
            Behavior on opacity {
                enabled: root.motion > 0
                NumberAnimation { duration: root.motion; easing.type: Easing.BezierSpline; easing.bezierCurve: root.curve }
            }
            ColumnLayout {
                width: 480
                spacing: 0
                RowLayout {
                    objectName: "bulkConfirmHeader"
                    Layout.fillWidth: true
                    Layout.margins: 15
                    spacing: 11
                    Item {
                        implicitWidth: 36
                        implicitHeight: 36
                        V5Shape {
                            anchors.fill: parent
                            radius: 9
                            continuous: true
                            fill: root.palette.alert
                        }
                        Text {
                            objectName: "bulkBadge"
                            anchors.centerIn: parent
                            text: root.shown.badge
                            textFormat: Text.PlainText
                            font: Lumeno.spline(Font.Bold, 16)
                            color: "white"
                        }
                    }
                    Text {
                        objectName: "bulkConfirmTitle"
                        Layout.fillWidth: true
                        text: root.shown.confirmTitle
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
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
                        objectName: "bulkIntro"
                        Layout.fillWidth: true
                        text: root.shown.intro
                        textFormat: Text.StyledText
                        wrapMode: Text.Wrap
                        font: Lumeno.bricolage(Font.Normal, 12.5)
                        color: root.palette.inkSoft
                    }
                    Item {
                        objectName: "bulkListBox"
                        Layout.fillWidth: true
                        implicitHeight: Math.min(220, listColumn.implicitHeight + 22)
                        V5Shape {
                            anchors.fill: parent
                            radius: 11
                            continuous: true
                            fill: Qt.rgba(root.palette.amberWash.r, root.palette.amberWash.g,
                                          root.palette.amberWash.b, 0.5)
                        }
                        Flickable {
                            id: list
                            objectName: "bulkList"
                            anchors.fill: parent
                            clip: true
                            contentWidth: width
                            contentHeight: listColumn.implicitHeight + 22
                            boundsBehavior: Flickable.StopAtBounds
                            ColumnLayout {
                                id: listColumn
                                x: 11
                                y: 11
                                width: list.width - 22
                                spacing: 5
                                Repeater {
                                    model: root.shown.rows
                                    delegate: RowLayout {
                                        id: rowItem
                                        required property applicationsLumenoBulkRow modelData
                                        objectName: "bulkRow:" + rowItem.modelData.id
                                        Layout.fillWidth: true
                                        spacing: 8
                                        Item {
                                            implicitWidth: 22
                                            implicitHeight: 22
                                            AppIconPicture {
                                                id: picture
                                                anchors.fill: parent
                                                file: rowItem.modelData.icon
                                                fits: false
                                                radius: 0.26 * 22
                                                fill: root.palette.sunken
                                                edge: root.palette.hairline
                                            }
                                            Text {
                                                anchors.centerIn: parent
                                                visible: !picture.hasImage
                                                text: rowItem.modelData.letter
                                                textFormat: Text.PlainText
                                                font: Lumeno.bricolage(Font.Bold, 0.42 * 22)
                                                color: root.palette.inkSoft
                                            }
                                        }
                                        // Its own width at most; cut short when the row has no more room.
                                        Text {
                                            objectName: "bulkRowName"
                                            Layout.fillWidth: true
                                            Layout.minimumWidth: 0
                                            // Laid out in whole points: rounded up, a short name is never cut.
                                            Layout.maximumWidth: Math.ceil(implicitWidth)
                                            text: rowItem.modelData.name
                                            textFormat: Text.PlainText
                                            elide: Text.ElideRight
                                            maximumLineCount: 1
                                            font: Lumeno.bricolage(Font.Normal, 12.5)
                                            color: root.palette.ink
                                        }
                                        Text {
                                            text: root.shown.rowTag
                                            textFormat: Text.PlainText
                                            font: Lumeno.bricolage(Font.Normal, 9.5)
                                            color: root.palette.inkFaint
                                        }
                                        Item { Layout.fillWidth: true; Layout.minimumWidth: 6 }
                                        Text {
                                            text: rowItem.modelData.size
                                            textFormat: Text.PlainText
                                            font: Lumeno.spline(Font.DemiBold, 10.5)
                                            color: root.palette.inkSoft
                                        }
                                    }
                                }
                            }
                        }
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        Item { Layout.fillWidth: true; Layout.minimumWidth: 6 }
                        Text {
                            objectName: "bulkTotalLine"
                            text: root.shown.total
                            textFormat: Text.PlainText
                            font: Lumeno.spline(Font.Bold, 12)
                            color: root.palette.amberDeep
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
                        objectName: "bulkCancel"
                        isDark: root.isDark
                        caption: root.shown.cancel
                        onClicked: root.page.closeBulk()
                    }
                    LumenoPress {
                        objectName: "bulkConfirmButton"
                        Accessible.name: root.shown.confirmButton
                        onClicked: root.page.performBulk()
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
                                textFormat: Text.PlainText
                                font: Lumeno.bricolage(Font.Bold, 13)
                                color: "white"
                            }
                        }
                    }
                }
            }
        }

        ApplicationsLumenoModalCard {
            objectName: "bulkRunning"
            isDark: root.isDark
            anchors.centerIn: parent
            cardWidth: 360
            visible: opacity > 0
            opacity: root.shown.phase === 1 ? 1 : 0
            Behavior on opacity {
                enabled: root.motion > 0
                NumberAnimation { duration: root.motion; easing.type: Easing.BezierSpline; easing.bezierCurve: root.curve }
            }
            ColumnLayout {
                width: 360
                spacing: 14
                Item { implicitHeight: 14 }
                LumenoOwl {
                    objectName: "bulkOwl"
                    Layout.alignment: Qt.AlignHCenter
                    size: 46
                    hull: root.palette.ink
                    // Rests whenever the progress card is not the one shown.
                    blinks: root.look.phase === 1
                    isDark: root.isDark
                }
                ColumnLayout {
                    Layout.alignment: Qt.AlignHCenter
                    spacing: 6
                    Text {
                        Layout.alignment: Qt.AlignHCenter
                        text: root.shown.runningTitle
                        textFormat: Text.PlainText
                        font: Lumeno.bricolage(Font.Black, 15)
                        color: root.palette.ink
                    }
                    Text {
                        objectName: "bulkProgressCount"
                        Layout.alignment: Qt.AlignHCenter
                        text: root.shown.runningCount
                        textFormat: Text.PlainText
                        font: Lumeno.spline(Font.DemiBold, 13)
                        color: root.palette.amberDeep
                    }
                }
                Item {
                    objectName: "bulkProgressBar"
                    Layout.alignment: Qt.AlignHCenter
                    implicitWidth: 240
                    implicitHeight: 7
                    Rectangle {
                        anchors.fill: parent
                        radius: height / 2
                        color: root.palette.sunken
                    }
                    Rectangle {
                        objectName: "bulkProgressFill"
                        height: parent.height
                        width: root.shown.progressWidth
                        radius: height / 2
                        color: root.palette.amber
                        Behavior on width {
                            enabled: !V5Motion.reduce
                            NumberAnimation {
                                duration: 200; easing.type: Easing.BezierSpline; easing.bezierCurve: root.curve
                            }
                        }
                    }
                }
                Text {
                    Layout.alignment: Qt.AlignHCenter
                    text: root.shown.runningHint
                    textFormat: Text.PlainText
                    font: Lumeno.bricolage(Font.Normal, 11)
                    color: root.palette.inkFaint
                }
                Item { implicitHeight: 14 }
            }
        }

        ApplicationsLumenoModalCard {
            objectName: "bulkDone"
            isDark: root.isDark
            anchors.centerIn: parent
            cardWidth: 400
            visible: opacity > 0
            opacity: root.shown.phase === 2 ? 1 : 0
            Behavior on opacity {
                enabled: root.motion > 0
                NumberAnimation { duration: root.motion; easing.type: Easing.BezierSpline; easing.bezierCurve: root.curve }
            }
            ColumnLayout {
                width: 400
                spacing: 13
                Item { implicitHeight: 13 }
                ApplicationsLumenoSuccessCheck {
                    objectName: "bulkMark"
                    Layout.alignment: Qt.AlignHCenter
                    visible: root.shown.phase === 2 && layer.visible
                    ok: root.shown.complete
                    isDark: root.isDark
                    checkGlyph: root.page.glyph("checkmark")
                    warningGlyph: root.page.glyph("exclamationmark.triangle.fill")
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.leftMargin: 26
                    Layout.rightMargin: 26
                    spacing: 3
                    Text {
                        objectName: "bulkDoneTitle"
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        text: root.shown.doneTitle
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: Lumeno.bricolage(Font.Black, 15)
                        color: root.palette.ink
                    }
                    Text {
                        objectName: "bulkRefusal"
                        visible: !root.shown.complete
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        text: root.shown.refusal
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: Lumeno.bricolage(Font.Normal, 12)
                        color: root.palette.inkSoft
                    }
                }
                ApplicationsLumenoModalButton {
                    objectName: "bulkClose"
                    isDark: root.isDark
                    Layout.alignment: Qt.AlignHCenter
                    caption: root.shown.close
                    sidePadding: 22
                    onClicked: root.page.closeBulk()
                }
                Item { implicitHeight: 13 }
            }
        }
    }
}
