// The result mark of the done screens: a 52-point badge with a check, or a warning triangle when not everything
// went; it pops in once when it first appears, at once under Reduce Motion read then. A later change of `ok` swaps
// the mark without a new pop.
import QtQuick
import Orvanel

Item {
    id: root
    property bool ok: true
    property bool isDark: false
    readonly property lumenoPalette palette: Lumeno.palette(root.isDark)
    property bool pop: false
    readonly property real popScale: root.pop ? 1 : 0.55
    // The glyphs of the symbol face, given by the page.
    required property string checkGlyph
    required property string warningGlyph

    implicitWidth: 52
    implicitHeight: 52

    Item {
        id: badge
        objectName: "badge"
        anchors.fill: parent
        scale: root.popScale
        opacity: root.pop ? 1 : 0
        Behavior on scale {
            id: popSpring
            enabled: false
            SpringAnimation { spring: 7; damping: 0.34; epsilon: 0.001 }
        }
        Behavior on opacity {
            enabled: popSpring.enabled
            NumberAnimation { duration: 200 }
        }
        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: root.ok ? root.palette.goodWash : root.palette.alertWash
        }
        Text {
            objectName: "mark"
            anchors.centerIn: parent
            text: root.ok ? root.checkGlyph : root.warningGlyph
            font.family: "Material Icons"
            font.pixelSize: 28
            color: root.ok ? root.palette.good : root.palette.alert
        }
    }
    // Once, when it first shows.
    function appear() {
        if (root.pop) return
        popSpring.enabled = !V5Motion.reduce
        root.pop = true
    }
    Component.onCompleted: if (root.visible) Qt.callLater(root.appear)
    onVisibleChanged: if (root.visible) root.appear()
}
