// The second-generation Applications page: a page object of its own for as long as this view is shown (every
// interface field starts afresh at each showing), the perspective of the shell's detail level (each a stand-in
// until its cards exist; the complete one places the inspector beside it), the context line, the uninstall sheet
// with its details well, and the undo banner on the bottom edge.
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

    Item {
        id: perspective
        anchors.fill: parent
        anchors.margins: V5ApplicationsLooks.inset

        Text {
            objectName: root.shell.expertMode ? "completePerspective" : "essentialPerspective"
            anchors.centerIn: parent
            anchors.horizontalCenterOffset: root.shell.expertMode ? -(inspectorSlot.width + V5ApplicationsLooks.gap) / 2 : 0
            text: root.shell.expertMode ? "Applications — vue complète" : "Applications — l’essentiel"
            font: V5ShellLooks.headline
            color: root.V5Env.tokens.ink2
        }
        V5ApplicationsInspector {
            id: inspectorSlot
            objectName: "inspectorColumn"
            visible: root.shell.expertMode
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            width: visible ? Math.min(380, parent.width * 0.42) : 0
            page: root.page
        }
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
