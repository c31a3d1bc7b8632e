// A page that asks for consent: it shows a sheet while its request is pending and clears the request in both
// answers, as owners do. A window shortcut on Escape stands for the shell's.
import QtQuick
import Orvanel

Window {
    id: root
    property bool isDark: true
    property bool plainShown: false
    property bool detailedShown: false
    property bool clearsOnAnswer: true
    property bool isDestructive: false
    property string consequence: "Le dossier s’ouvrira."
    property int confirms: 0
    property int cancels: 0
    property int shellEscapes: 0

    width: 800
    height: 600
    color: root.V5Env.tokens.canvas
    V5Env.v5IsDark: root.isDark

    Shortcut {
        sequence: "Escape"
        onActivated: root.shellEscapes += 1
    }

    V5ConfirmationSheet {
        objectName: "plain"
        visible: root.plainShown
        title: "Afficher dans le gestionnaire de fichiers ?"
        subject: "/home/ana/Documents"
        consequence: root.consequence
        confirmLabel: "Afficher"
        isDestructive: root.isDestructive
        onConfirmRequested: { root.confirms += 1; root.plainShown = !root.clearsOnAnswer }
        onCancelRequested: { root.cancels += 1; root.plainShown = !root.clearsOnAnswer }
    }
    V5ConfirmationSheet {
        objectName: "detailed"
        visible: root.detailedShown
        title: "Désinstaller Notes ?"
        subject: "Notes"
        consequence: "L’application et ses restes iront à la corbeille."
        confirmLabel: "Désinstaller"
        isDestructive: true
        onConfirmRequested: { root.confirms += 1; root.detailedShown = false }
        onCancelRequested: { root.cancels += 1; root.detailedShown = false }

        Text {
            objectName: "detailsList"
            text: "Préférences · 12 Ko"
            color: "gray"
        }
    }
}
