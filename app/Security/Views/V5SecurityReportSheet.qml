// The report sheet: shown while the page says so, closed only through the page.
import QtQuick
import QtQuick.Templates as T
import Orvanel

T.Popup {
    id: root
    required property V5SecurityContent page

    modal: true
    focus: true
    closePolicy: T.Popup.NoAutoClose
    x: root.parent ? (root.parent.width - root.width) / 2 : 0
    y: root.parent ? (root.parent.height - root.height) / 2 : 0
    width: V5SecurityLooks.sizes.reportWidth
    padding: V5SecurityLooks.sizes.sheetPadding
    implicitHeight: root.contentItem.implicitHeight + root.topPadding + root.bottomPadding
    onOpened: root.contentItem.forceActiveFocus()

    T.Overlay.modal: Rectangle {
        color: "black"
        opacity: V5SecurityLooks.sizes.scrimOpacity
    }

    background: Rectangle {
        color: root.V5Env.tokens.surface
        border.color: root.V5Env.tokens.stroke
        border.width: V5Looks.hairline(Screen.devicePixelRatio)
    }

    contentItem: Column {
        spacing: V5SecurityLooks.sizes.sheetSpacing
        focus: true
        Keys.onEscapePressed: root.page.closeReport()
    }
}
