// The second-generation Applications page: a page object of its own for as long as this view is shown (every
// interface field starts afresh at each showing), the perspective of the shell's detail level (the complete one
// places the inspector beside its registry), the context line, the uninstall sheet with its details well, and the
// undo banner on the bottom edge.
import QtQuick
import Orvanel

Item {
    id: root
    required property V5ApplicationsModels models
    required property V5ShellState shell
    // Made with this view and deleted with it; the models outlive both.
    readonly property V5ApplicationsContent page: root.models.makePage(root)

    V5PageContext.text: root.page.pageContext
    Component.onCompleted: root.page.appear()
    Component.onDestruction: root.shell.isPageSheetOpen = false

    // The perspective of the shell's detail level; the state both read lives in the page object, so swapping keeps it.
    V5ApplicationsPerspectiveValues {
        id: perspectiveValues
        page: root.page
    }
    Loader {
        anchors.fill: parent
        sourceComponent: root.shell.expertMode ? completePerspective : essentialPerspective
    }
    Component {
        id: essentialPerspective
        V5ApplicationsEssential { values: perspectiveValues; shell: root.shell }
    }
    Component {
        id: completePerspective
        V5ApplicationsComplete { values: perspectiveValues }
    }

    // While the sheet shows, Escape cancels it rather than closing the assistant; the shell gets its key back when
    // the sheet or the page goes.
    Binding {
        target: root.shell
        property: "isPageSheetOpen"
        value: root.page.isSheetOpen
    }

    V5ApplicationsUninstallSheet {
        objectName: "uninstallSheet"
        visible: root.page.isSheetOpen
        texts: root.page.sheet
        onConfirmRequested: root.page.confirmSheet()
        onCancelRequested: root.page.cancelSheet()
        onClosed: root.page.cancelSheet()
    }

    V5ApplicationsUndoToast {
        objectName: "undoBanner"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: V5ApplicationsLooks.inset
        anchors.rightMargin: V5ApplicationsLooks.inset
        shown: root.page.isUndoShown
        headline: root.page.undoHeadline
        detail: root.page.undoDetail
        offersUndo: root.page.offersUndo
        undoLabel: root.page.undoLabel
        onUndoRequested: root.page.undo()
        onCloseRequested: root.page.closeUndo()
    }
}
