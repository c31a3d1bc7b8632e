// Buttons of every role on the canvas, for the button view tests.
import QtQuick
import Orvanel

Window {
    id: root
    property bool isDark: false
    property bool secondEnabled: true
    property int primaryClicks: 0
    property int disabledClicks: 0

    width: 320
    height: 360
    color: root.V5Env.tokens.canvas
    V5Env.v5IsDark: root.isDark

    Column {
        x: 20
        y: 20
        width: 160
        spacing: 12

        V5Button {
            objectName: "primary"
            text: "Nettoyer"
            onClicked: root.primaryClicks += 1
        }
        V5Button {
            objectName: "secondary"
            role: "secondary"
            text: "Annuler"
        }
        V5Button {
            objectName: "quiet"
            role: "quiet"
            text: "Plus tard"
        }
        V5Button {
            objectName: "destructive"
            role: "destructive"
            text: "Supprimer"
        }
        V5Button {
            objectName: "disabled"
            text: "Nettoyer"
            enabled: false
            onClicked: root.disabledClicks += 1
        }
        V5Button {
            objectName: "fullWidth"
            role: "secondary"
            text: "Ok"
            isFullWidth: true
        }
        V5Button {
            objectName: "hugging"
            role: "secondary"
            text: "Ok"
        }
    }
}
