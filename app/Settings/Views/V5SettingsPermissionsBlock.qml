// The permissions' summary row: how many are granted, which are missing, and the button to the sheet.
import QtQuick
import Orvanel

Item {
    id: root
    required property V5SettingsContent pageState

    implicitHeight: Math.max(manage.implicitHeight, texts.implicitHeight, 20) + 22

    V5Panel {
        anchors.fill: parent
        radius: 12
    }
    V5StatusIcon {
        id: icon
        objectName: "summaryStatus"
        x: 14
        anchors.verticalCenter: parent.verticalCenter
        status: V5SettingsLooks.permissionStatus(root.pageState.permissionsComplete)
        box: 20
    }
    Column {
        id: texts
        x: icon.x + icon.width + 12
        anchors.verticalCenter: parent.verticalCenter
        width: Math.max(0, manage.x - 8 - x)
        spacing: 1

        Text {
            width: parent.width
            text: root.pageState.permissionsTitle
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font: V5SettingsLooks.bodyStrongFont
            color: root.V5Env.tokens.ink
        }
        Text {
            width: parent.width
            text: root.pageState.permissionsDetail
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: V5SettingsLooks.plainLabelFont
            color: root.V5Env.tokens.ink2
        }
    }
    V5Button {
        id: manage
        objectName: "manageAccess"
        anchors.right: parent.right
        anchors.rightMargin: 14
        anchors.verticalCenter: parent.verticalCenter
        role: "secondary"
        accent: V5SettingsLooks.resetAccent
        text: "Gérer les accès"
        focusPolicy: Qt.NoFocus
        onClicked: root.pageState.showingPermissions = true
    }
}
