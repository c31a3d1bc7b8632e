// Notch modules on the panel's black: the focus start module with its typed-duration field, and the monitor module
// wide with the window's verdict and folded while it waits for its first reading, and the module shell with its
// placeholder content. A gallery section, not a product view.
import QtQuick
import Orvanel

Column {
    id: root
    required property Item half
    required property var content

    spacing: 14

    Rectangle {
        width: root.width
        height: 214
        color: "black"

        V5ModuleConcentration {
            x: 12
            y: 12
            width: parent.width - 24
            height: parent.height - 24
            methode: "quatreVingtDixVingt"
            dureesDuMinuteur: [300, 600, 5400]
            sonActif: false
            reglagePerso: ({})
            surMethode: () => {}
            surDepart: () => {}
            surSon: () => {}
            surMinuteur: () => {}
            surSaisie: () => {}
        }
    }
    Rectangle {
        width: root.width
        height: 224
        color: "black"

        V5ModuleApercu {
            x: 12
            y: 12
            width: parent.width - 24
            height: 200
            sante: root.content.sante
            severite: root.content.severite
            avis: root.content.avis
            vitaux: root.content.vitaux
            pourquoiRien: "premiereMesure"
            surOuvrir: () => {}
            surProcessus: () => {}
        }
    }
    Rectangle {
        width: root.width
        height: 174
        color: "black"

        V5ModuleApercu {
            x: 12
            y: 12
            width: parent.width - 24
            height: 150
            sante: undefined
            severite: root.content.severiteAttente
            avis: root.content.avisAttente
            vitaux: root.content.vitaux
            pourquoiRien: "premiereMesure"
            surOuvrir: () => {}
            surProcessus: () => {}
        }
    }
    Rectangle {
        width: root.width
        height: coquille.height + 24
        color: "#2A2A2A"
        clip: true

        V5CoquilleView {
            id: coquille
            anchors.horizontalCenter: parent.horizontalCenter
            y: 12
            width: implicitWidth
            height: implicitHeight
            ecran: root.content.coquille.ecran
            modules: root.content.coquille.modules
            courant: root.content.coquille.courant
            contexte: "1 à surveiller"
            contenu: Component {
                V5ModuleEnAttente {
                    module: root.content.coquille.courant
                }
            }
        }
    }
}
