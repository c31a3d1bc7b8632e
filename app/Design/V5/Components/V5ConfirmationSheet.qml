// The consent sheet of every destructive gesture: what will be done, to what, what follows, the items concerned
// (the sheet's children), then "Annuler" and the confirm button. Modal, centred on the page that declares it; it
// never closes itself: the owner shows it while its request is pending and clears the request in both answers.
// Return confirms, Escape cancels.
import QtQuick
import QtQuick.Templates as T
import Orvanel

T.Popup {
    id: root
    required property string title
    required property string subject
    required property string consequence
    property string confirmLabel
    property bool isDestructive: false
    default property alias details: detailsSlot.data
    signal confirmRequested()
    signal cancelRequested()
    readonly property v5ConfirmationSheetLook look: V5ControlLooks.confirmationSheet(root.isDestructive,
                                                                                     root.V5Env.v5IsDark)
    readonly property V5ConfirmationConsent consent: V5ConfirmationConsent {
        onConfirmed: root.confirmRequested()
        onCancelled: root.cancelRequested()
    }

    modal: true
    focus: true
    closePolicy: T.Popup.NoAutoClose
    x: root.parent ? (root.parent.width - root.width) / 2 : 0
    y: root.parent ? (root.parent.height - root.height) / 2 : 0
    padding: root.look.padding
    width: V5ControlLooks.confirmationSheetWidth(Math.max(titleText.implicitWidth, subjectText.implicitWidth,
                                                          consequenceText.implicitWidth, detailsSlot.implicitWidth,
                                                          buttonRow.implicitWidth))
    implicitHeight: stack.implicitHeight + root.topPadding + root.bottomPadding
    onAboutToShow: root.consent.open()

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
        focus: true
        Keys.onShortcutOverride: (event) => event.accepted = root.consent.claims(event.key)
        Keys.onPressed: (event) => event.accepted = root.consent.key(event.key, event.isAutoRepeat)

        Column {
            width: stack.width
            spacing: root.look.headingSpacing

            Text {
                id: titleText
                width: stack.width
                text: root.title
                font: root.look.titleFont
                color: root.look.titleColor
                wrapMode: Text.Wrap
            }
            TextEdit {
                id: subjectText
                width: stack.width
                text: root.subject
                font: root.look.subjectFont
                color: root.look.subjectColor
                selectionColor: root.V5Env.tokens.focusRing
                wrapMode: TextEdit.Wrap
                readOnly: true
                selectByMouse: true
                activeFocusOnPress: false
            }
        }
        Text {
            id: consequenceText
            width: stack.width
            text: root.consequence
            font: root.look.consequenceFont
            color: root.look.consequenceColor
            wrapMode: Text.Wrap
            lineHeightMode: Text.FixedHeight
            lineHeight: root.look.consequenceLineHeight
        }
        Column {
            id: detailsSlot
            width: stack.width
            visible: detailsSlot.children.length > 0
        }
        Row {
            id: buttonRow
            x: stack.width - buttonRow.width
            spacing: root.look.buttonSpacing

            V5Button {
                id: cancelButton
                role: "secondary"
                text: root.look.cancelLabel
                focusPolicy: Qt.TabFocus
                onClicked: root.consent.cancel()
            }
            V5Button {
                id: confirmButton
                role: root.look.confirmRole
                accent: root.look.confirmAccent
                text: root.confirmLabel
                focusPolicy: Qt.TabFocus
                onClicked: root.consent.confirm()
            }
        }
    }
}
