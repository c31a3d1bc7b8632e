// The second-generation security page: a page object of its own for as long as this view is shown (every view
// field starts afresh at each showing), the perspective of the shell's expert mode, the context line, the three
// sheets, the outcome alerts and the analysis scene laid over everything.
import QtQuick
import Orvanel

Item {
    id: root
    required property V5SecurityModels models
    required property V5ShellState shell
    // Made with this view and deleted with it; the models outlive both.
    readonly property V5SecurityContent page: root.models.makePage(root.shell, root)
    // The scene, a sheet or an alert has Escape to itself.
    readonly property bool isSheetOpen: root.page.isSheetOpen

    V5PageContext.text: root.page.pageContext
    Component.onCompleted: root.page.appear()

    Loader {
        objectName: "perspective"
        anchors.fill: parent
        sourceComponent: root.page.expertMode ? completePerspective : essentialPerspective
    }
    Component {
        id: essentialPerspective
        V5SecurityEssentialPerspective {
            objectName: "essentialPerspective"
            page: root.page
        }
    }
    Component {
        id: completePerspective
        V5SecurityCompletePerspective {
            objectName: "completePerspective"
            page: root.page
        }
    }

    // The three sheets: the consent to a finding's gesture, the report, and an application's inspection.
    V5ConfirmationSheet {
        objectName: "confirmationSheet"
        visible: root.page.hasPending
        title: root.page.confirmation.title
        subject: root.page.confirmation.subject
        consequence: root.page.confirmation.consequence
        confirmLabel: root.page.confirmation.confirmLabel
        isDestructive: root.page.confirmation.isDestructive
        onConfirmRequested: root.page.confirmPending()
        onCancelRequested: root.page.closePending()
    }
    V5SecuritySheet {
        id: reportSheet
        objectName: "reportSheet"
        width: V5SecurityLooks.sizes.reportWidth
        shown: root.page.showingReport
        onDismissed: root.page.closeReport()

        V5SecurityReport {
            width: V5SecurityLooks.sizes.reportWidth - 2 * V5SecurityLooks.sizes.sheetPadding
            maximumHeight: reportSheet.contentRoom
            page: root.page
        }
    }
    V5SecuritySheet {
        objectName: "inspectSheet"
        width: V5SecurityLooks.sizes.inspectWidth
        shown: root.page.hasInspectReport
        onDismissed: root.page.closeInspection()

        V5SecurityInspection {
            width: V5SecurityLooks.sizes.inspectWidth - 2 * V5SecurityLooks.sizes.sheetPadding
            page: root.page
        }
    }
    V5SecurityAnalysisScene {
        objectName: "analysisScene"
        anchors.fill: parent
        page: root.page
    }
    V5SecurityAlert {
        objectName: "alert"
        alert: root.page.alert
        visible: root.page.alert.kind !== ""
        onAnswered: (answer) => root.page.answerAlert(answer)
    }
}
