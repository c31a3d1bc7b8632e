// The permissions' summary row: how many are granted, which are missing, and the button to the sheet.
import QtQuick
import Orvanel

Item {
    id: root
    required property V5SettingsContent pageState

    // Too narrow beside the button, the detail would break inside its words: the button goes below.
    readonly property bool stacked: width - (icon.x + icon.width + 12) - manage.implicitWidth - 8 - 14 < 160
    implicitHeight: stacked ? texts.implicitHeight + 8 + manage.implicitHeight + 22
                            : Math.max(manage.implicitHeight, texts.implicitHeight, 20) + 22

    V5Panel {
        anchors.fill: parent
        radius: 12
    }
    V5StatusIcon {
        id: icon
        objectName: "summaryStatus"
        x: 14
        y: root.stacked ? 11 : (root.height - height) / 2
        status: V5SettingsLooks.permissionStatus(root.pageState.permissionsComplete)
        box: 20
    }
    Column {
        id: texts
        objectName: "permissionsTexts"
        x: icon.x + icon.width + 12
        y: root.stacked ? 11 : (root.height - height) / 2
        width: Math.max(0, root.stacked ? root.width - 14 - x : manage.x - 8 - x)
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
        x: root.stacked ? texts.x : root.width - 14 - width
        y: root.stacked ? texts.y + texts.implicitHeight + 8 : (root.height - height) / 2
        role: "secondary"
        accent: V5SettingsLooks.resetAccent
        text: "Gérer les accès"
        focusPolicy: Qt.TabFocus
        onClicked: root.pageState.showingPermissions = true
    }
}
