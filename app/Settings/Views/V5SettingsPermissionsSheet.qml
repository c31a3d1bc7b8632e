// The permissions sheet's content: the heading, one row per permission with its one action, the reminder that
// each stays editable in the desktop's settings, and "Fermer".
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
            text: "AUTORISATIONS"
            textFormat: Text.PlainText
            font: V5SettingsLooks.labelFont
            color: root.V5Env.tokens.ink2
        }
        Text {
            width: parent.width
            text: V5SettingsLooks.permissionsHeading
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 21
            font.weight: Font.DemiBold
            color: root.V5Env.tokens.ink
        }
    }
    Repeater {
        model: root.pageState.permissionRows

        delegate: Item {
            id: row
            required property var modelData
            objectName: "permission_" + row.modelData.id
            width: root.width
            // The texts sit inside the row's panel, 12 points from its sides and 10 from its top and bottom.
            readonly property real padX: 12
            readonly property real padY: 10
            implicitHeight: Math.max(rowTexts.implicitHeight, action.visible ? action.implicitHeight : 0, 20)
                            + 2 * row.padY
            height: implicitHeight

            V5Panel {
                anchors.fill: parent
                radius: 12
            }
            V5StatusIcon {
                id: status
                objectName: "status"
                x: row.padX
                y: row.padY
                status: V5SettingsLooks.permissionStatus(row.modelData.granted)
                box: 20
            }
            Column {
                id: rowTexts
                objectName: "rowTexts"
                x: row.padX + status.width + 12
                y: row.padY
                width: Math.max(0, (action.visible ? action.x - 8 : row.width - row.padX) - x)
                spacing: 2
                Text {
                    width: parent.width
                    text: row.modelData.title
                    textFormat: Text.PlainText
                    font: V5SettingsLooks.bodyStrongFont
                    color: row.V5Env.tokens.ink
                }
                Text {
                    width: parent.width
                    text: row.modelData.detail
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: V5SettingsLooks.plainLabelFont
                    color: row.V5Env.tokens.ink2
                }
            }
            V5Button {
                id: action
                objectName: "action"
                anchors.right: parent.right
                anchors.rightMargin: row.padX
                anchors.verticalCenter: parent.verticalCenter
                visible: row.modelData.action !== ""
                role: "secondary"
                accent: V5SettingsLooks.resetAccent
                text: row.modelData.actionLabel
                focusPolicy: Qt.TabFocus
                onClicked: root.pageState.permissionAction(row.modelData.id)
            }
        }
    }
    Text {
        width: parent.width
        text: V5SettingsLooks.permissionsReminder
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: V5SettingsLooks.plainLabelFont
        color: root.V5Env.tokens.ink2
    }
    Item {
        width: parent.width
        height: close.implicitHeight
        V5Button {
            id: close
            objectName: "closePermissions"
            anchors.right: parent.right
            role: "primary"
            accent: V5SettingsLooks.resetAccent
            text: "Fermer"
            focusPolicy: Qt.TabFocus
            onClicked: root.pageState.showingPermissions = false
        }
    }
}
