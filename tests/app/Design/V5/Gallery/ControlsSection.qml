// Buttons, segmented controls, text fields, the undo banner and a confirmation sheet, in the appearance of the
// gallery half that holds this section.
import QtQuick
import Orvanel

Column {
    id: root
    required property Item half
    property string sort: "cpu"
    property string level: "essential"
    property string search: "Documents"

    spacing: 14

    Row {
        spacing: 8

        V5Button { text: "Nettoyer" }
        V5Button { role: "secondary"; text: "Annuler" }
        V5Button { role: "quiet"; text: "Plus tard" }
        V5Button { role: "destructive"; text: "Supprimer" }
        V5Button { text: "Désactivé"; enabled: false }
    }
    Row {
        spacing: 8

        V5Button { text: "Nettoyer"; down: true }
        V5Button { role: "secondary"; text: "Annuler"; down: true }
        V5Button { role: "quiet"; text: "Plus tard"; down: true }
        V5Button { role: "destructive"; text: "Supprimer"; down: true }
    }
    Item {
        width: 300
        height: fullWidth.height

        V5Button {
            id: fullWidth
            role: "secondary"
            text: "Pleine largeur"
            isFullWidth: true
        }
    }
    Row {
        spacing: 12

        V5Segment {
            options: [{tag: "cpu", label: "Processeur"}, {tag: "memory", label: "Mémoire"}, {tag: "name", label: "Nom"}]
            selection: root.sort
            accessibilityLabel: "Trier par"
            onSelectionRequested: (tag) => root.sort = tag
        }
        V5DetailLevelPicker {
            level: root.level
            onLevelRequested: (level) => root.level = level
        }
    }
    Rectangle {
        width: onMatter.width + 24
        height: onMatter.height + 24
        radius: 14
        color: root.half.V5Env.v5IsDark ? "#0F352E" : "#D2EFE8"

        V5Segment {
            id: onMatter
            x: 12
            y: 12
            emphasis: "onMatter"
            options: [{tag: 7, label: "7 jours"}, {tag: 30, label: "30 jours"}, {tag: 90, label: "90 jours"}]
            selection: 30
            accessibilityLabel: "Période"
        }
    }
    Row {
        spacing: 12

        V5TextField {
            width: 220
            invite: "Rechercher un dossier"
            texte: ""
        }
        V5TextField {
            width: 220
            invite: "Rechercher un dossier"
            texte: root.search
            onTexteEdited: (texte) => root.search = texte
        }
    }
    V5Card {
        width: 560
        height: nested.implicitHeight + 32
        radius: 16

        Column {
            id: nested
            x: 16
            y: 16
            spacing: 12

            Row {
                spacing: 8

                V5Button { text: "Analyser" }
                V5DetailLevelPicker { level: "complete" }
            }
            V5Well {
                width: 528
                height: inWell.implicitHeight + 24
                radius: 12

                Row {
                    id: inWell
                    x: 12
                    y: 12
                    spacing: 8

                    V5TextField { width: 260; invite: "Filtrer"; texte: "" }
                    V5Button { role: "secondary"; text: "Effacer" }
                }
            }
            V5Panel {
                width: 528
                height: inPanel.implicitHeight + 24
                radius: 12

                Row {
                    id: inPanel
                    x: 12
                    y: 12
                    spacing: 8

                    V5Segment {
                        options: [{tag: "all", label: "Tous"}, {tag: "user", label: "Utilisateur"}]
                        selection: "all"
                        accessibilityLabel: "Filtre"
                    }
                    V5Button { role: "quiet"; text: "Réinitialiser" }
                }
            }
        }
    }
    V5UndoBanner {
        width: 460
        message: "Fermeture de Notes"
        secondsRemaining: 4
    }
    Item {
        id: sheetStage
        width: 560
        height: 250

        V5ConfirmationSheet {
            visible: true
            title: "Fermer Notes ?"
            subject: "Notes"
            consequence: "Notes recevra une demande de fermeture normale dans cinq secondes, le temps d’annuler."
            confirmLabel: "Fermer"
            isDestructive: true
        }
    }
}
