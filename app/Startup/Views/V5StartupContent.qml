// The startup page's content: the essential or the complete perspective by the expert mode, the page's interface
// state that both read and write, the start task each time the page comes on screen (load when needed, then the
// pending focus request), the context line for the status bar, and the page's three sheets: consent for one item,
// consent for a whole advice group, and the guide to the system settings. The sheets never close themselves: each
// answer clears the state that shows it.
import QtQuick
import QtQuick.Templates as T
import Orvanel

Item {
    id: root
    required property StartupViewModel model
    required property V5ShellState shell
    readonly property V5StartupInterfaceState pageState: interfaceState
    readonly property V5StartupPageValues values: pageValues
    // The program of the shown item, for the desktop's file manager.
    signal revealRequested(string path)

    V5PageContext.text: interfaceState.pageContext

    Component.onCompleted: if (root.visible) interfaceState.appear()
    Component.onDestruction: interfaceState.disappear()
    onVisibleChanged: root.visible ? interfaceState.appear() : interfaceState.disappear()

    V5StartupInterfaceState {
        id: interfaceState
        model: root.model
        shell: root.shell
    }
    V5StartupPageValues {
        id: pageValues
        pageState: interfaceState
        isDark: root.V5Env.v5IsDark
    }

    Loader {
        id: perspective
        objectName: "perspective"
        anchors.fill: parent
        sourceComponent: interfaceState.expertMode ? completePerspective : essentialPerspective
    }
    Component {
        id: essentialPerspective
        V5StartupEssentialPerspective {
            objectName: "essentialPerspective"
            values: pageValues
            pageState: interfaceState
        }
    }
    Component {
        id: completePerspective
        V5StartupCompletePerspective {
            objectName: "completePerspective"
            values: pageValues
            pageState: interfaceState
            onRevealRequested: (path) => root.revealRequested(path)
        }
    }

    V5ConfirmationSheet {
        objectName: "toggleSheet"
        visible: interfaceState.hasPendingToggle
        title: pageValues.toggleSheet.title
        subject: pageValues.toggleSheet.subject
        consequence: pageValues.toggleSheet.consequence
        confirmLabel: pageValues.toggleSheet.confirmLabel
        isDestructive: pageValues.toggleSheet.isDestructive
        onConfirmRequested: interfaceState.confirmToggle()
        onCancelRequested: interfaceState.cancelToggle()
    }
    V5ConfirmationSheet {
        objectName: "batchSheet"
        visible: interfaceState.hasPendingBatch
        title: pageValues.batchSheet.title
        subject: pageValues.batchSheet.subject
        consequence: pageValues.batchSheet.consequence
        confirmLabel: pageValues.batchSheet.confirmLabel
        isDestructive: pageValues.batchSheet.isDestructive
        onConfirmRequested: interfaceState.confirmBatch()
        onCancelRequested: interfaceState.cancelBatch()
    }
    T.Popup {
        id: guideSheet
        objectName: "guideSheet"
        modal: true
        closePolicy: T.Popup.NoAutoClose
        visible: interfaceState.showingSettingsGuide
        x: (root.width - guideSheet.width) / 2
        y: (root.height - guideSheet.height) / 2
        width: V5StartupLooks.guideWidth
        padding: V5StartupLooks.guidePadding
        // A template popup takes no height of its own: without this its ground is empty and the steps lie bare
        // over the tiles.
        implicitHeight: guideSheet.contentItem.implicitHeight + guideSheet.topPadding + guideSheet.bottomPadding

        T.Overlay.modal: V5SheetBackdrop {
            isDark: root.V5Env.v5IsDark
        }
        background: Rectangle {
            color: V5ControlLooks.confirmationSheet(false, root.V5Env.v5IsDark).fill
            border.color: root.V5Env.tokens.stroke
            border.width: V5Looks.hairline(Screen.devicePixelRatio)
        }
        contentItem: V5StartupGuideContent {
            values: pageValues
            pageState: interfaceState
        }
    }
}
