// The first-generation inspector's update button for one application: amber and filled for an update to apply,
// outlined for the software centre; nothing when the page object offers none. A click goes to the page object,
// which leaves the application's state as it is.
import QtQuick
import Orvanel

LumenoPress {
    id: root
    required property ApplicationsLumenoContent page
    required property string appID
    property bool isDark: false
    readonly property lumenoPalette palette: Lumeno.palette(root.isDark)
    // Re-read whenever a state or an update under way changes.
    readonly property applicationsLumenoUpdate look: {
        root.page.updateStates
        root.page.applyingIDs
        return root.page.updateLook(root.appID)
    }
    readonly property list<real> curve: LumenoControls.curve

    visible: root.look.shown
    enabled: root.look.enabled
    Accessible.name: root.look.text
    onClicked: root.page.updateClicked(root.appID)
    contentItem: Item {
        implicitWidth: label.implicitWidth + 24
        implicitHeight: label.implicitHeight + 16
        V5Shape {
            anchors.fill: parent
            radius: 9
            continuous: true
            fill: root.look.hot ? root.palette.amber : "transparent"
            stroke: root.look.hot ? "transparent"
                                  : Qt.rgba(root.palette.amber.r, root.palette.amber.g, root.palette.amber.b, 0.45)
            strokeWidth: 1
        }
        Row {
            id: label
            anchors.centerIn: parent
            spacing: 7
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: root.look.glyph
                font.family: "Material Icons"
                font.pixelSize: 14
                color: root.look.hot ? root.palette.onAmber : root.palette.amberDeep
            }
            Text {
                objectName: "updateText"
                anchors.verticalCenter: parent.verticalCenter
                text: root.look.text
                textFormat: Text.PlainText
                font: Lumeno.bricolage(Font.DemiBold, 12)
                color: root.look.hot ? root.palette.onAmber : root.palette.amberDeep
            }
        }
    }
}
