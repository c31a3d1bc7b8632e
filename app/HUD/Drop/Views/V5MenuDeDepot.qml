// The small menu a drop opens at the pointer (image formats, applications): one entry per text, in order. The
// owner learns the chosen index, then that the menu closed.
import QtQuick
import QtQuick.Controls.Basic

Menu {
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
