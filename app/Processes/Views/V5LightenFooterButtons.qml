// The lighten sheet's footer: the buttons of the current phase at the trailing edge.
import QtQuick
import Orvanel

Item {
    id: root
    required property V5ProcessPage page
    readonly property var buttons: root.page.lightenView.footer

    implicitWidth: V5LightenLooks.width - 2 * V5LightenLooks.inset
    implicitHeight: row.implicitHeight

    Row {
        id: row
        anchors.right: parent.right
        spacing: 8
        Repeater {
            model: root.buttons
            V5Button {
                required property var modelData
                objectName: "footer:" + modelData.label
                role: modelData.role
                accent: modelData.isFlowAccent ? V5ProcessLooks.accent : V5ProcessLooks.amber
                text: modelData.label
                enabled: modelData.isEnabled
                onClicked: root.page.lightenAct(modelData.act)
            }
        }
    }
}
