// The Applications page's own pieces over fixed texts: the uninstall sheet while the leftovers are measured and
// once ready, and the undo banner with and without its undo button.
import QtQuick
import Orvanel

Column {
    id: root
    required property Item half
    readonly property string consequence: "Orvanel fermera l’application si elle tourne, coupera ses services au "
        + "démarrage, puis placera dans la Corbeille les éléments listés ci-dessous. Vous pourrez annuler pendant cinq "
        + "secondes ; ensuite, tout reste dans la Corbeille, qui se vide depuis Stockage. Aucun autre fichier n’est touché."

    spacing: 14

    Column {
        spacing: 12

        Item {
            width: 600
            height: measuring.height

            V5ApplicationsUninstallSheet {
                id: measuring
                visible: true
                texts: ({
                    title: "Désinstaller cette application ?",
                    subject: "Cartographe",
                    consequence: root.consequence,
                    confirmLabel: "Mesure en cours…",
                    isDestructive: false,
                    summary: "1 famille d’éléments, 84 Mo au total.",
                    note: "Orvanel mesure encore les données associées. La désinstallation attend ce relevé — elle "
                        + "retirera exactement ce qui sera listé ici.",
                    lines: [{label: "Application", places: "", size: "84 Mo"}]
                })
            }
        }
        Item {
            width: 600
            height: ready.height

            V5ApplicationsUninstallSheet {
                id: ready
                visible: true
                texts: ({
                    title: "Désinstaller cette application ?",
                    subject: "Cartographe",
                    consequence: root.consequence,
                    confirmLabel: "Désinstaller Cartographe",
                    isDestructive: true,
                    summary: "3 familles d’éléments, 96 Mo au total.",
                    note: "",
                    lines: [{label: "Application", places: "", size: "84 Mo"},
                            {label: "Fichiers de support", places: "· 2 emplacements", size: "9 Mo"},
                            {label: "Caches et reliquats", places: "· 1 emplacement", size: "3 Mo"}]
                })
            }
        }
    }
    Item {
        width: 700
        height: 84

        V5ApplicationsUndoToast {
            anchors.left: parent.left
            anchors.right: parent.right
            y: 0
            shown: true
            headline: "Cartographe et 2 éléments placés dans la Corbeille"
            detail: "96 Mo · annulation possible · la Corbeille se vide depuis Stockage"
            offersUndo: true
            undoLabel: "Annuler · 4 s"
        }
    }
    Item {
        width: 700
        height: 80

        V5ApplicationsUndoToast {
            anchors.left: parent.left
            anchors.right: parent.right
            shown: true
            headline: "Cartographe est dans la Corbeille"
            detail: "rien à annuler · la Corbeille se vide depuis Stockage"
        }
    }
}
