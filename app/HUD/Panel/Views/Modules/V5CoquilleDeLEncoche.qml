// The expanded notch's module shell: under the bar's strip, the open module's header (its back control at a
// detail, the alert signal and the module's button at its list), the module's content, 236 high or 132 folded and
// then clipped, and the dock. Everything it decides comes from the surface's `coquille`.
import QtQuick
import Orvanel

Item {
    id: root
    required property V5HudSurface surface
    readonly property var coquille: root.surface.coquille

    Column {
        x: 16
        width: Math.max(0, root.width - 32)
        spacing: 0

        Item {
            width: 1
            height: root.surface.hauteurBarre
        }
        V5EnTeteDeModule {
            objectName: "enTete"
            width: parent.width
            glyphe: root.coquille.glyphe
            titre: root.coquille.titre
            contexte: root.coquille.contexte
            surRetour: root.coquille.retour ? (() => root.surface.revenirALaListe()) : null

            Row {
                spacing: 6
                V5SignalDAlerte {
                    anchors.verticalCenter: parent.verticalCenter
                    surface: root.surface
                }
                V5BoutonDAgenda {
                    objectName: "actionDuModule"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.coquille.action !== undefined
                    titre: root.coquille.action ? root.coquille.action.titre : ""
                    plein: root.coquille.action ? root.coquille.action.plein : false
                    onAction: root.surface.actionDeLEnTete()
                }
            }
        }
        Item {
            width: 1
            height: 12
        }
        V5CoupeSiReplie {
            objectName: "contenuDuModule"
            width: parent.width
            height: root.coquille.hauteurDuContenu
            replie: root.coquille.replie

            V5ContenuDuModule {
                anchors.fill: parent
                surface: root.surface
                module: root.coquille.courant
            }
        }
        Item {
            width: 1
            height: 12
        }
        V5DockDesModules {
            objectName: "dock"
            anchors.horizontalCenter: parent.horizontalCenter
            modules: root.coquille.modules
            sansContenu: root.coquille.sansContenu
            courant: root.coquille.courant
            epinglee: root.coquille.epinglee
            surChoix: module => root.surface.choisirLeModule(module)
            surOuvrirOrvanel: () => root.surface.ouvrirOrvanel()
            surEpingler: activite => root.surface.epingler(activite ? activite : "")
        }
    }
}
