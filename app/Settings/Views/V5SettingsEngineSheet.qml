// The engine sheet's content: where the model runs and what it reads, and "Fermer".
import QtQuick
import Orvanel

Column {
    id: root
    required property V5SettingsContent pageState

    spacing: 16

    Column {
        width: parent.width
        spacing: 4
        Text {
            text: "MOTEUR LOCAL"
            textFormat: Text.PlainText
            font: V5SettingsLooks.labelFont
            color: root.V5Env.tokens.ink2
        }
        Text {
            width: parent.width
            text: root.pageState.engineSheetTitle
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 21
            font.weight: Font.DemiBold
            color: root.V5Env.tokens.ink
        }
    }
    Text {
        width: parent.width
        text: root.pageState.engineSheetBody
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: V5SettingsLooks.calloutFont
        color: root.V5Env.tokens.ink2
    }
    Text {
        width: parent.width
        text: root.pageState.engineSheetReads
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: V5SettingsLooks.calloutFont
        color: root.V5Env.tokens.ink2
    }
    Item {
        width: parent.width
        height: close.implicitHeight
        V5Button {
            id: close
            objectName: "closeEngine"
            anchors.right: parent.right
            role: "primary"
            accent: V5SettingsLooks.resetAccent
            text: "Fermer"
            focusPolicy: Qt.TabFocus
            onClicked: root.pageState.showingEngineDetails = false
        }
    }
}
