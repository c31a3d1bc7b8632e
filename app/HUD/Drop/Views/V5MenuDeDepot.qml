// The small menu a drop opens at the pointer (image formats, applications), in the panel's own look: one entry per
// text, in order. The owner learns the chosen index, then that the menu closed.
import QtQuick
import QtQuick.Controls.Basic
import Orvanel

V5MenuDeLEncoche {
    id: root
    required property var entrees

    signal choisi(int index)

    Repeater {
        model: root.entrees

        MenuItem {
            required property int index
            required property string modelData
            text: modelData
            onTriggered: root.choisi(index)
        }
    }
}
