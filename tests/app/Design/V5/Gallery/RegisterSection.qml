// Register rows (plain, with subtitle and status, selected, with a long title), the search field empty and with
// text, the filter bar and the rank stage with three ranks, the second selected, in the appearance of the half
// that holds them. Sample texts and ranks are fixtures of the gallery.
import QtQuick
import Orvanel

Column {
    id: root
    required property Item half
    property string search: "Calen"
    property string filter: "all"
    property string selectedRank: "mail"

    spacing: 10

    Row {
        spacing: 12

        V5SearchField {
            width: 260
            text: ""
            prompt: "Rechercher une application"
        }
        V5SearchField {
            width: 260
            text: root.search
            prompt: "Rechercher une application"
            onTextRequested: (text) => root.search = text
        }
    }
    V5FilterBar {
        options: [{tag: "all", label: "Toutes"}, {tag: "system", label: "Système"}, {tag: "other", label: "Autres"}]
        selection: root.filter
        accessibilityLabel: "Filtrer les applications"
        onSelectionRequested: (tag) => root.filter = tag
    }
    Column {
        width: root.width

        V5RegisterRow {
            width: root.width
            title: "Calendrier"
            trailing: Text { text: "412 Mo"; font.pixelSize: 13; color: root.half.V5Env.tokens.ink2 }
        }
        V5RegisterRow {
            width: root.width
            title: "Photos"
            subtitle: "Ouvert il y a 3 jours"
            status: 1
            isSelected: true
            leading: V5AppIcon { size: 28; source: AppIconLooks.named("Photos") }
            trailing: Text { text: "2,1 Go"; font.pixelSize: 13; color: root.half.V5Env.tokens.ink2 }
        }
        V5RegisterRow {
            width: root.width
            title: "Une application au nom beaucoup trop long pour tenir sur une seule ligne de la liste"
            subtitle: "/home/ana/Applications/Dossier très profond/Sous-dossier/Encore un autre/Application.AppImage"
            status: 0
        }
    }
    V5RankStage {
        width: root.width
        ranks: [
            {id: "safari", name: "Safari", cpuShare: 0.52, memoryShare: 0.2, cpuPercent: 41.6, ramBytes: 2100000000,
             cost: "Onglets ouverts", reason: "Trois vidéos en lecture", isSystem: false, isDormant: false},
            {id: "mail", name: "Mail", cpuShare: 0.05, memoryShare: 0.21, cpuPercent: 3.2, ramBytes: 9960000000,
             cost: "Index des messages", isSystem: false, isDormant: false},
            {id: "kernel", name: "Noyau", cpuShare: 0.9, memoryShare: 0.1, cpuPercent: 12.5, ramBytes: 800000000,
             cost: "Tâches du système", isSystem: true, isDormant: false}
        ]
        selectedID: root.selectedRank
        onSelectedIDRequested: (id) => root.selectedRank = id
    }
}
