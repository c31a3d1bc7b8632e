// The install-location guard in a window of its own, its gestures turned into the model's calls as the window's
// owner does.
import QtQuick
import Orvanel

Window {
    id: root
    required property V5EmplacementGardeModel garde
    property bool isDark: false

    width: 900
    height: 640
    color: guard.color

    V5EmplacementGardeView {
        id: guard
        objectName: "guard"
        anchors.fill: parent
        V5Env.v5IsDark: root.isDark
        presentation: root.garde.presentation
        onInstallRequested: root.garde.installer()
        onOuvrirApplicationsRequested: root.garde.ouvrirDossierApplications()
        onMontrerOuJeSuisRequested: root.garde.montrerOuJeSuis()
        onRevoirRequested: root.garde.revoir()
    }
}
