// An application's icon by name or by path in a rounded square of `size`: the picture fitted inside it, or the
// upper-cased initial on the sunken ground while there is none. Decoration: hidden from accessibility.
import QtQuick
import Orvanel

Item {
    id: root
    required property v5AppIconSource source
    required property real size
    readonly property appIconLook look: AppIconLooks.v5(root.source, root.size, root.V5Env.v5IsDark)

    implicitWidth: root.size
    implicitHeight: root.size
    Accessible.ignored: true

    AppIconLookup {
        id: lookup
        source: root.source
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
