// The local model's standing at the foot of the local data card: the badge (and the bar while it downloads), the
// folders' size, the model line and the detail with "Détails".
import QtQuick
import Orvanel

Column {
    id: root
    required property V5SettingsContent pageState
    readonly property var block: root.pageState.engineBlock
    readonly property v5Tone teal: V5SettingsLooks.teal

    spacing: 12

    Text {
        topPadding: 12
        bottomPadding: 6
        text: "MOTEUR DE RÉPONSES"
        textFormat: Text.PlainText
        font: V5SettingsLooks.labelFont
        color: root.V5Env.tokens.ink2
    }
    Row {
        width: parent.width
        spacing: 8
        V5StatusBadge {
            id: badge
            objectName: "engineBadge"
            anchors.verticalCenter: parent.verticalCenter
            status: root.block.status
            text: root.block.badge
        }
        V5Progress {
            objectName: "engineProgress"
            anchors.verticalCenter: parent.verticalCenter
            visible: root.block.showsBar
            width: Math.max(0, root.width - badge.width - 8)
            fraction: root.block.progress
            tint: root.V5Env.v5IsDark ? root.teal.dark : root.teal.light
            accessibilityLabel: "Téléchargement du modèle"
        }
    }
    Row {
        objectName: "sizeRow"
        spacing: 7
        Text {
            objectName: "sizeValue"
            text: root.block.sizeValue
            textFormat: Text.PlainText
            wrapMode: Text.NoWrap
            rightPadding: root.block.sizeMeasured ? 4 : 0
            font: root.block.sizeMeasured ? V5SettingsLooks.figureFont : V5SettingsLooks.bodyStrongFont
            color: root.block.sizeMeasured ? root.V5Env.tokens.ink : root.V5Env.tokens.ink2
        }
        Text {
            anchors.baseline: parent.children[0].baseline
            visible: root.block.sizeMeasured
            text: root.block.sizeUnit
            textFormat: Text.PlainText
            font: V5SettingsLooks.calloutFont
            color: root.V5Env.tokens.ink2
        }
    }
    Text {
        width: parent.width
        text: root.pageState.modelLine
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: V5SettingsLooks.plainLabelFont
        color: root.V5Env.tokens.ink2
    }
    V5Panel {
        width: parent.width
        height: Math.max(detail.implicitHeight, details.implicitHeight) + 22
        radius: 12

        Text {
            id: detail
            objectName: "engineDetail"
            x: 14
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, parent.width - 28 - details.width - 12)
            text: root.block.detail
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: V5SettingsLooks.bodyStrongFont
            color: root.V5Env.tokens.ink
        }
        V5Button {
            id: details
            objectName: "engineDetails"
            anchors.right: parent.right
            anchors.rightMargin: 14
            anchors.verticalCenter: parent.verticalCenter
            role: "secondary"
            accent: V5SettingsLooks.resetAccent
            text: "Détails"
            focusPolicy: Qt.TabFocus
            onClicked: root.pageState.showingEngineDetails = true
        }
    }
}
