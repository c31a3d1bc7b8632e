// The confirmation of "Tout nettoyer", over the page: what it cleans, "Annuler" and "Tout nettoyer".
import QtQuick
import Orvanel

Item {
    id: root
    readonly property orvanelContentPalette contentPalette: OrvanelPalette.of(root.V5Env.v5IsDark)
    required property StorageContent page

    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, 0.25)
        MouseArea { anchors.fill: parent }
    }
    V5Shape {
        anchors.centerIn: parent
        width: 340
        height: box.implicitHeight + 32
        radius: 12
        continuous: true
        fill: root.contentPalette.vCCard
        stroke: root.contentPalette.vCBorder
        strokeWidth: 1
        Column {
            id: box
            x: 16
            y: 16
            width: parent.width - 32
            spacing: 10
            Text {
                objectName: "cleanAllAlertTitle"
                width: parent.width
                wrapMode: Text.WordWrap
                text: root.page.watchlist.alertTitle
                textFormat: Text.PlainText
                font: StorageContentLooks.rowTitle
                color: root.contentPalette.vCText
            }
            Text {
                width: parent.width
                wrapMode: Text.WordWrap
                text: "Ces fichiers (caches, fichiers temporaires, logs) sont régénérés automatiquement quand tes apps en ont besoin."
                font: StorageContentLooks.rowExplanation
                color: root.contentPalette.vCText2
            }
            Row {
                anchors.right: parent.right
                spacing: 8
                Repeater {
                    model: [{ "name": "cancel", "label": "Annuler" }, { "name": "confirm", "label": "Tout nettoyer" }]
                    delegate: Item {
                        required property var modelData
                        objectName: "cleanAllAlert-" + modelData.name
                        implicitWidth: label.implicitWidth + 20
                        implicitHeight: label.implicitHeight + 10
                        Accessible.role: Accessible.Button
                        activeFocusOnTab: true
                        Accessible.name: modelData.label
                        Accessible.onPressAction: {
                            if (modelData.name === "confirm")
                                root.page.confirmCleanAll();
                            else
                                root.page.showSafeCleanAllAlert = false;
                        }
                        V5Shape {
                            anchors.fill: parent
                            capsule: true
                            fill: parent.modelData.name === "confirm" ? root.contentPalette.vCCrit : root.contentPalette.vCBorder2
                        }
                        Text {
                            id: label
                            anchors.centerIn: parent
                            text: parent.modelData.label
                            font: StorageContentLooks.buttonWord
                            color: parent.modelData.name === "confirm" ? root.contentPalette.vCCard : root.contentPalette.vCText
                        }
                        MouseArea {
                            anchors.fill: parent
                            cursorShape: Qt.PointingHandCursor
                            onClicked: parent.modelData.name === "confirm" ? root.page.confirmCleanAll()
                                                                           : root.page.showSafeCleanAllAlert = false
                        }
                    }
                }
            }
        }
    }
}
