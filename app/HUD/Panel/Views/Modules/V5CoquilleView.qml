// The module shell as one view: the black panel hanging from the camera housing (band, module header, the current
// module's content, collapse button) and, 10 points under it, the dock of modules. The panel's hit shape is its
// outline, so the hollow over the housing takes no click. The dock's brand mark and pin menu do nothing here.
import QtQuick
import Orvanel

Item {
    id: root
    // The screen the panel hangs from: {cadre, auxiliaireGauche, auxiliaireDroite, visible}, rectangles.
    required property var ecran
    required property var modules
    required property int courant
    property Component actionsDuModule: null
    property string contexte
    property var surChoix: module => {}
    property var surReduire: () => {}
    // The current module's content.
    property Component contenu: null

    readonly property real creux: V5CoquilleLooks.creux(root.ecran)
    readonly property real bande: V5CoquilleLooks.hauteurBande(root.ecran)
    readonly property size taillePanneau: V5CoquilleLooks.taillePanneau(root.ecran, root.courant)

    implicitWidth: Math.max(root.taillePanneau.width, dock.implicitWidth)
    implicitHeight: root.taillePanneau.height + 10 + dock.height

    Item {
        id: panneau
        objectName: "panneau"
        anchors.horizontalCenter: parent.horizontalCenter
        width: root.taillePanneau.width
        height: root.taillePanneau.height
        containmentMask: silhouette

        V5CoquilleSilhouette {
            id: silhouette
            objectName: "silhouette"
            anchors.fill: parent
            creux: root.creux
            hauteurBande: root.bande
            rayonBas: 18
            couleur: V5HudLooks.fondDuPanneau
        }
        // The panel takes the presses its outline receives, and only those.
        MouseArea {
            objectName: "corps"
            anchors.fill: parent
            containmentMask: silhouette
            acceptedButtons: Qt.AllButtons
        }
        Column {
            x: 27
            y: root.bande
            width: parent.width - 54
            height: parent.height - root.bande - 12
            spacing: 12

            V5EnTeteDeModule {
                id: enTete
                width: parent.width
                glyphe: V5CoquilleLooks.glyphe(root.courant)
                titre: V5CoquilleLooks.titre(root.courant)
                contexte: root.contexte

                Loader {
                    sourceComponent: root.actionsDuModule
                }
            }
            Loader {
                objectName: "contenu"
                width: parent.width
                height: parent.height - enTete.height - parent.spacing
                sourceComponent: root.contenu
            }
        }
        V5BoutonDeReduction {
            objectName: "reduire"
            anchors.right: parent.right
            anchors.rightMargin: 21
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 8
            surReduire: root.surReduire
        }
    }
    V5DockDesModules {
        id: dock
        objectName: "dock"
        anchors.top: panneau.bottom
        anchors.topMargin: 10
        anchors.horizontalCenter: parent.horizontalCenter
        modules: root.modules
        courant: root.courant
        surChoix: root.surChoix
        surOuvrirOrvanel: () => {}
        surEpingler: activite => {}
    }
}
