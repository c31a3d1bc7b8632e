// The module shell's debugging window: the shell on live data, the monitor's module for the monitor and the
// placeholder for every other module. Its dock and collapse button reach the window through the two signals.
import QtQuick
import Orvanel

Item {
    id: root
    property var ecran: ({})
    property var modules: []
    property int courant: 0
    property string contexte: ""
    property int severite: 5  // unknown
    property var sante: undefined
    property var avis: ({})
    property var vitaux: []
    signal choisi(int module)
    signal replie()

    V5Env.v5IsDark: true

    V5CoquilleView {
        anchors.fill: parent
        ecran: root.ecran
        modules: root.modules
        courant: root.courant
        contexte: root.contexte
        surChoix: module => root.choisi(module)
        surReduire: () => root.replie()
        contenu: root.courant === 1 ? moniteur : enAttente
    }

    Component {
        id: moniteur
        V5ModuleApercu {
            sante: root.sante
            severite: root.severite
            avis: root.avis
            vitaux: root.vitaux
            pourquoiRien: "premiereMesure"
            surOuvrir: () => {}
            surProcessus: () => {}
        }
    }
    Component {
        id: enAttente
        V5ModuleEnAttente {
            module: root.courant
        }
    }
}
