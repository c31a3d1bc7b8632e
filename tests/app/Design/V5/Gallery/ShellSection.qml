// The window's shell, expanded and collapsed, drawn at its real width and shown reduced to fit the half that
// holds it. The shell state and the counts are the gallery's fixtures.
import QtQuick
import Orvanel

Column {
    id: root
    required property Item half
    required property var content

    spacing: 16

    Repeater {
        model: [1300, 1000]

        delegate: Item {
            id: frame
            required property int modelData
            readonly property real reduction: root.width / frame.modelData
            width: root.width
            height: 720 * frame.reduction

            V5AppShell {
                width: frame.modelData
                height: 720
                scale: frame.reduction
                transformOrigin: Item.TopLeft
                shell: root.content.shell
                counts: root.content.counts
                machineShortName: root.content.machineShortName
                content: Item {
                    Item {
                        V5PageContext.text: root.content.pageContext
                    }
                }
            }
        }
    }
}
