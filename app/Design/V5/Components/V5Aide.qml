// Hover help for the element it is placed in: a V5AideView centred over it, out of hit testing, whose text is also
// the element's accessible description. Clicks, drags, scrolls and the element's own hover go on as before.
import QtQuick
import Orvanel

V5AideView {
    id: root
    anchors.centerIn: parent
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    z: 1

    Binding {
        target: root.parent
        property: "Accessible.description"
        value: root.texte
        when: root.parent !== null
    }
}
