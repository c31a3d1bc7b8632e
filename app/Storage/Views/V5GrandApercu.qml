// The large preview of an explorer item: its caption over a rounded sunken area that holds the video player, the
// item's thumbnail fitted whole, or the loading card until the thumbnail is there. An item without a preview
// leaves the view empty, taking no room. The thumbnail is asked for by path: another item clears the picture at
// once, and a new height asks for nothing.
import QtQuick
import Orvanel

Item {
    id: root
    required property v5BrowseNode node
    property real hauteur: 300
    readonly property v5GrandApercuLook look: V5GrandApercuLooks.look(root.node, root.hauteur, root.V5Env.v5IsDark)
    readonly property int content: V5GrandApercuLooks.content(root.node, picture.hasImage)

    visible: root.look.shown
    implicitWidth: caption.implicitWidth
    implicitHeight: root.look.shown ? column.implicitHeight : 0

    Column {
        id: column
        width: root.width
        spacing: root.look.spacing

        Text {
            id: caption
            objectName: "caption"
            text: root.look.caption
            font: root.look.captionFont
            color: root.look.captionColor
        }
        Item {
            id: area
            objectName: "area"
            width: column.width
            height: root.look.areaHeight
            clip: true

            V5Shape {
                anchors.fill: parent
                radius: root.look.areaRadius
                fill: root.look.areaColor
            }
            FileThumbnailPicture {
                id: picture
                objectName: "picture"
                anchors.fill: parent
                // Stays visible while the thumbnail loads: a hidden picture asks for nothing.
                visible: root.look.thumbnailPath !== ""
                path: root.look.thumbnailPath
                side: root.look.thumbnailSide
                cornerRadius: root.look.areaRadius
                Accessible.role: Accessible.Graphic
                Accessible.name: root.look.imageAccessibleName
                Accessible.ignored: root.content !== V5GrandApercuLooks.Image
            }
            V5CardLoading {
                objectName: "loading"
                anchors.fill: parent
                visible: root.content === V5GrandApercuLooks.Loading
                what: root.look.loadingText
                tint: root.look.loadingTint
                minHeight: 0
                centred: true
            }
            Loader {
                id: video
                objectName: "video"
                anchors.fill: parent
                active: root.content === V5GrandApercuLooks.Video
                sourceComponent: V5LecteurVideo {
                    url: root.look.videoUrl
                    Accessible.name: root.look.videoAccessibleName
                }
            }
        }
    }
}
