// The notch's rest content: the history band or the activity band around the camera housing (or only the housing's
// width when the band is cleared), as one accessible button that opens the panel.
import QtQuick
import Orvanel

Item {
    id: root
    required property V5HudSurface surface
    readonly property var r: root.surface ? root.surface.repos : ({})
    readonly property bool reduceMotion: V5Motion.reduce
    readonly property var hauteursDesBarres: [0.45, 0.9, 0.65, 1.0]

    Accessible.role: Accessible.Button
    Accessible.name: "Encoche"
    Accessible.description: root.r.indice
    Accessible.onPressAction: root.surface.ouvrirLEncoche()

    Item {
        id: cadre
        objectName: "cadreDuRepos"
        width: parent.width
        height: root.r.hauteur >= 0 ? root.r.hauteur : parent.height
        y: root.r.enHaut ? 0 : (parent.height - height) / 2

        Item {
            objectName: "effacee"
            visible: root.r.choix === "effacee"
            anchors.horizontalCenter: parent.horizontalCenter
            width: root.r.creux
            height: parent.height
        }

        Row {
            objectName: "bande"
            visible: root.r.choix !== "effacee"
            anchors.centerIn: parent
            height: parent.height

            Loader {
                objectName: "flancGauche"
                property var flanc: root.r.gauche
                property bool gauche: true
                width: root.r.flancGauche > 0 ? root.r.flancGauche : implicitWidth
                height: parent.height
                active: root.r.choix !== "effacee" && !!flanc
                sourceComponent: root.r.choix === "historique" ? historique : activite
            }
            Item {
                objectName: "creux"
                visible: root.r.creux > 0
                width: root.r.creux
                height: parent.height
            }
            Loader {
                objectName: "flancDroit"
                property var flanc: root.r.droite
                property bool gauche: false
                width: root.r.flancDroit > 0 ? root.r.flancDroit : implicitWidth
                height: parent.height
                active: root.r.choix !== "effacee" && !!flanc
                sourceComponent: root.r.choix === "historique" ? historique : activite
            }
        }
    }

    // A flank's content placed in its frame: with padding, hugging `aligne` ("avant", "apres" or "centre").
    component Place: Item {
        id: place
        required property var flanc
        property string aligne: "centre"
        default property alias contenu: porteur.data
        implicitWidth: porteur.childrenRect.width + place.flanc.avant + place.flanc.apres
        implicitHeight: porteur.childrenRect.height
        Item {
            id: porteur
            width: childrenRect.width
            height: place.height
            x: place.aligne === "avant" ? place.flanc.avant
               : place.aligne === "apres" ? place.width - place.flanc.apres - width
               : place.flanc.avant + (place.width - place.flanc.avant - place.flanc.apres - width) / 2
        }
    }

    component Picto: V5IconView {
        required property var organe
        icon: organe.symbole
        box: organe.cote
        glyph: organe.glyphe
        tint: organe.teinte
        accessibilityLabel: organe.etiquette
        Accessible.ignored: true
    }

    Component {
        id: historique
        Place {
            objectName: "flanc-" + flanc.cas
            flanc: parent && parent.flanc ? parent.flanc : ({cas: "", avant: 0, apres: 0})
            readonly property bool gauche: parent ? parent.gauche : true
            aligne: gauche ? "apres" : "avant"

            Row {
                visible: flanc.cas === "media"
                anchors.verticalCenter: parent.verticalCenter
                spacing: 7
                V5PochetteDeMedia {
                    cote: 20
                    titre: flanc.titre || ""
                    anchors.verticalCenter: parent.verticalCenter
                }
                Text {
                    objectName: "titre"
                    anchors.verticalCenter: parent.verticalCenter
                    text: flanc.titre || ""
                    textFormat: Text.PlainText
                    font: V5HudSurfaceLooks.police(11, Font.Medium)
                    color: V5HudLooks.moyenne
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    width: Math.min(implicitWidth, 108)
                    Accessible.ignored: true
                }
            }
            V5MediaVisualiseur {
                visible: flanc.cas === "visualiseur"
                anchors.verticalCenter: parent.verticalCenter
                anime: visible && !root.reduceMotion
                teinte: V5HudLooks.forte
                hauteurs: root.hauteursDesBarres
            }
            Row {
                visible: flanc.cas === "memoire" || flanc.cas === "processeur"
                anchors.verticalCenter: parent.verticalCenter
                spacing: 6
                V5IconView {
                    anchors.verticalCenter: parent.verticalCenter
                    icon: flanc.symbole
                    box: 15
                    glyph: 14
                    tint: flanc.teinte
                    accessibilityLabel: flanc.etiquetteDeLIcone || ""
                }
                Row {
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 2
                    Text {
                        id: valeur
                        objectName: "valeur"
                        text: flanc.valeur || ""
                        textFormat: Text.PlainText
                        font: V5HudSurfaceLooks.police(17, Font.DemiBold)
                        color: V5HudLooks.forte
                        width: Math.max(implicitWidth, flanc.largeurMinimale || 0)
                        horizontalAlignment: Text.AlignRight
                        Accessible.ignored: true
                    }
                    Text {
                        visible: text !== ""
                        anchors.baseline: valeur.baseline
                        text: flanc.unite || ""
                        textFormat: Text.PlainText
                        font: V5HudSurfaceLooks.police(11, Font.DemiBold)
                        color: V5HudLooks.moyenne
                        Accessible.ignored: true
                    }
                }
            }
            Row {
                visible: flanc.cas === "batterie"
                anchors.verticalCenter: parent.verticalCenter
                spacing: 6
                V5IconView {
                    anchors.verticalCenter: parent.verticalCenter
                    icon: flanc.symbole
                    box: 15
                    glyph: 14
                    tint: flanc.teinte
                    accessibilityLabel: "Batterie"
                }
                Text {
                    objectName: "charge"
                    anchors.verticalCenter: parent.verticalCenter
                    text: flanc.texte || ""
                    textFormat: Text.PlainText
                    font: V5HudSurfaceLooks.police(17, Font.DemiBold)
                    color: V5HudLooks.forte
                    Accessible.ignored: true
                }
            }
            V5HudAttenteLoader {
                visible: flanc.cas === "attente"
                anchors.verticalCenter: parent.verticalCenter
                anime: visible && !root.reduceMotion
                Accessible.name: flanc.etiquette || ""
            }
        }
    }

    Component {
        id: activite
        Place {
            id: flancDActivite
            objectName: "activite-" + flanc.cas
            flanc: parent && parent.flanc ? parent.flanc : ({cas: "", avant: 0, apres: 0})
            readonly property bool gauche: parent ? parent.gauche : true
            aligne: flanc.barresSeules ? "apres"
                    : !root.r.aUneEncoche ? "centre" : (gauche ? "avant" : "apres")

            // A measure: the figure and its icon, mirrored on the right of a housing.
            Row {
                objectName: "paire"
                visible: flanc.cas === "paire"
                anchors.verticalCenter: parent.verticalCenter
                opacity: flanc.opacite === undefined ? 1 : flanc.opacite
                spacing: flanc.espacement || 0
                layoutDirection: flanc.figureDAbord ? Qt.RightToLeft : Qt.LeftToRight
                Picto {
                    anchors.verticalCenter: parent.verticalCenter
                    organe: flanc.organe || ({symbole: 0, cote: 15, glyphe: 14, teinte: "transparent", etiquette: ""})
                    visible: flanc.cas === "paire" && flanc.organe.icone
                }
                Item {
                    visible: flanc.cas === "paire" && !flanc.organe.icone
                    width: flanc.organe ? flanc.organe.cote : 0
                    height: width
                }
                Text {
                    objectName: "figure"
                    anchors.verticalCenter: parent.verticalCenter
                    text: flanc.texte || ""
                    textFormat: Text.PlainText
                    font: V5HudSurfaceLooks.police(flanc.taille || 17, Font.DemiBold)
                    color: flanc.teinte || V5HudLooks.forte
                    width: flanc.largeur || implicitWidth
                    horizontalAlignment: flanc.figureDAbord ? Text.AlignRight : Text.AlignLeft
                    Accessible.ignored: true
                }
            }

            // Any other content: the ornament, then the word or figure.
            Row {
                objectName: "contenu"
                visible: flanc.cas === "contenu"
                anchors.verticalCenter: parent.verticalCenter
                spacing: 7
                V5PochetteDeMedia {
                    visible: flanc.ornement === "pochette"
                    anchors.verticalCenter: parent.verticalCenter
                    cote: 20
                    titre: root.r.titreDuMedia
                }
                V5MediaVisualiseur {
                    objectName: "barres"
                    visible: flanc.ornement === "visualiseur"
                    anchors.verticalCenter: parent.verticalCenter
                    anime: visible && root.r.joue && !root.reduceMotion
                    teinte: V5HudLooks.forte
                    hauteurs: root.hauteursDesBarres
                }
                Picto {
                    visible: flanc.ornement === "organe"
                    anchors.verticalCenter: parent.verticalCenter
                    organe: flanc.organe || ({symbole: 0, cote: 15, glyphe: 14, teinte: "transparent", etiquette: ""})
                }
                Loader {
                    anchors.verticalCenter: parent.verticalCenter
                    readonly property var mot: flanc.mot
                    active: !!mot
                    sourceComponent: mot && mot.defile ? defilant : immobile
                }
            }
        }
    }

    Component {
        id: immobile
        Text {
            objectName: "mot"
            readonly property var mot: parent ? parent.mot : null
            text: mot ? mot.texte : ""
            textFormat: Text.PlainText
            font: V5HudSurfaceLooks.police(mot ? mot.taille : 11, mot ? mot.poids : Font.Normal)
            color: mot ? mot.teinte : V5HudLooks.forte
            opacity: mot ? mot.opacite : 1
            maximumLineCount: 1
            width: Math.max(implicitWidth, mot ? mot.largeurMinimale : 0)
            Accessible.ignored: true
        }
    }
    Component {
        id: defilant
        V5TexteQuiDefile {
            objectName: "motQuiDefile"
            readonly property var mot: parent ? parent.mot : null
            texte: mot ? mot.texte : ""
            police: V5HudSurfaceLooks.police(mot ? mot.taille : 11, mot ? mot.poids : Font.Normal)
            teinte: mot ? mot.teinte : V5HudLooks.forte
            opacity: mot ? mot.opacite : 1
            largeur: mot ? mot.borne : 0
            largeurDuTexte: mot ? mot.largeurDuTexte : 0
            anime: !root.reduceMotion
            width: Math.max(largeur, mot ? mot.largeurMinimale : 0)
            Accessible.ignored: true
        }
    }
}
