// The installed version, the language engine and its weight, and how updates arrive.
import QtQuick
import Orvanel

V5CompteCarte {
    id: root

    V5CompteEnTete {
        width: parent.width
        icon: V5CompteLooks.applicationIcon
        eyebrow: "APPLICATION"
        title: root.pageState.applicationTitle
    }
    V5CompteFaits {
        width: parent.width
        colonnes: 2
        faits: root.pageState.applicationFacts
    }

    bas: Column {
        width: root.width - 32
        spacing: 4

        Rectangle {
            width: parent.width
            height: V5CompteLooks.hairline
            color: root.V5Env.tokens.stroke
        }
        Text {
            width: parent.width
            topPadding: 4
            text: V5CompteLooks.updatesLine
            wrapMode: Text.Wrap
            font: V5CompteLooks.factLabelFont
            color: root.V5Env.tokens.ink2
        }
    }
}
