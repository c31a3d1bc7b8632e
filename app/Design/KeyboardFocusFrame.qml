// The keyboard's ring in a window's content, around the control the keyboard is on (KeyboardFocus): a rounded
// outline in the focus colour of the window's appearance, a little outside the control.
import QtQuick
import Orvanel

KeyboardFocus {
    id: root
    property color tint: "#2F7DF6"
    ring: Component {
        Rectangle {
            color: "transparent"
            border.width: 2
            border.color: root.tint
            radius: 7
            Accessible.ignored: true
        }
    }
}
