// The outcome of a check for updates in the window's own sheet, centred on the window over its shade: a heading,
// one sentence, the release notes of a newer version when it has some, then "Fermer" and, for a newer version,
// "Voir la nouvelle version". Every text comes from the driver; Escape and "Fermer" close it.
import QtQuick
import QtQuick.Templates as T
import Orvanel

T.Popup {
    id: root
    // The UpdateSheetDriver: isShown, title, heading, message, notes, openPageButton, closeButton, openPage(),
    // dismiss().
    required property QtObject driver
    readonly property v5ConfirmationSheetLook look: V5ControlLooks.confirmationSheet(false, root.V5Env.v5IsDark)

    parent: T.Overlay.overlay
    anchors.centerIn: parent
    visible: root.driver.isShown
    modal: true
    focus: true
    closePolicy: T.Popup.CloseOnEscape
    margins: 12
    padding: root.look.padding
    width: V5ControlLooks.confirmationSheetWidth(Math.max(headingText.implicitWidth, messageText.implicitWidth))
    implicitHeight: stack.implicitHeight + root.topPadding + root.bottomPadding
    onClosed: root.driver.dismiss()

    T.Overlay.modal: V5SheetBackdrop {
        isDark: root.V5Env.v5IsDark
    }
    background: Rectangle {
        color: root.look.fill
        border.color: root.V5Env.tokens.stroke
        border.width: V5Looks.hairline(Screen.devicePixelRatio)
    }

    contentItem: Column {
        id: stack
        spacing: root.look.spacing
        Accessible.role: Accessible.Dialog
        Accessible.name: root.driver.title

        Text {
            id: headingText
            objectName: "updateHeading"
            width: stack.width
            text: root.driver.heading
            font: root.look.titleFont
            color: root.look.titleColor
            wrapMode: Text.Wrap
        }
        Text {
            id: messageText
            objectName: "updateMessage"
            width: stack.width
            text: root.driver.message
            font: root.look.consequenceFont
            color: root.look.consequenceColor
            wrapMode: Text.Wrap
        }
        Flickable {
            id: notesView
            visible: root.driver.notes.length > 0
            width: stack.width
            height: Math.min(notesText.implicitHeight, 180)
            contentHeight: notesText.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds

            Text {
                id: notesText
                width: notesView.width
                text: root.driver.notes
                textFormat: Text.PlainText
                font: root.look.consequenceFont
                color: root.look.consequenceColor
                wrapMode: Text.Wrap
            }
        }
        Row {
            x: stack.width - width
            spacing: root.look.buttonSpacing

            V5Button {
                objectName: "updateClose"
                role: "secondary"
                text: root.driver.closeButton
                focusPolicy: Qt.TabFocus
                onClicked: root.driver.dismiss()
            }
            V5Button {
                objectName: "updateOpenPage"
                visible: root.driver.openPageButton.length > 0
                role: "primary"
                text: root.driver.openPageButton
                focusPolicy: Qt.TabFocus
                onClicked: root.driver.openPage()
            }
        }
    }
}
