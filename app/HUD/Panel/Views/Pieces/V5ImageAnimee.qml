// A picture file, played when it holds several frames, scaled to the space given with its aspect kept. The file
// is checked before it is shown: an unreadable, hostile or oversized one, or an address that is not a local file,
// leaves the view empty. The file is read again only when the address changes, so rebuilding the view with the
// same address never restarts the frames.
import QtQuick
import Orvanel

Item {
    id: root
    required property url url
    // The address whose picture is shown (or was turned away).
    property url montree
    property bool chargee: false
    readonly property alias image: image

    function charger() {
        if (root.chargee && root.url.toString() === root.montree.toString())
            return;
        root.chargee = true;
        root.montree = root.url;
        image.source = V5HudLooks.imageLisible(root.url);
    }

    onUrlChanged: root.charger()
    Component.onCompleted: root.charger()

    AnimatedImage {
        id: image
        objectName: "image"
        anchors.fill: parent
        fillMode: Image.PreserveAspectFit
        cache: false
        playing: true
        asynchronous: false
    }
}
