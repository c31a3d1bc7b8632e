// The overview page in the window's shell before its first sample, at widths that lay its rows side by side and
// stacked, drawn at its real size and shown reduced to fit the half that holds it.
import QtQuick
import Orvanel

Column {
    id: root
    required property Item half
    required property var content

    spacing: 16

    Repeater {
        model: [1300, 900]

        delegate: Item {
            id: frame
            required property int modelData
            readonly property real reduction: root.width / frame.modelData
            width: root.width
            height: 820 * frame.reduction

            V5AppShell {
                width: frame.modelData
                height: 820
                scale: frame.reduction
                transformOrigin: Item.TopLeft
                shell: root.content.shell
                machineShortName: "Atelier de Claire"
                content: V5OverviewView {
                    connection: root.content.connection
                    overview: root.content.overview
                    storage: root.content.storage
                    shell: root.content.shell
                }
            }
        }
    }
}
