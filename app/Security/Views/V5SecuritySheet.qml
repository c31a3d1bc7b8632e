// One of the page's sheets: centred over the page while the page says so, closed only through the page (Escape
// asks it to). What it holds is given by the page.
import QtQuick
import QtQuick.Templates as T
import Orvanel

T.Popup {
    id: root
    required property bool shown
    // The content, laid in a column.
    default property alias content: column.data
    signal dismissed()

    visible: root.shown
    modal: true
    focus: true
    closePolicy: T.Popup.NoAutoClose
    x: root.parent ? (root.parent.width - root.width) / 2 : 0
    y: root.parent ? (root.parent.height - root.height) / 2 : 0
    // Centred on the page, but kept inside the window at its least height.
    margins: V5SecurityLooks.sizes.sheetMargin
    padding: V5SecurityLooks.sizes.sheetPadding
    // What the content may take once the window's margins and the sheet's padding are left.
    readonly property real contentRoom: (T.Overlay.overlay ? T.Overlay.overlay.height : Infinity)
                                        - 2 * root.margins - root.topPadding - root.bottomPadding
    implicitHeight: column.implicitHeight + root.topPadding + root.bottomPadding
    onOpened: column.forceActiveFocus()

    // The shade is in the colour: the popup sets its overlay's opacity itself, which would black out the window.
    T.Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, V5SecurityLooks.sizes.scrimOpacity)
    }

    background: Rectangle {
        color: root.V5Env.tokens.surface
        border.color: root.V5Env.tokens.stroke
        border.width: V5Looks.hairline(Screen.devicePixelRatio)
    }

    contentItem: Column {
        id: column
        spacing: V5SecurityLooks.sizes.sheetSpacing
        focus: true
        Keys.onEscapePressed: root.dismissed()
    }
}
