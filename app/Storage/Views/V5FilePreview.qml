// The inspector's picture of a file: its thumbnail from the shared resolver, fitted inside 4 points and never
// cropped, or a quiet placeholder that says why there is none. 190 points high; hidden from accessibility.
import QtQuick
import QtQuick.Window
import Orvanel

Item {
    id: root
    required property string path
    property bool isDirectory: false
    property real side: 320
    readonly property bool hasImage: picture.hasImage

    implicitHeight: 190
    height: 190
    Accessible.ignored: true

    Rectangle {
        anchors.fill: parent
        radius: 12
        color: root.V5Env.tokens.sunken
    }
    FileThumbnailPicture {
        id: picture
        objectName: "previewPicture"
        anchors.fill: parent
        anchors.margins: 4
        path: root.path
        side: root.side
        // Kept on screen while empty: the resolver is only asked for a picture that is shown.
        opacity: picture.hasImage ? 1 : 0
    }
    Column {
        objectName: "previewPlaceholder"
        anchors.centerIn: parent
        visible: !picture.hasImage
        spacing: 4

        V5IconView {
            anchors.horizontalCenter: parent.horizontalCenter
            icon: V5StorageLooks.firstScanIcon
            box: 40
            glyph: 24
            tint: root.V5Env.tokens.ink3
        }
        Text {
            objectName: "previewWord"
            anchors.horizontalCenter: parent.horizontalCenter
            text: V5StorageLooks.previewWord(root.path, root.isDirectory)
            font: V5StorageLooks.plainLabel
            color: root.V5Env.tokens.ink3
        }
    }
    Rectangle {
        objectName: "previewBorder"
        anchors.fill: parent
        radius: 12
        color: "transparent"
        border.color: root.V5Env.tokens.stroke
        border.width: V5Looks.hairline(Screen.devicePixelRatio)
    }
}
