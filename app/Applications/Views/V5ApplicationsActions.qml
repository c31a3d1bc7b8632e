// The gesture block of one application: its update line (the information mark and the state's label), then, for an
// available update with a way to apply it, its button (flatpak, or the software centre), "Révéler dans le
// gestionnaire de fichiers" and, for an application that may be removed, "Préparer la désinstallation…", disabled
// while its removal runs.
import QtQuick
import Orvanel

Column {
    id: root
    required property V5ApplicationsContent page
    required property string appID
    readonly property var actions: { root.page.revision; return root.page.actionsFor(root.appID) }

    spacing: 10

    Row {
        objectName: "updateLine"
        spacing: 6

        V5IconView {
            anchors.verticalCenter: parent.verticalCenter
            icon: V5ApplicationsLooks.infoIcon
            box: 22
            glyph: 16
            tint: root.V5Env.tokens.ink2
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: root.actions.updateLine ?? ""
            font: V5ApplicationsLooks.callout
            color: root.V5Env.tokens.ink2
            maximumLineCount: 1
        }
    }
    Row {
        spacing: 8

        V5Button {
            objectName: "updateButton"
            visible: root.actions.updateShown ?? false
            enabled: root.actions.updateEnabled ?? false
            role: "primary"
            accent: V5ApplicationsLooks.amber
            text: root.actions.updateLabel ?? ""
            onClicked: root.page.applyUpdate(root.appID)
        }
        V5Button {
            objectName: "revealButton"
            visible: WindowReveal.offered
            role: "secondary"
            accent: V5ApplicationsLooks.amber
            text: root.actions.revealLabel ?? ""
            onClicked: root.page.reveal(root.actions.path)
        }
        V5Button {
            objectName: "prepareButton"
            visible: root.actions.uninstallShown ?? false
            enabled: root.actions.uninstallEnabled ?? false
            role: "primary"
            accent: V5ApplicationsLooks.violet
            text: root.actions.prepareLabel ?? ""
            onClicked: root.page.prepareUninstall(root.appID)
        }
    }
}
