// The main window; its size and title come from C++. It holds the second-generation content when there is one, the
// first-generation content otherwise.
import QtQuick
import Orvanel

Window {
    id: root
    required property string windowTitle
    required property size defaultSize
    required property size minimumSize
    property V5Dashboard dashboard: null
    property Dashboard firstGeneration: null
    // Told each time the main content comes on screen; it connects the agent and schedules the warm-up.
    property QtObject launch: null
    // While the product does not run from an applications folder, only the install guard is shown.
    property bool installed: true
    property V5EmplacementGardeModel garde: null
    // What the window shows (its content model), whether its own screens are dark, and the update service of the
    // window's menu.
    property QtObject contents: null
    property QtObject appearance: null
    property QtObject updater: null
    // The outcome of the last check for updates, shown in the window's own sheet (an UpdateSheetDriver).
    property QtObject updateSheet: null
    // Makes the second-generation onboarding's model each time that onboarding shows.
    property QtObject onboarding: null

    visible: true
    title: root.windowTitle
    width: root.defaultSize.width
    height: root.defaultSize.height
    minimumWidth: root.minimumSize.width
    minimumHeight: root.minimumSize.height
    color: "#16181d"

    // What the window shows: its content model's choice, or without one the main content of the generation given.
    readonly property string content: root.contents !== null ? root.contents.content
        : (!root.installed ? "installGuard" : (root.dashboard !== null ? "main" : "firstGenerationMain"))
    readonly property bool isDark: root.appearance !== null && root.appearance.isDark

    Loader {
        anchors.fill: parent
        active: root.content === "main" && root.dashboard !== null
        sourceComponent: V5DashboardView {
            dashboard: root.dashboard
        }
        onLoaded: if (root.launch) root.launch.mainContentShown()
    }
    Loader {
        anchors.fill: parent
        active: root.content === "firstGenerationMain" && root.firstGeneration !== null
        sourceComponent: DashboardView {
            dashboard: root.firstGeneration
        }
        onLoaded: if (root.launch) root.launch.mainContentShown()
    }
    Loader {
        anchors.fill: parent
        active: root.content === "installGuard" && root.garde !== null
        sourceComponent: V5EmplacementGardeView {
            objectName: "guard"
            V5Env.v5IsDark: root.isDark
            presentation: root.garde.presentation
            onInstallRequested: root.garde.installer()
            onOuvrirApplicationsRequested: root.garde.ouvrirDossierApplications()
            onMontrerOuJeSuisRequested: root.garde.montrerOuJeSuis()
            onRevoirRequested: root.garde.revoir()
        }
    }
    Loader {
        anchors.fill: parent
        active: root.content === "firstView"
        sourceComponent: V5EntreeView {
            isDark: root.isDark
        }
        onLoaded: root.contents.firstViewShown()
    }
    Loader {
        anchors.fill: parent
        active: root.content === "onboarding"
        sourceComponent: V5OnboardingView {
            factory: root.onboarding
            isDark: root.isDark
            onOnFinish: root.contents.finishOnboarding()
        }
        onLoaded: {
            root.contents.onboardingShown();
            item.forceActiveFocus();
        }
    }
    Loader {
        anchors.fill: parent
        active: root.content === "firstGenerationOnboarding"
        sourceComponent: OnboardingView {
            strings: AppStringTable
            onOnFinish: root.contents.finishOnboarding()
        }
        onLoaded: {
            root.contents.onboardingShown();
            item.forceActiveFocus();
        }
    }
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.RightButton
        onClicked: mouse => appMenu.popup(mouse.x, mouse.y)
    }
    AppMenu {
        id: appMenu
        updater: root.updater
        onQuitRequested: Qt.quit()
    }
    // The menu's quit command, also while the menu is closed. The agent is a program of its own: it goes on.
    Shortcut {
        objectName: "quitShortcut"
        sequence: WindowCommands.quitShortcut
        context: Qt.WindowShortcut
        onActivated: Qt.quit()
    }
    Loader {
        active: root.updateSheet !== null
        sourceComponent: UpdateCheckSheet {
            objectName: "updateSheet"
            V5Env.v5IsDark: root.isDark
            driver: root.updateSheet
        }
    }
}
