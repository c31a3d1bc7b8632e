// The second-generation security page: a page object of its own for as long as this view is shown (every view
// field starts afresh at each showing), the perspective of the shell's expert mode, the context line, the report
// sheet, the outcome alerts and the analysis scene laid over everything.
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
        Item { objectName: "essentialPerspective" }
    }
    Component {
        id: completePerspective
        Item { objectName: "completePerspective" }
    }

    V5SecurityReportSheet {
        objectName: "reportSheet"
        page: root.page
        visible: root.page.showingReport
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
