// The countdown's face, chosen afresh at each tick: at rest (the typed duration and the presets), running or
// paused (the dial, the end or pause line, the requested length, the extension and control chips), finished
// ("Terminé" and the acknowledge chip). It only asks the controller; the next placement shows the result.
import QtQuick
import Orvanel

Item {
    id: root
    required property V5HudSurface surface
    readonly property var face: root.surface.faceDuMinuteur
    readonly property bool coquille: root.surface.coquilleActive
    readonly property QtObject actions: root.surface.actions

    implicitHeight: repos.visible ? repos.implicitHeight : enCours.visible ? enCours.implicitHeight : fin.implicitHeight

    function lancer(secondes) {
        if (root.actions)
            root.actions.minuteur(secondes);
    }
    function arreter() {
        if (root.actions)
            root.actions.minuteur(undefined);
    }

    component Titre: Text {
        visible: root.surface.titreDuMinuteur !== ""
        text: root.surface.titreDuMinuteur
        font.family: V5HudSurfaceLooks.police(11, Font.DemiBold).family
        font.pixelSize: 11
        font.weight: Font.DemiBold
        font.letterSpacing: 0.5
        color: V5HudLooks.faible
    }
    component Ligne: Row {
        property int icone: 0
        property string texte
        spacing: 4
        V5IconView {
            anchors.verticalCenter: parent.verticalCenter
            icon: parent.icone
            box: 14
            glyph: 12
            tint: V5HudLooks.faible
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: parent.texte
            textFormat: Text.PlainText
            font: V5HudSurfaceLooks.police(12, Font.Medium)
            color: V5HudLooks.moyenne
        }
    }

    // At rest.
    Row {
        id: repos
        objectName: "minuteurAuRepos"
        visible: root.face.etat === "repos"
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12
        Titre {
            objectName: "titreDuMinuteur"
            anchors.verticalCenter: parent.verticalCenter
        }
        Item {
            objectName: "espaceDeTete"
            visible: !root.coquille
            width: 12
            height: 1
        }
        V5ChampDeDuree {
            anchors.verticalCenter: parent.verticalCenter
            surLancer: secondes => root.lancer(secondes)
            surSaisie: actif => {
                if (root.actions)
                    root.actions.saisie(actif);
            }
        }
        Repeater {
            model: root.surface.preselections
            V5Pastille {
                required property var modelData
                objectName: "preselection:" + modelData.secondes
                anchors.verticalCenter: parent.verticalCenter
                texte: modelData.texte
                libelle: modelData.libelle
                onAction: root.lancer(modelData.secondes)
            }
        }
        Item {
            objectName: "espaceDeFin"
            visible: root.coquille
            width: 0
            height: 1
        }
    }

    // Running or paused.
    Row {
        id: enCours
        objectName: "minuteurEnCours"
        visible: root.face.etat === "enCours" || root.face.etat === "enPause"
        anchors.centerIn: parent
        spacing: 24
        V5CadranDuMinuteur {
            objectName: "cadranDuMinuteur"
            anchors.verticalCenter: parent.verticalCenter
            progres: root.face.progres
            estompe: root.face.estompe
            restant: root.face.restant
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            Titre {}
            Ligne {
                objectName: "ligneDEtat"
                icone: root.face.iconeDEtat
                texte: root.face.ligneDEtat
            }
            Ligne {
                objectName: "demande"
                icone: root.face.iconeDemande || 0
                texte: root.face.demande
            }
            Item {
                width: rallonges.implicitWidth
                height: rallonges.implicitHeight + 8
                Row {
                    id: rallonges
                    y: 8
                    spacing: 6
                    Repeater {
                        model: root.face.rallonges
                        V5Pastille {
                            required property var modelData
                            objectName: "rallonge:" + modelData.secondes
                            texte: modelData.texte
                            libelle: modelData.libelle
                            onAction: {
                                if (root.actions)
                                    root.actions.rallongeDuMinuteur(modelData.secondes);
                            }
                        }
                    }
                }
            }
            Row {
                spacing: 6
                V5Pastille {
                    objectName: "pause"
                    texte: root.face.pause.texte
                    libelle: root.face.pause.libelle
                    onAction: {
                        if (root.actions)
                            root.actions.pause();
                    }
                }
                V5Pastille {
                    objectName: "arret"
                    texte: root.face.arret.texte
                    libelle: root.face.arret.libelle
                    onAction: root.arreter()
                }
            }
        }
    }

    // Finished.
    Row {
        id: fin
        objectName: "minuteurTermine"
        visible: root.face.etat === "termine"
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12
        Titre {
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            objectName: "termine"
            anchors.verticalCenter: parent.verticalCenter
            text: "Terminé"
            font: V5HudSurfaceLooks.police(24, Font.DemiBold)
            color: V5HudLooks.donnee
        }
        Item {
            width: 12
            height: 1
        }
        V5Pastille {
            objectName: "daccord"
            anchors.verticalCenter: parent.verticalCenter
            texte: root.face.daccord.texte
            appuyee: true
            onAction: root.arreter()
        }
    }
}
