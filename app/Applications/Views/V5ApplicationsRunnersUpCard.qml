// The runners-up card: up to four more applications to decide, each a compact row in a well whose disclosure
// opens its reason, size and actions in place; "Tout l’inventaire" when even more wait, which turns the
// application's expert mode on (one setting for every page) and so brings the complete perspective.
import QtQuick
import Orvanel

V5Card {
    id: root
    required property V5ApplicationsPerspectiveValues values
    required property V5ShellState shell

    radius: V5ApplicationsPerspectiveLooks.cardRadius
    background: root.V5Env.tokens.surface
    isElevated: true
    implicitHeight: column.implicitHeight + 2 * V5ApplicationsPerspectiveLooks.cardPadding

    Column {
        id: column
        x: V5ApplicationsPerspectiveLooks.cardPadding
        y: V5ApplicationsPerspectiveLooks.cardPadding
        width: root.width - 2 * V5ApplicationsPerspectiveLooks.cardPadding
        spacing: V5ApplicationsPerspectiveLooks.cardSpacing

        Item {
            width: column.width
            height: Math.max(titles.implicitHeight, wholeInventory.visible ? wholeInventory.implicitHeight : 0)

            Column {
                id: titles
                width: Math.max(0, parent.width - (wholeInventory.visible ? wholeInventory.width : 0)
                                - V5ApplicationsPerspectiveLooks.headerMinimumSpace)
                spacing: V5ApplicationsPerspectiveLooks.titleSpacing

                Text {
                    text: V5ApplicationsPerspectiveLooks.runnersUpKicker
                    font: V5ApplicationsPerspectiveLooks.labelFont
                    color: V5ApplicationsPerspectiveLooks.kickerColor(root.V5Env.v5IsDark)
                }
                Text {
                    objectName: "runnersUpTitle"
                    width: titles.width
                    text: root.values.runnersUpTitle
                    font: V5ApplicationsPerspectiveLooks.headlineFont
                    color: root.V5Env.tokens.ink
                    elide: Text.ElideRight
                }
            }
            V5Button {
                id: wholeInventory
                objectName: "wholeInventory"
                anchors.right: parent.right
                visible: root.values.showsWholeInventory
                role: "quiet"
                accent: V5ApplicationsPerspectiveLooks.amber
                text: V5ApplicationsPerspectiveLooks.wholeInventory
                onClicked: root.shell.expertMode = true
            }
        }
        V5CardLoading {
            objectName: "runnersUpLoading"
            visible: !root.values.hasScanned
            width: column.width
            what: V5ApplicationsPerspectiveLooks.runnersUpLoading
            tint: V5ApplicationsPerspectiveLooks.violetColor(root.V5Env.v5IsDark)
            minHeight: V5ApplicationsPerspectiveLooks.cardLoadingHeight
        }
        Repeater {
            model: root.values.runnersUp

            V5ApplicationsRunnerUpRow {
                required property v5PerspectiveVerdict modelData
                width: column.width
                verdict: modelData
                page: root.values.page
            }
        }
        Text {
            objectName: "runnersUpEmpty"
            visible: root.values.runnersUpEmpty !== ""
            width: column.width
            text: root.values.runnersUpEmpty
            font: V5ApplicationsPerspectiveLooks.calloutFont
            color: root.V5Env.tokens.ink3
            wrapMode: Text.Wrap
        }
    }
}
