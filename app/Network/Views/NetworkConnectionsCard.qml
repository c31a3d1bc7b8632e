// The connections grouped by program: the header with its counts, then the capture under way, the rows, or the
// empty list's text. Rows open in place; everything is drawn eagerly, the model's list holding at most 80.
import QtQuick
import Orvanel

NetworkCardFrame {
    id: root
    readonly property orvanelContentPalette contentPalette: OrvanelPalette.of(root.V5Env.v5IsDark)
    required property NetworkContentPage page
    readonly property networkConnectionsLook look: root.page.connectionsByApplication

    NetworkCardHeader {
        objectName: "connectionsHeader"
        title: root.look.title
        Text {
            objectName: "connectionsCount"
            text: root.look.count
            textFormat: Text.PlainText
            font: NetworkConnectionFaces.count
            color: root.contentPalette.vCText2
        }
    }
    Item {
        objectName: "connectionsMessage"
        visible: root.look.body !== "rows"
        width: root.width
        height: visible ? message.implicitHeight + (root.look.body === "capturing" ? 56 : 64) : 0
        Text {
            id: message
            anchors.centerIn: parent
            width: parent.width - 28
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: root.look.message
            textFormat: Text.PlainText
            font: root.look.body === "capturing" ? NetworkConnectionFaces.capturing : NetworkConnectionFaces.empty
            color: root.look.body === "capturing" ? root.contentPalette.vCMuted : root.contentPalette.vCText2
        }
    }
    Column {
        objectName: "groupRows"
        visible: root.look.body === "rows"
        width: root.width
        Repeater {
            model: root.look.body === "rows" ? root.look.groups : []
            delegate: NetworkAppGroupRow {
                required property networkAppGroupLook modelData
                required property int index
                width: root.width
                group: modelData
                first: index === 0
                onToggled: root.page.toggleApp(modelData.id)
            }
        }
    }
}
