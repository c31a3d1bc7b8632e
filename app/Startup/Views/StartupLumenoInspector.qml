// The selected startup item: its drawn badge, name (two lines at most) and publisher with the close button, what
// it is for (never cut), its five facts, the question to the assistant and the one action of its state with the
// caption under it. The side panel and the narrow card both show it.
import QtQuick
import QtQuick.Layouts
import Orvanel

Flickable {
    id: root
    required property StartupLumenoPage page
    property bool isDark: false
    readonly property lumenoPalette palette: Lumeno.palette(root.isDark)
    readonly property startupLumenoInspector look: root.page.inspector

    clip: true
    contentWidth: width
    contentHeight: column.implicitHeight + 30
    boundsBehavior: Flickable.StopAtBounds

    Rectangle {
        width: root.width
        height: Math.max(root.height, root.contentHeight)
        color: root.palette.card
    }

    ColumnLayout {
        id: column
        x: 15
        y: 15
        width: root.width - 30
        spacing: 12

        // Head.
        RowLayout {
            Layout.fillWidth: true
            spacing: 11
            Item {
                objectName: "inspectorBadge"
                implicitWidth: 40
                implicitHeight: 40
                V5Shape {
                    objectName: "inspectorBadgeFill"
                    anchors.fill: parent
                    radius: 10
                    continuous: true
                    fill: root.look.badgeColor
                }
                Text {
                    objectName: "inspectorKind"
                    anchors.centerIn: parent
                    text: root.look.kindGlyph
                    font.family: "Material Icons"
                    font.pixelSize: 20
                    color: "white"
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 1
                Text {
                    objectName: "inspectorName"
                    Layout.fillWidth: true
                    text: root.look.name
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    font: Lumeno.bricolage(Font.ExtraBold, 15)
                    color: root.palette.ink
                }
                Text {
                    Layout.fillWidth: true
                    text: root.look.editor
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: Lumeno.spline(Font.Normal, 10)
                    color: root.palette.inkFaint
                }
            }
            LumenoPress {
                objectName: "closeButton"
                Layout.alignment: Qt.AlignTop
                onClicked: root.page.closeInspector()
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
                        text: root.look.closeGlyph
                        font.family: "Material Icons"
                        font.pixelSize: 12
                        color: root.palette.inkSoft
                    }
                }
            }
        }

        // What it is for.
        Item {
            Layout.fillWidth: true
            implicitHeight: whatColumn.implicitHeight + 22
            V5Shape {
                anchors.fill: parent
                radius: 10
                continuous: true
                fill: root.palette.sunken
            }
            Column {
                id: whatColumn
                x: 11
                y: 11
                width: parent.width - 22
                spacing: 4
                Text {
                    text: root.look.heading
                    textFormat: Text.PlainText
                    font: Lumeno.bricolage(Font.ExtraBold, 9.5, 1)
                    color: root.palette.inkFaint
                }
                Text {
                    objectName: "inspectorWhat"
                    width: parent.width
                    text: root.look.what
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: Lumeno.fraunces(Font.Normal, 13)
                    color: root.palette.ink
                }
            }
        }

        // Facts.
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Repeater {
                model: root.look.facts
                delegate: StartupLumenoDot {
                    required property startupLumenoFact modelData
                    objectName: "fact:" + modelData.label
                    Layout.fillWidth: true
                    label: modelData.label
                    value: modelData.value
                    warn: modelData.warn
                    isDark: root.isDark
                }
            }
        }

        // The question to the assistant.
        LumenoPress {
            objectName: "askRow"
            Layout.fillWidth: true
            Accessible.name: root.look.askTitle
            onClicked: root.page.askAboutSelected()
            contentItem: Item {
                implicitHeight: askLine.implicitHeight + 18
                V5Shape {
                    anchors.fill: parent
                    radius: 10
                    continuous: true
                    fill: Qt.rgba(root.palette.amberWash.r, root.palette.amberWash.g, root.palette.amberWash.b, 0.45)
                    stroke: Qt.rgba(root.palette.amber.r, root.palette.amber.g, root.palette.amber.b, 0.28)
                    strokeWidth: 1
                }
                RowLayout {
                    id: askLine
                    x: 11
                    y: 9
                    width: parent.width - 22
                    spacing: 9
                    LumenoOwl {
                        size: 22
                        hull: root.palette.ink
                        blinks: false
                        isDark: root.isDark
                    }
                    Column {
                        Layout.fillWidth: true
                        spacing: 1
                        Text {
                            text: root.look.askTitle
                            textFormat: Text.PlainText
                            font: Lumeno.bricolage(Font.DemiBold, 12)
                            color: root.palette.ink
                        }
                        Text {
                            objectName: "askHint"
                            text: root.look.askHint
                            textFormat: Text.PlainText
                            font: Lumeno.fraunces(Font.Normal, 11)
                            color: root.palette.inkSoft
                        }
                    }
                    Text {
                        Layout.leftMargin: 4
                        text: root.look.askGlyph
                        font.family: "Material Icons"
                        font.pixelSize: 12
                        color: root.palette.amberDeep
                    }
                }
            }
        }

        // The one action and its caption.
        LumenoPress {
            id: action
            objectName: "inspectorAction"
            visible: root.look.actionState !== 0 || root.page.canOpenExtensionSettings
            Layout.fillWidth: true
            enabled: root.look.actionState === 1 ? false : root.look.actionEnabled
            Accessible.name: root.look.actionTitle
            onClicked: root.look.actionState === 0 ? root.page.openExtensionSettings() : root.page.actOnSelected()
            contentItem: Item {
                implicitHeight: actionLine.implicitHeight + 18
                V5Shape {
                    anchors.fill: parent
                    radius: 9
                    continuous: true
                    fill: root.look.actionFill
                    stroke: root.look.actionStroke
                    strokeWidth: 1
                }
                Row {
                    id: actionLine
                    anchors.centerIn: parent
                    spacing: 7
                    Text {
                        objectName: "actionGlyph"
                        anchors.verticalCenter: parent.verticalCenter
                        text: root.look.actionGlyph
                        font.family: "Material Icons"
                        font.pixelSize: 14
                        color: root.look.actionInk
                    }
                    Text {
                        objectName: "actionTitle"
                        anchors.verticalCenter: parent.verticalCenter
                        text: root.look.actionTitle
                        textFormat: Text.PlainText
                        font: Lumeno.bricolage(Font.DemiBold, 12.5)
                        color: root.look.actionInk
                    }
                }
            }
        }
        Text {
            objectName: "actionCaption"
            Layout.fillWidth: true
            text: root.look.caption
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font: Lumeno.bricolage(Font.Normal, 9.5)
            color: root.palette.inkFaint
        }
    }
}
