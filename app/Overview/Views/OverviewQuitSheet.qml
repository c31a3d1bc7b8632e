// The quit sheet of the overview's heavy-process card: the group's name in the question, how the app is asked to
// quit, and "Annuler" or the confirming button, which hands the group to the process list.
import QtQuick
import QtQuick.Controls
import Orvanel

Popup {
    id: sheet
    required property OverviewLumenoPage page
    property bool isDark: false
    readonly property lumenoPalette palette: Lumeno.palette(sheet.isDark)
    objectName: "quitSheet"
    modal: true
    visible: sheet.page.hasQuitTarget
    width: 430
    padding: 22
    closePolicy: Popup.CloseOnEscape
    onClosed: sheet.page.clearQuitTarget()
    background: Rectangle {
        color: sheet.palette.card
        radius: 14
    }
    Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.3) }
    contentItem: Column {
        objectName: "quitSheetContent"
        spacing: 10
        Text {
            objectName: "quitTitle"
            width: parent.width
            text: sheet.page.quitTitle
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Lumeno.bricolage(Font.ExtraBold, 17)
            color: sheet.palette.ink
        }
        Text {
            width: parent.width
            text: "Orvanel ferme l'app proprement (comme Ctrl+Q) — les documents non enregistrés te seront demandés par l'app elle-même."
            wrapMode: Text.Wrap
            font: Lumeno.bricolage(Font.Normal, 13)
            color: sheet.palette.inkSoft
        }
        Row {
            anchors.right: parent.right
            spacing: 10
            LumenoButtonStyle {
                objectName: "cancelQuit"
                variant: "secondary"
                text: "Annuler"
                isDark: sheet.isDark
                onClicked: sheet.page.clearQuitTarget()
            }
            LumenoButtonStyle {
                objectName: "confirmQuit"
                variant: "danger"
                text: sheet.page.quitConfirmText
                isDark: sheet.isDark
                onClicked: sheet.page.confirmQuitTarget()
            }
        }
    }
}
