// File pictures in one appearance: thumbnails (a picture, a file with its icon, nothing at the path) and the large
// preview of a picture, of a document still loading and of a video the player cannot read. Each half has files of
// its own: two views of one file at once would leave the second on its icon. A gallery section, not a product view.
import QtQuick
import Orvanel

Column {
    id: root
    required property Item half
    required property var content
    readonly property var files: root.half.V5Env.v5IsDark ? root.content.dark : root.content.light

    spacing: 14

    Row {
        spacing: 12

        Repeater {
            model: root.files.thumbnails

            delegate: V5FileThumbnail {
                required property string modelData
                path: modelData
                side: 48
            }
        }
    }
    Row {
        spacing: 16

        Repeater {
            model: root.files.previews

            delegate: V5GrandApercu {
                required property v5BrowseNode modelData
                width: 220
                hauteur: 180
                node: modelData
            }
        }
    }
}
