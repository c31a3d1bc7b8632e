// A first-generation application icon by name: the picture stretched to the rounded square, or the initial in
// the persona's display face on its sunken ground while there is none.
import QtQuick
import Orvanel

Item {
    id: root
    required property string name
    required property real size
    readonly property appIconLook look: AppIconLooks.lumeno(root.name, root.size, root.V5Env.v5IsDark)

    implicitWidth: root.size
    implicitHeight: root.size
    Accessible.ignored: true

    AppIconLookup {
        id: lookup
        source: AppIconLooks.named(root.name)
    }
    AppIconPicture {
        id: picture
        objectName: "picture"
        anchors.centerIn: parent
        width: root.size
        height: root.size
        file: lookup.picture
        fits: root.look.fits
        radius: root.look.radius
        fill: root.look.fill
        edge: root.look.edge
    }
    Text {
        objectName: "letter"
        anchors.centerIn: picture
        visible: !picture.hasImage
        text: root.look.letter
        font: root.look.letterFont
        color: root.look.letterColor
        Accessible.ignored: true
    }
}
