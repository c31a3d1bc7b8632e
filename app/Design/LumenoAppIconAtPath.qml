// A first-generation icon of a bundle or file path: the picture stretched to the rounded square, or the bare
// sunken square while there is none. `cornerRadius` left unset gives 0.26 x size.
import QtQuick
import Orvanel

Item {
    id: root
    required property string path
    required property real size
    property real cornerRadius: NaN
    readonly property appIconLook look: AppIconLooks.lumenoAtPath(root.size, root.cornerRadius, root.V5Env.v5IsDark)

    implicitWidth: root.size
    implicitHeight: root.size
    Accessible.ignored: true

    AppIconLookup {
        id: lookup
        source: AppIconLooks.atPath(root.path)
    }
    AppIconPicture {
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
}
