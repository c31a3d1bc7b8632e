// A file's picture in a rounded square of `side`: its thumbnail fitted, else its icon inset by 4, else the bare
// sunken square; a one-device-pixel border. Decoration: hidden from accessibility.
import QtQuick
import QtQuick.Window
import Orvanel

Item {
    id: root
    required property string path
    property real side: 32
    readonly property bool hasImage: picture.hasImage

    implicitWidth: root.side
    implicitHeight: root.side
    Accessible.ignored: true

    Rectangle {
        id: square
        objectName: "square"
        anchors.centerIn: parent
        width: root.side
        height: root.side
        radius: 6
        color: root.V5Env.tokens.sunken
        clip: true

        AppIconLookup {
            id: lookup
            source: AppIconLooks.atPath(root.path)
        }
        AppIconPicture {
            objectName: "icon"
            anchors.fill: parent
            anchors.margins: 4
            visible: !picture.hasImage && lookup.hasPicture
            file: lookup.picture
            fits: true
            fill: "transparent"
        }
        FileThumbnailPicture {
            id: picture
            objectName: "thumbnail"
            anchors.fill: parent
            path: root.path
            side: root.side
            opacity: picture.hasImage ? 1 : 0
            Behavior on opacity {
                enabled: !V5Motion.reduce
                NumberAnimation {
                    duration: 180
                    easing.type: Easing.OutCubic
                }
            }
        }
    }
    Rectangle {
        objectName: "border"
        anchors.fill: square
        radius: 6
        color: "transparent"
        border.color: root.V5Env.tokens.stroke
        border.width: V5Looks.hairline(Screen.devicePixelRatio)
    }
}
