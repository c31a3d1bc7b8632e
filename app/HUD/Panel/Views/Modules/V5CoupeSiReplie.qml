// A module's content, clipped to its own rectangle while the module is folded and left whole otherwise.
import QtQuick

Item {
    id: root
    property bool replie: false
    default property alias contenu: boite.data

    clip: root.replie

    Item {
        id: boite
        anchors.fill: parent
    }
}
