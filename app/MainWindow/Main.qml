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
    // Whether the window's own screens are dark, and the update service of the window's menu.
    property QtObject appearance: null
    property QtObject updater: null

    visible: true
    title: root.windowTitle
    width: root.defaultSize.width
    height: root.defaultSize.height
    minimumWidth: root.minimumSize.width
    minimumHeight: root.minimumSize.height
    color: "#16181d"

    Loader {
        anchors.fill: parent
        active: root.installed && root.dashboard !== null
        sourceComponent: V5DashboardView {
            dashboard: root.dashboard
        }
        onLoaded: if (root.launch) root.launch.mainContentShown()
    }
    Loader {
        anchors.fill: parent
        active: root.installed && root.dashboard === null && root.firstGeneration !== null
        sourceComponent: DashboardView {
            dashboard: root.firstGeneration
        }
        onLoaded: if (root.launch) root.launch.mainContentShown()
    }
    Loader {
        anchors.fill: parent
        active: !root.installed && root.garde !== null
        sourceComponent: V5EmplacementGardeView {
            V5Env.v5IsDark: root.appearance !== null && root.appearance.isDark
            presentation: root.garde.presentation
            onInstallRequested: root.garde.installer()
            onOuvrirApplicationsRequested: root.garde.ouvrirDossierApplications()
            onMontrerOuJeSuisRequested: root.garde.montrerOuJeSuis()
            onRevoirRequested: root.garde.revoir()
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
    }
}
