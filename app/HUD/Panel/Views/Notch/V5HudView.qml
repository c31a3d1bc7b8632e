// The notch surface's body: the black silhouette with its glow and light rim, hanging from the panel's top edge,
// its width eased and its height on a spring between the rest and expanded sizes; the rest content or the expanded
// content that the state selects; and the drop target for files. The clip is a rectangle (the software scene graph
// clips no path): the content keeps inside the silhouette through its paddings, and the window's shape cuts the rest.
import QtQuick
import Orvanel

Item {
    id: root
    required property V5HudSurface surface
    readonly property bool reduceMotion: V5Motion.reduce
    readonly property bool auRepos: root.surface.etat === 0

    // The contents, filled by the rest band, the module shell, the alert in the shell, the drop zone and the history
    // column.
    property Component repos: reposDeLEncoche
    property Component coquille: coquilleDeLEncoche
    property Component alerteDansLaCoquille: alerteSeule
    property Component panneauDeDepot: zoneDeDepot
    property Component pileHistorique: colonneHistorique

    V5Env.v5IsDark: true
    Accessible.role: Accessible.Grouping
    Accessible.name: "Encoche"

    Component {
        id: vide
        Item {}
    }
    Component {
        id: coquilleDeLEncoche
        V5CoquilleDeLEncoche {
            surface: root.surface
        }
    }
    Component {
        id: alerteSeule
        Item {
            Column {
                x: 16
                y: 16
                width: Math.max(0, parent.width - 32)
                spacing: 0
                Item {
                    width: 1
                    height: root.surface.hauteurBarre
                }
                Loader {
                    active: root.surface.carteDAlerte.presente
                    width: parent.width
                    height: active ? 108 : 0
                    sourceComponent: V5CarteDAlerte {
                        objectName: "alerteDansLaCoquille"
                        surface: root.surface
                    }
                }
            }
        }
    }
    Component {
        id: zoneDeDepot
        V5PanneauDeDepot {
            objectName: "panneauDeDepot"
            hauteurBarre: root.surface.hauteurBarre
            rangees: root.surface.depot.rangees
            contexte: root.surface.depot.contexte
            aUneSuite: root.surface.depot.aUneSuite
            reste: root.surface.depot.reste
            surLacher: (action, urls, tuile) => root.surface.lacherSur(action, urls, tuile)
            surDevelopper: () => root.surface.developperLeDepot()
        }
    }
    Component {
        id: colonneHistorique
        Item {
            Column {
                x: 12
                width: Math.max(0, parent.width - 24)
                spacing: 0
                V5BandeauDIdentite {
                    width: parent.width
                    surface: root.surface
                }
                V5ColonneDeCartes {
                    objectName: "pileHistorique"
                    width: parent.width
                    surface: root.surface
                }
            }
        }
    }
    Component {
        id: reposDeLEncoche
        V5ReposDeLEncoche {
            surface: root.surface
        }
    }

    // Entering and leaving reach the controller through the window's own drag events; this target takes the drop.
    // Beneath the content, so a piece with a drop target of its own (the portrait) takes its drags first.
    DropArea {
        objectName: "cible"
        anchors.fill: cadre
        keys: ["text/uri-list"]
        onDropped: drop => {
            drop.accepted = root.surface.recevoir(drop.urls);
            drop.acceptProposedAction();
        }
    }

    Item {
        id: cadre
        objectName: "cadre"
        anchors.top: parent.top
        anchors.horizontalCenter: parent.horizontalCenter
        width: root.surface.largeur
        height: root.surface.hauteur
        clip: true

        // The controller's hover: the pointer over the body, its children included.
        HoverHandler {
            objectName: "survol"
            onHoveredChanged: root.surface.survoler(hovered)
        }

        Behavior on width {
            enabled: !root.reduceMotion
            NumberAnimation {
                duration: root.surface.dureeDeLaLargeur
                easing: root.surface.courbeDeLaLargeur
            }
        }
        Behavior on height {
            enabled: !root.reduceMotion
            NumberAnimation {
                duration: root.surface.dureeDuRessort
                easing: root.surface.courbeDuRessort
            }
        }

        V5CorpsDeLEncoche {
            objectName: "corps"
            anchors.fill: parent
            rayonBas: root.surface.rayonBas
            lueur: root.surface.lueur
            reflet: root.surface.reflet
        }

        Item {
            id: contenuAuRepos
            objectName: "contenuAuRepos"
            x: 11
            width: Math.max(0, cadre.width - 22)
            height: root.surface.hauteur
            clip: true
            opacity: root.auRepos ? 1 : 0
            visible: opacity > 0
            Behavior on opacity {
                NumberAnimation {
                    duration: root.surface.fonduDuDeplie
                    easing: root.surface.courbeDeLaLargeur
                }
            }
            Loader {
                anchors.fill: parent
                active: root.auRepos
                sourceComponent: root.repos
            }
        }

        Item {
            id: contenuDeplie
            objectName: "contenuDeplie"
            x: 11
            width: Math.max(0, cadre.width - 22)
            height: root.surface.hauteur
            clip: true
            opacity: 0
            visible: opacity > 0
            Loader {
                objectName: "emplacement"
                anchors.fill: parent
                property string nom: root.surface.deplie
                active: nom !== ""
                sourceComponent: active ? root[nom] : null
            }
        }
    }

    // Once the silhouette has grown, the expanded content fades in; it fades out at once.
    SequentialAnimation {
        id: entreeDuDeplie
        PauseAnimation {
            duration: root.reduceMotion ? 0 : root.surface.attenteDuDeplie
        }
        NumberAnimation {
            target: contenuDeplie
            property: "opacity"
            to: 1
            duration: root.surface.fonduDuDeplie
            easing: root.surface.courbeDeLaLargeur
        }
    }
    NumberAnimation {
        id: sortieDuDeplie
        target: contenuDeplie
        property: "opacity"
        to: 0
        duration: root.surface.fonduDuDeplie
        easing: root.surface.courbeDeLaLargeur
    }
    onAuReposChanged: {
        entreeDuDeplie.stop();
        sortieDuDeplie.stop();
        if (root.auRepos)
            sortieDuDeplie.start();
        else
            entreeDuDeplie.start();
    }
    Component.onCompleted: contenuDeplie.opacity = root.auRepos ? 0 : 1
}
