// The application: its version, the update sentence, the soon mark and the reset.
import QtQuick
import Orvanel

Item {
    id: root
    required property V5SettingsContent pageState

    implicitHeight: Math.max(texts.implicitHeight, resetButton.implicitHeight) + 28

    V5Card {
        anchors.fill: parent
        radius: 17
        isElevated: true
    }
    Column {
        id: texts
        x: 14
        anchors.verticalCenter: parent.verticalCenter
        width: Math.max(0, root.width - 28 - 62 - trailing.width - 8)
        spacing: 1

        Text {
            text: "APPLICATION"
            textFormat: Text.PlainText
            font: V5SettingsLooks.labelFont
            color: root.V5Env.tokens.ink2
        }
        Text {
            objectName: "version"
            width: parent.width
            text: root.pageState.version
            textFormat: Text.PlainText
            font: V5SettingsLooks.bodyStrongFont
            color: root.V5Env.tokens.ink
        }
        Text {
            objectName: "updateSentence"
            width: parent.width
            text: root.pageState.presentation.updateCheck.live ? "" : root.pageState.presentation.updateCheck.reason
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: V5SettingsLooks.plainLabelFont
            color: root.V5Env.tokens.ink2
        }
    }
    Row {
        id: trailing
        anchors.right: parent.right
        anchors.rightMargin: 14 + 62
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12

        V5SettingsSoonMark { anchors.verticalCenter: parent.verticalCenter }
        V5Button {
            id: resetButton
            objectName: "resetButton"
            text: "Tout réinitialiser"
            role: "secondary"
            accent: V5SettingsLooks.resetAccent
            onClicked: root.pageState.confirmingReset = true
        }
    }
}
