// One manual scan: icon tile, label and detail, then what the category's state offers: "Analyser", the spinner,
// the result with "Voir liste", "Aucun élément" with the rescan icon, "Indisponible" or "Erreur".
import QtQuick
import QtQuick.Controls.Basic
import Orvanel

Item {
    id: root
    readonly property orvanelContentPalette contentPalette: OrvanelPalette.of(root.V5Env.v5IsDark)
    required property storageDeepScanRowLook row
    signal scanRequested()
    signal listRequested()

    objectName: "deepScanRow-" + root.row.kind
    implicitHeight: Math.max(26, texts.implicitHeight) + 20

    component TextButton: Item {
        id: button
        readonly property orvanelContentPalette contentPalette: OrvanelPalette.of(button.V5Env.v5IsDark)
        property string label
        signal clicked()
        implicitWidth: buttonLabel.implicitWidth + 18
        implicitHeight: buttonLabel.implicitHeight + 8
        Accessible.role: Accessible.Button
        activeFocusOnTab: true
        Accessible.onPressAction: button.clicked()
        Accessible.name: label
        V5Shape {
            anchors.fill: parent
            capsule: true
            fill: Qt.rgba(button.contentPalette.vCAccent.r, button.contentPalette.vCAccent.g, button.contentPalette.vCAccent.b, 0.1)
        }
        Text {
            id: buttonLabel
            anchors.centerIn: parent
            text: button.label
            font: StorageContentLooks.scanButton
            color: button.contentPalette.vCAccent
        }
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: button.clicked()
        }
    }

    V5Shape {
        objectName: "tile"
        anchors.left: parent.left
        anchors.leftMargin: 14
        anchors.verticalCenter: parent.verticalCenter
        width: 26
        height: 26
        radius: 6
        continuous: true
        fill: Qt.rgba(root.contentPalette.vCAccent.r, root.contentPalette.vCAccent.g, root.contentPalette.vCAccent.b, 0.1)
        Text {
            anchors.centerIn: parent
            text: root.row.glyph
            font: StorageContentLooks.tileSymbol
            color: root.contentPalette.vCAccent
        }
    }
    Column {
        id: texts
        anchors.left: parent.left
        anchors.leftMargin: 14 + 26 + 10
        anchors.right: trailing.left
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        spacing: 1
        Text {
            width: parent.width
            text: root.row.label
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font: StorageContentLooks.rowLabel
            color: root.contentPalette.vCText
        }
        Text {
            width: parent.width
            text: root.row.detail
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font: StorageContentLooks.rowDetail
            color: root.contentPalette.vCMuted
        }
    }
    Row {
        id: trailing
        objectName: "trailing"
        anchors.right: parent.right
        anchors.rightMargin: 14
        anchors.verticalCenter: parent.verticalCenter
        spacing: 10

        TextButton {
            objectName: "analyseButton"
            anchors.verticalCenter: parent.verticalCenter
            visible: root.row.trailing === "analyse"
            label: "Analyser"
            onClicked: root.scanRequested()
        }
        Row {
            objectName: "scanning"
            anchors.verticalCenter: parent.verticalCenter
            visible: root.row.trailing === "scanning"
            spacing: 6
            Item {
                anchors.verticalCenter: parent.verticalCenter
                width: 12
                height: 12
                BusyIndicator {
                    anchors.centerIn: parent
                    width: 24
                    height: 24
                    scale: 0.5
                    padding: 0
                    running: root.row.trailing === "scanning" && root.visible
                }
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "Analyse…"
                font: StorageContentLooks.scanState
                color: root.contentPalette.vCMuted
            }
        }
        Text {
            objectName: "resultText"
            anchors.verticalCenter: parent.verticalCenter
            visible: root.row.trailing === "result"
            text: root.row.resultText
            textFormat: Text.PlainText
            font: StorageContentLooks.scanResult
            color: root.contentPalette.vCText
        }
        TextButton {
            objectName: "listButton"
            anchors.verticalCenter: parent.verticalCenter
            visible: root.row.trailing === "result"
            label: "Voir liste"
            onClicked: root.listRequested()
        }
        Text {
            objectName: "emptyText"
            anchors.verticalCenter: parent.verticalCenter
            visible: root.row.trailing === "empty"
            text: "Aucun élément"
            font: StorageContentLooks.scanState
            color: root.contentPalette.vCMuted
        }
        Item {
            objectName: "rescanButton"
            anchors.verticalCenter: parent.verticalCenter
            visible: root.row.trailing === "empty"
            implicitWidth: rescanGlyph.implicitWidth + 12
            implicitHeight: rescanGlyph.implicitHeight + 12
            Accessible.role: Accessible.Button
            activeFocusOnTab: true
            Accessible.onPressAction: root.scanRequested()
            Accessible.name: "Réanalyser"
            Text {
                id: rescanGlyph
                anchors.centerIn: parent
                text: StorageContentLooks.glyph("arrow.clockwise")
                font: StorageContentLooks.rescanSymbol
                color: root.contentPalette.vCMuted
            }
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: root.scanRequested()
            }
        }
        Text {
            objectName: "unavailableText"
            anchors.verticalCenter: parent.verticalCenter
            visible: root.row.trailing === "unavailable"
            text: "Indisponible"
            font: StorageContentLooks.scanState
            color: root.contentPalette.vCMuted
        }
        Text {
            objectName: "errorText"
            anchors.verticalCenter: parent.verticalCenter
            visible: root.row.trailing === "error"
            text: "Erreur"
            font: StorageContentLooks.scanState
            color: root.contentPalette.vCCrit
            HoverHandler {
                id: errorHover
                objectName: "errorHover"
            }
            // The engine's message, shown as plain text.
            ToolTip {
                objectName: "errorTip"
                visible: errorHover.hovered && root.row.errorMessage !== ""
                delay: 400
                text: root.row.errorMessage
                contentItem: Text {
                    text: root.row.errorMessage
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: StorageContentLooks.scanState
                    color: root.contentPalette.vCText
                }
            }
        }
    }
}
