// The mascot as a waiting indicator, in the variant of the appearance; the platform's spinner, scaled to the same
// size, when the resource is missing.
import QtQuick
import QtQuick.Controls.Basic
import Orvanel

Item {
    id: root
    required property real size
    readonly property string resource: MascotLooks.thinkingName(root.V5Env.v5IsDark)

    implicitWidth: root.size
    implicitHeight: root.size
    Accessible.ignored: true

    Loader {
        anchors.fill: parent
        sourceComponent: MascotLooks.exists(root.resource) ? mascot : spinner
    }
    Component {
        id: mascot
        AnimatedGIFView {
            objectName: "mascot"
            name: root.resource
            size: root.size
            animates: true
        }
    }
    Component {
        id: spinner
        Item {
            BusyIndicator {
                objectName: "spinner"
                anchors.centerIn: parent
                width: MascotLooks.spinnerSide
                height: MascotLooks.spinnerSide
                padding: 0
                scale: MascotLooks.spinnerScale(root.size)
                running: root.ScreenPresence.shown
            }
        }
    }
}
