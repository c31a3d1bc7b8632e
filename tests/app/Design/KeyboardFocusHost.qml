import QtQuick
import QtQuick.Templates as T
import Orvanel

Window {
    id: window
    width: 400
    height: 300
    property int plainClicks: 0
    property int buttonClicks: 0

    Item {
        id: root
        anchors.fill: parent

        KeyboardFocusFrame {
            objectName: "keyboardFocus"
            host: root
            tint: "red"
        }
        // A control drawn by hand: a role, a place in the Tab chain and its own click.
        Rectangle {
            objectName: "plain"
            x: 20; y: 20; width: 120; height: 40
            activeFocusOnTab: true
            Accessible.role: Accessible.Button
            Accessible.name: "Ouvrir"
            Accessible.onPressAction: window.plainClicks += 1
            MouseArea {
                anchors.fill: parent
                onClicked: window.plainClicks += 1
            }
        }
        // A button of the toolkit.
        T.Button {
            objectName: "button"
            x: 20; y: 100; width: 120; height: 40
            focusPolicy: Qt.TabFocus
            onClicked: window.buttonClicks += 1
        }
        // What is no control takes no ring.
        TextInput {
            objectName: "field"
            x: 20; y: 180; width: 200; height: 30
            activeFocusOnTab: true
        }
        // Out of sight below: the keyboard scrolls it into view.
        Flickable {
            objectName: "scroller"
            x: 200; y: 20; width: 180; height: 120
            contentHeight: 600
            clip: true
            Rectangle {
                objectName: "far"
                y: 500; width: 100; height: 40
                activeFocusOnTab: true
                Accessible.role: Accessible.Button
                Accessible.name: "Plus bas"
            }
        }
    }
}
