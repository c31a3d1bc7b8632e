// The drawn owl in its three moods, side by side, on the persona family's card.
import QtQuick
import Orvanel

Window {
    id: root
    property bool isDark: false
    property bool blinks: false

    width: 3 * 130
    height: 130
    color: Lumeno.palette(root.isDark).card

    Row {
        Repeater {
            model: ["normal", "calm", "wide"]
            Item {
                required property string modelData
                width: 130
                height: 130
                LumenoOwl {
                    objectName: "owl:" + parent.modelData
                    anchors.centerIn: parent
                    size: 110
                    mood: parent.modelData
                    hull: Lumeno.palette(root.isDark).ink
                    blinks: root.blinks
                    isDark: root.isDark
                }
            }
        }
    }
}
