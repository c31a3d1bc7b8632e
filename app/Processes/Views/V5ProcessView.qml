// The second-generation process page: a page object of its own for as long as this view is shown, the perspective
// of the shell's detail level, the status-bar context, the delayed quit's banner and consent sheet, and the lighten
// sheet while the flow is not idle. Coming on screen starts the process model's polling; leaving stops it.
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Orvanel

Item {
    id: root
    required property V5ProcessPageModels models
    required property V5ShellState shell
    // Made with this view and deleted with it; the store's model outlives both.
    readonly property V5ProcessPage page: root.models.makePage(root, root.shell)
    // The shell leaves Escape to the page while one of its sheets is open.
    readonly property bool isSheetOpen: root.page.isSheetOpen

    V5PageContext.text: root.page.pageContext
    Component.onCompleted: root.page.appear()
    Component.onDestruction: root.page.disappear()

    // The banner has a band of its own under the perspective while it shows: it is never drawn over a card.
    Loader {
        objectName: "perspective"
        width: parent.width
        height: parent.height - (quitBanner.visible ? quitBanner.height + V5ProcessLooks.bannerBottom : 0)
        sourceComponent: root.shell.expertMode ? completePerspective : essentialPerspective
    }
    Component {
        id: essentialPerspective

        V5ProcessEssentialPerspective {
            page: root.page
        }
    }
    Component {
        id: completePerspective

        V5ProcessCompletePerspective {
            page: root.page
        }
    }

    V5ProcessQuitBanner {
        id: quitBanner
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: V5ProcessLooks.bannerLeading
        anchors.rightMargin: V5ProcessLooks.bannerTrailing
        anchors.bottomMargin: V5ProcessLooks.bannerBottom
        page: root.page
    }

    V5ConfirmationSheet {
        id: quitConfirmation
        objectName: "quitConfirmation"
        parent: root
        visible: root.page.isQuitSheetOpen
        title: root.page.quitSheet.title
        subject: root.page.quitSheet.subject
        consequence: root.page.quitSheet.consequence
        confirmLabel: root.page.quitSheet.confirmLabel
        isDestructive: root.page.quitSheet.isDestructive
        onConfirmRequested: root.page.confirmQuit()
        onCancelRequested: root.page.cancelQuit()
        onClosed: {
            if (root.page.isQuitSheetOpen)
                root.page.cancelQuit();
        }
    }

    T.Popup {
        id: lightenPopup
        objectName: "lightenPopup"
        parent: root
        visible: root.page.isLightenSheetOpen
        modal: true
        focus: true
        closePolicy: T.Popup.NoAutoClose
        padding: 0
        width: V5LightenLooks.width
        // Within the page at the window's least size: the footer's buttons stay on screen.
        height: V5LightenLooks.heightWithin(root.height)
        x: (root.width - width) / 2
        y: (root.height - height) / 2
        onClosed: root.page.dismissLighten()

        T.Overlay.modal: V5SheetBackdrop {
            isDark: root.V5Env.v5IsDark
        }
        contentItem: V5LightenSheet {
            objectName: "lightenSheet"
            height: lightenPopup.height
            scan: root.page.lighten
            candidateCount: root.page.lighten.candidateCount
            // The footer answers Escape and Return once a phase has one; the report's Escape closes the sheet.
            footerTakesEscape: true
            Keys.onReturnPressed: root.page.lightenKey(true)
            Keys.onEnterPressed: root.page.lightenKey(true)
            onCloseRequested: root.page.dismissLighten()
            Keys.onEscapePressed: (event) => {
                event.accepted = true;
                root.page.lightenKey(false);
            }
            resultsContent: Component {
                V5LightenResultsBody { page: root.page }
            }
            emptyResultsContent: Component {
                V5LightenEmptyResults { page: root.page }
            }
            confirmationContent: Component {
                V5LightenConfirmationBody { page: root.page }
            }
            reportContent: Component {
                V5LightenReportBody { page: root.page }
            }
            footerContent: Component {
                V5LightenFooterButtons { page: root.page }
            }
        }
    }
}
