// The media module: the artwork, what plays (title on two lines at most, subtitle, album unless it repeats the
// title), the source button and the output chooser, the playback controls; under them the progress bar (with a
// length) and the volume slider. The same view is the module's page and the expanded panel's card, with the values
// of V5ModuleMediasLooks.configuration. It keeps no state: every effect comes back as new values from the caller.
import QtQuick
import Orvanel

Item {
    id: root
    // The record. Texts come from other programs: shown as plain text.
    property string titre: ""
    property var artiste: undefined
    property var album: undefined
    property var duree: undefined  // seconds, or nothing
    property var positionRelevee: undefined
    property var releveA: undefined  // seconds since 2001
    property real vitesse: 0
    property var pochette: undefined  // an image, or nothing
    property var teinte: undefined    // {r, v, b}, or nothing
    property string source: ""

    // The configuration: the page's by default.
    property real cote: 148
    property string pave: "croix"
    property real rythme: 12
    property real ecartDesBandes: 32
    property real hauteurDeLaBandeHaute: 160
    property real hauteurDeLaBandeBasse: 64

    property var volume: undefined      // 0 to 1, or nothing
    property var repetition: undefined  // "aucune", "une", "toutes", or nothing
    property var aleatoire: undefined   // a boolean, or nothing
    property var appareils: []          // {nom, sorte, choisi, disponible} each
    property var sortieEnService: undefined  // the output in service's name, or nothing
    property OrvanelClockHandle horloge: null
    // Whether the media keys reach the player, asked at each render of a record without length.
    property var touchesDisponibles: () => V5ModuleMediasLooks.touchesDisponibles()

    signal surGeste(string geste)
    signal surRepetition()
    signal surAleatoire()
    signal surPosition(real secondes)
    signal surVolume(real niveau)
    signal surAppareil(var appareil)
    signal surSource()
    signal surOuverture()  // the output chooser opens

    readonly property bool avecDuree: root.duree !== undefined && root.duree !== null
    readonly property var valeurs: V5ModuleMediasLooks.valeurs(root.titre, root.artiste, root.album, root.duree,
                                                               root.vitesse, root.teinte, root.source,
                                                               root.repetition, root.aleatoire,
                                                               root.avecDuree || root.touchesDisponibles())
    readonly property var limiteDuBas: V5ModuleMediasLooks.hauteurDeLaBandeBasse(root.duree,
                                                                                root.hauteurDeLaBandeBasse)

    implicitWidth: root.cote + root.rythme + V5ModuleMediasLooks.largeurDuTexte + root.rythme + commandes.width
    implicitHeight: bandeHaute.height + root.ecartDesBandes + bandeBasse.height

    Item {
        id: bandeHaute
        objectName: "bandeHaute"
        width: root.width
        height: Math.min(rangee.height, root.hauteurDeLaBandeHaute)

        Item {
            id: rangee
            width: parent.width
            height: Math.max(pochette.height, colonne.height, commandes.height)

            V5PochetteDeMedia {
                id: pochette
                objectName: "pochette"
                anchors.verticalCenter: parent.verticalCenter
                cote: root.cote
                titre: root.titre
                duree: root.duree
                pochette: root.pochette
                source: root.source
            }

            // The space between the artwork and the controls; the column sits centred in it.
            Item {
                anchors.left: pochette.right
                anchors.leftMargin: root.rythme
                anchors.right: commandes.left
                anchors.rightMargin: root.rythme
                height: parent.height

                Column {
                    id: colonne
                    objectName: "colonne"
                    anchors.centerIn: parent
                    width: V5ModuleMediasLooks.largeurDuTexte
                    spacing: 3

                    Text {
                        objectName: "titre"
                        width: parent.width
                        text: root.valeurs.titre
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        font: V5ModuleMediasLooks.policeDuTitre
                        color: V5ModuleMediasLooks.forte
                    }
                    Text {
                        objectName: "sousTitre"
                        visible: root.valeurs.sousTitre !== undefined
                        width: parent.width
                        text: root.valeurs.sousTitre ?? ""
                        textFormat: Text.PlainText
                        maximumLineCount: 1
                        elide: Text.ElideRight
                        font: V5ModuleMediasLooks.policeDuSousTitre
                        color: root.valeurs.couleurDuSousTitre
                    }
                    Text {
                        objectName: "album"
                        visible: root.valeurs.album !== undefined
                        width: parent.width
                        text: root.valeurs.album ?? ""
                        textFormat: Text.PlainText
                        maximumLineCount: 1
                        elide: Text.ElideRight
                        font: V5ModuleMediasLooks.policeDeLAlbum
                        color: V5ModuleMediasLooks.faible
                    }
                    Item {
                        width: 1
                        height: 3  // with the spacing, 6 above the buttons
                    }
                    Row {
                        spacing: 8

                        Item {
                            id: boutonSource
                            objectName: "boutonSource"
                            visible: root.valeurs.source !== ""
                            width: etiquetteDeLaSource.implicitWidth + 16
                            height: 26
                            anchors.verticalCenter: parent.verticalCenter
                            Accessible.role: Accessible.Button
                            Accessible.name: root.valeurs.libelleDeLaSource
                            Accessible.onPressAction: root.surSource()

                            V5Shape {
                                anchors.fill: parent
                                capsule: true
                                continuous: true
                                fill: V5ModuleMediasLooks.releve
                            }
                            Row {
                                id: etiquetteDeLaSource
                                x: 8
                                anchors.verticalCenter: parent.verticalCenter
                                spacing: 4
                                Accessible.ignored: true
                                Text {
                                    objectName: "nomDeLaSource"
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: root.valeurs.source
                                    textFormat: Text.PlainText
                                    font: V5ModuleMediasLooks.policeDeLaSource
                                    color: V5ModuleMediasLooks.moyenne
                                }
                                Text {
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: V5ModuleMediasLooks.fleche
                                    font: V5ModuleMediasLooks.flecheDeLaSource
                                    color: V5ModuleMediasLooks.moyenne
                                }
                            }
                            MouseArea {
                                anchors.fill: parent
                                onClicked: root.surSource()
                            }
                            V5AideView {
                                anchors.fill: parent
                                texte: root.valeurs.libelleDeLaSource
                            }
                        }
                        V5BoutonDeSortie {
                            objectName: "sortie"
                            anchors.verticalCenter: parent.verticalCenter
                            appareils: root.appareils
                            sortieEnService: root.sortieEnService
                            onSurAppareil: appareil => root.surAppareil(appareil)
                            onSurOuverture: root.surOuverture()
                        }
                    }
                }
            }

            V5CommandesDeLecture {
                id: commandes
                objectName: "commandes"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                enLecture: root.valeurs.enLecture
                commandable: root.valeurs.commandable
                repetition: root.valeurs.repetition
                aleatoire: root.valeurs.aleatoire
                accent: root.valeurs.accent
                disposition: root.pave
                cote: root.cote
                onSurGeste: geste => root.surGeste(geste)
                onSurRepetition: root.surRepetition()
                onSurAleatoire: root.surAleatoire()
                onSurAutoriser: V5ModuleMediasLooks.ouvrirLesReglages()
            }
        }
    }

    Item {
        id: bandeBasse
        objectName: "bandeBasse"
        y: bandeHaute.height + root.ecartDesBandes
        width: root.width
        height: root.limiteDuBas === undefined ? bas.height : Math.min(bas.height, root.limiteDuBas)

        Column {
            id: bas
            anchors.bottom: parent.bottom
            width: parent.width
            spacing: 12

            V5MediaProgression {
                objectName: "progression"
                visible: root.avecDuree
                width: parent.width
                height: visible ? implicitHeight : 0
                duree: root.duree
                positionRelevee: root.positionRelevee
                releveA: root.releveA
                vitesse: root.vitesse
                accent: root.valeurs.accent
                horloge: root.horloge
                onSurPosition: secondes => root.surPosition(secondes)
            }

            Row {
                id: curseurDeVolume
                objectName: "volume"
                anchors.horizontalCenter: parent.horizontalCenter
                width: V5ModuleMediasLooks.largeurDuCurseur
                spacing: 8

                readonly property var valeurs: V5ModuleMediasLooks.curseur(root.volume, piste.width)
                readonly property string value: curseurDeVolume.valeurs.valeur
                Accessible.role: Accessible.Slider
                Accessible.name: "Volume"
                Accessible.onIncreaseAction: if (root.volume !== undefined)
                    root.surVolume(V5ModuleMediasLooks.volumeAjuste(root.volume, 1))
                Accessible.onDecreaseAction: if (root.volume !== undefined)
                    root.surVolume(V5ModuleMediasLooks.volumeAjuste(root.volume, -1))

                Text {
                    objectName: "hautParleur"
                    width: 14
                    anchors.verticalCenter: parent.verticalCenter
                    horizontalAlignment: Text.AlignHCenter
                    text: curseurDeVolume.valeurs.glyphe
                    font: V5ModuleMediasLooks.glypheDuVolume
                    color: V5ModuleMediasLooks.faible
                    Accessible.ignored: true
                }
                // No level to show or to set: said so in place of the track.
                Text {
                    objectName: "volumeIllisible"
                    visible: curseurDeVolume.valeurs.illisible !== undefined
                    width: curseurDeVolume.width - 14 - curseurDeVolume.spacing
                    anchors.verticalCenter: parent.verticalCenter
                    text: curseurDeVolume.valeurs.illisible || ""
                    font: V5HudSurfaceLooks.police(11, Font.Medium)
                    color: V5ModuleMediasLooks.faible
                    elide: Text.ElideRight
                    Accessible.ignored: true
                }
                Item {
                    id: piste
                    objectName: "piste"
                    visible: curseurDeVolume.valeurs.illisible === undefined
                    width: curseurDeVolume.width - 14 - 16 - 2 * curseurDeVolume.spacing
                    height: 22
                    Accessible.ignored: true

                    Item {
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width
                        height: 5

                        V5Shape {
                            anchors.fill: parent
                            capsule: true
                            continuous: true
                            fill: V5ModuleMediasLooks.pisteDuVolume
                        }
                        V5Shape {
                            objectName: "rempli"
                            width: curseurDeVolume.valeurs.remplissage
                            height: parent.height
                            capsule: true
                            continuous: true
                            fill: V5ModuleMediasLooks.moyenne
                        }
                        V5PoigneeDeCurseur {
                            objectName: "bouton"
                            cote: V5ModuleMediasLooks.coteDuBoutonDeVolume
                            x: curseurDeVolume.valeurs.decalageDuBouton
                            y: (parent.height - height) / 2
                        }
                    }
                    MouseArea {
                        anchors.fill: parent
                        preventStealing: true
                        onPressed: mouse => root.surVolume(V5ModuleMediasLooks.niveauTire(mouse.x, piste.width))
                        onPositionChanged: mouse => root.surVolume(V5ModuleMediasLooks.niveauTire(mouse.x, piste.width))
                    }
                }
                Text {
                    visible: curseurDeVolume.valeurs.illisible === undefined
                    width: 16
                    anchors.verticalCenter: parent.verticalCenter
                    horizontalAlignment: Text.AlignHCenter
                    text: V5ModuleMediasLooks.volumeFort
                    font: V5ModuleMediasLooks.glypheDuVolume
                    color: V5ModuleMediasLooks.faible
                    Accessible.ignored: true
                }
            }
        }
    }
}
