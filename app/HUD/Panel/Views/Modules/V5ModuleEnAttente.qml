// What the shell shows for a module whose content is not given yet: its one-line explanation and the size it will
// fill, on a faint rounded card reaching 10 points beyond the text.
import QtQuick
import Orvanel

Item {
    id: root
    required property int module

    Rectangle {
        objectName: "carte"
        x: -10
        y: -10
        width: root.width + 20
        height: root.height + 20
        radius: 12
        color: V5CoquilleLooks.fondDAttente
        border.width: 1
        border.color: V5CoquilleLooks.traitDAttente
    }
    Column {
        spacing: 6
        width: root.width

        Text {
            objectName: "explication"
            width: parent.width
            text: V5CoquilleLooks.explication(root.module)
            font: V5CoquilleLooks.explicationDAttente
            color: V5HudLooks.moyenne
            wrapMode: Text.Wrap
        }
        Text {
            objectName: "taille"
            text: V5CoquilleLooks.ligneDAttente
            font: V5CoquilleLooks.tailleDAttente
            color: V5HudLooks.faible
        }
    }
}
