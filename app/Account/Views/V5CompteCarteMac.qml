// This computer in eight facts, under its host name.
import QtQuick
import Orvanel

V5CompteCarte {
    id: root

    V5CompteEnTete {
        width: parent.width
        icon: V5CompteLooks.macIcon
        eyebrow: "CET ORDINATEUR"
        title: root.pageState ? root.pageState.hostName : ""
    }
    V5CompteFaits {
        objectName: "faitsMac"
        width: parent.width
        colonnes: 4
        faits: root.pageState ? root.pageState.machineFacts : []
    }
}
