// The small controls at the trailing end of a desk tile's header, without their disc; each names its gesture.
import QtQuick
import Orvanel

Row {
    id: root
    required property V5ModeleDuBureau bureau
    required property int widget
    readonly property var commandes: {
        root.bureau.revision;
        return root.bureau.commandes(root.widget);
    }
    signal geste(string geste)

    spacing: 4

    Repeater {
        model: root.commandes

        V5PetiteCommande {
            required property var modelData
            objectName: "commande_" + modelData.geste
            anchors.verticalCenter: parent ? parent.verticalCenter : undefined
            symbole: modelData.symbole
            mot: modelData.mot
            teinte: V5HudLooks.moyenne
            avecFond: false
            onAction: root.geste(modelData.geste)
        }
    }
}
