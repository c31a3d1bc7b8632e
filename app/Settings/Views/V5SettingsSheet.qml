// The settings page's sheet frame: modal, 520 wide, 24 inside, its content 16 apart; shown while `showing`, and
// any dismissal reports `dismissed` so the page can clear its flag.
import QtQuick
import QtQuick.Templates as T
import Orvanel

T.Popup {
    id: root
    property bool showing: false
    default property alias content: stack.data
    signal dismissed()

    modal: true
    focus: true
    closePolicy: T.Popup.CloseOnEscape
    visible: root.showing
    x: root.parent ? (root.parent.width - root.width) / 2 : 0
    y: root.parent ? Math.max(0, (root.parent.height - root.height) / 2) : 0
    width: 520
    padding: 24
    implicitHeight: stack.implicitHeight + root.topPadding + root.bottomPadding
    onClosed: root.dismissed()

    T.Overlay.modal: V5SheetBackdrop {
        isDark: root.V5Env.v5IsDark
    }
    background: Rectangle {
        color: V5ControlLooks.confirmationSheet(false, root.V5Env.v5IsDark).fill
        border.color: root.V5Env.tokens.stroke
        border.width: V5SettingsLooks.unselectedOutline
    }

    contentItem: Column {
        id: stack
        spacing: 16
    }
}
