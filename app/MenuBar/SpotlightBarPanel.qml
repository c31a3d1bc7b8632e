// The command bar's panel root, 640 × 420 and transparent: the bar centred in it once the controller has handed
// over its state. Escape anywhere resets and hides; losing the keyboard hides.
import QtQuick
import Orvanel

Item {
    id: root
    property SpotlightBarView bar: null

    width: 640
    height: 420

    Loader {
        objectName: "barLoader"
        anchors.centerIn: parent
        active: root.bar !== null
        sourceComponent: SpotlightBarContent {
            bar: root.bar
        }
    }
    Shortcut {
        sequence: "Escape"
        context: Qt.WindowShortcut
        enabled: root.bar !== null
        onActivated: root.bar.escape()
    }
    Connections {
        target: root.Window.window
        ignoreUnknownSignals: true
        function onActiveChanged() {
            if (root.bar && root.Window.window && !root.Window.window.active) root.bar.keyboardLost()
        }
    }
}
