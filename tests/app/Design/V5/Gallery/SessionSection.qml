// The notch's running-session and eye-rest modules on the panel's black, on a clock that never moves. A gallery
// section, not a product view.
import QtQuick
import Orvanel

Column {
    id: root
    required property Item half
    required property var content

    spacing: 12

    Repeater {
        model: [{module: "pomodoro", seance: root.content.seance}, {module: "bienEtre", seance: root.content.repos},
            {module: "bienEtre", seance: root.content.travail}, {module: "bienEtre", seance: root.content.pause}]

        delegate: Rectangle {
            id: cadre
            required property var modelData
            width: Math.min(680, root.width)
            height: 236
            color: "black"
            radius: 16

            V5ModulePomodoro {
                visible: cadre.modelData.module === "pomodoro"
                x: 16; y: 8; width: parent.width - 32; height: 220
                seance: cadre.modelData.seance
                horloge: root.content.horloge
            }
            V5ModuleBienEtre {
                visible: cadre.modelData.module === "bienEtre"
                x: 16; y: 8; width: parent.width - 32; height: 220
                seance: cadre.modelData.seance
                horloge: root.content.horloge
            }
        }
    }
}
