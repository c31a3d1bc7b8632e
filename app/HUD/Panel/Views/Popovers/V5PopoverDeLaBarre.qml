// The menu-bar popover's card, always dark, 300 wide: the header (the mark, the verdict, the score out of 100), the
// measure rows that unfold one at a time into their detail lines and page button, the footer's button and, under
// it, the application's quit (once the window is closed, the tray item keeps it running). The only state of its own
// is the unfolded row, which survives new content.
import QtQuick
import Orvanel

Rectangle {
    id: root
    // {note, couleurDeLaNote, verdict, modules: [{id, titre, glyphe, valeur, unite, couleur, libelle, lignes, page}]}
    property var contenu: ({verdict: "", modules: []})
    property var ouvertInitial: undefined
    property var ouvert: undefined

    signal surOuvrirPage(string page)
    signal surOuvrirOrvanel()
    signal surQuitter()

    width: V5PopoverLooks.largeur
    height: colonne.height
    color: "black"

    // The first appearance shows its unfolded row at once; later presses animate, unless motion is reduced.
    property bool pret: false
    readonly property bool anime: root.pret && !V5Motion.reduce
    Component.onCompleted: {
        root.ouvert = V5PopoverLooks.aLApparition(root.ouvert, root.ouvertInitial);
        Qt.callLater(() => root.pret = true);
    }

    Column {
        id: colonne
        width: parent.width

        Item {
            objectName: "entete"
            width: parent.width
            height: Math.max(marqueImage.height, textes.height, note.height) + 16 + 8
            Accessible.role: Accessible.StaticText
            Accessible.name: (root.contenu.verdict ?? "") + ", " + V5PopoverLooks.sante + ", " + noteTexte.text
                             + "/100"

            V5BrandMark {
                id: marqueImage
                x: 16
                y: 16 + (parent.height - 24 - height) / 2
                width: 32
                height: 24
                side: 24
                Accessible.ignored: true
            }
            Column {
                id: textes
                x: marqueImage.x + marqueImage.width + 12
                y: 16 + (parent.height - 24 - height) / 2
                width: note.x - 12 - x
                spacing: 2
                Accessible.ignored: true
                Text {
                    objectName: "verdict"
                    width: parent.width
                    text: root.contenu.verdict ?? ""
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: V5PopoverLooks.verdict
                    color: V5PopoverLooks.forte
                }
                Text {
                    objectName: "sante"
                    text: V5PopoverLooks.sante
                    font: V5PopoverLooks.sousTitre
                    color: V5PopoverLooks.moyenne
                }
            }
            Row {
                id: note
                x: parent.width - 16 - width
                y: 16 + (parent.height - 24 - height) / 2
                spacing: 2
                Accessible.ignored: true
                Text {
                    id: noteTexte
                    objectName: "note"
                    text: root.contenu.note === undefined ? V5PopoverLooks.sansNote : String(root.contenu.note)
                    font: V5PopoverLooks.note
                    color: root.contenu.couleurDeLaNote ?? V5PopoverLooks.faible
                }
                Text {
                    objectName: "surCent"
                    anchors.baseline: noteTexte.baseline
                    text: "/100"
                    font: V5PopoverLooks.sousTitre
                    color: V5PopoverLooks.faible
                }
            }
        }

        Item {
            width: parent.width
            height: rangees.height + 16

            Column {
                id: rangees
                objectName: "rangees"
                x: 8
                y: 8
                width: parent.width - 16
                spacing: 2

                Repeater {
                    model: root.contenu.modules ?? []
                    delegate: Column {
                        id: rangee
                        required property var modelData
                        readonly property bool deplie: root.ouvert === rangee.modelData.id
                        objectName: "rangee-" + rangee.modelData.id
                        width: rangees.width

                        Item {
                            id: bouton
                            objectName: "bouton"
                            width: parent.width
                            height: 34
                            Accessible.role: Accessible.Button
                            Accessible.name: rangee.modelData.libelle
                            Accessible.description: V5PopoverLooks.valeurAccessible(rangee.deplie)
                            Accessible.onPressAction: basculer()
                            readonly property string value: V5PopoverLooks.valeurAccessible(rangee.deplie)

                            function basculer() {
                                root.ouvert = V5PopoverLooks.apresPression(root.ouvert, rangee.modelData.id);
                            }

                            V5Shape {
                                anchors.fill: parent
                                radius: 8
                                continuous: true
                                fill: rangee.deplie ? V5PopoverLooks.releveDoux : "transparent"
                            }
                            Text {
                                id: icone
                                x: 12
                                width: 24
                                anchors.verticalCenter: parent.verticalCenter
                                horizontalAlignment: Text.AlignHCenter
                                text: rangee.modelData.glyphe
                                font: V5PopoverLooks.icone
                                color: V5PopoverLooks.moyenne
                            }
                            Text {
                                x: icone.x + icone.width + 12
                                width: figure.x - 12 - x
                                anchors.verticalCenter: parent.verticalCenter
                                text: rangee.modelData.titre
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font: V5PopoverLooks.titreDeRangee
                                color: V5PopoverLooks.forte
                            }
                            Row {
                                id: figure
                                x: chevron.x - 12 - width
                                anchors.verticalCenter: parent.verticalCenter
                                spacing: 2
                                Text {
                                    id: valeur
                                    objectName: "valeur"
                                    text: rangee.modelData.valeur
                                    textFormat: Text.PlainText
                                    font: V5PopoverLooks.valeurDeRangee
                                    color: rangee.modelData.couleur
                                }
                                Text {
                                    objectName: "unite"
                                    visible: rangee.modelData.unite !== ""
                                    anchors.baseline: valeur.baseline
                                    text: rangee.modelData.unite
                                    textFormat: Text.PlainText
                                    font: V5PopoverLooks.sousTitre
                                    color: V5PopoverLooks.moyenne
                                }
                            }
                            Text {
                                id: chevron
                                objectName: "chevron"
                                x: parent.width - 12 - width
                                anchors.verticalCenter: parent.verticalCenter
                                text: V5PopoverLooks.chevron
                                font: V5PopoverLooks.petitGlyphe
                                color: V5PopoverLooks.faible
                                rotation: rangee.deplie ? 90 : 0
                                Accessible.ignored: true
                                Behavior on rotation {
                                    enabled: root.anime
                                    NumberAnimation {
                                        duration: V5PopoverLooks.dureeDuDepli
                                        easing.type: Easing.BezierSpline
                                        easing.bezierCurve: V5PopoverLooks.courbe
                                    }
                                }
                            }
                            MouseArea {
                                anchors.fill: parent
                                onClicked: bouton.basculer()
                            }
                        }

                        Item {
                            id: detail
                            objectName: "detail"
                            width: parent.width
                            visible: opacity > 0
                            opacity: rangee.deplie ? 1 : 0
                            height: rangee.deplie ? lignes.height + 8 + 12 : 0
                            clip: true
                            readonly property bool enMouvement: fondu.running
                            Behavior on opacity {
                                enabled: root.anime
                                NumberAnimation {
                                    id: fondu
                                    duration: V5PopoverLooks.dureeDuDepli
                                    easing.type: Easing.BezierSpline
                                    easing.bezierCurve: V5PopoverLooks.courbe
                                }
                            }
                            Behavior on height {
                                enabled: root.anime
                                NumberAnimation {
                                    duration: V5PopoverLooks.dureeDuDepli
                                    easing.type: Easing.BezierSpline
                                    easing.bezierCurve: V5PopoverLooks.courbe
                                }
                            }

                            Column {
                                id: lignes
                                x: 48
                                y: 8
                                width: parent.width - 48 - 12
                                spacing: 8
                                Repeater {
                                    model: rangee.modelData.lignes
                                    delegate: Item {
                                        required property var modelData
                                        width: lignes.width
                                        height: nom.height
                                        Text {
                                            id: nom
                                            width: Math.min(implicitWidth, parent.width - chiffre.width - 12)
                                            text: modelData.nom
                                            textFormat: Text.PlainText
                                            elide: Text.ElideRight
                                            maximumLineCount: 1
                                            font: V5PopoverLooks.ligne
                                            color: V5PopoverLooks.moyenne
                                        }
                                        Text {
                                            id: chiffre
                                            anchors.right: parent.right
                                            text: modelData.valeur
                                            textFormat: Text.PlainText
                                            font: V5PopoverLooks.ligne
                                            color: V5PopoverLooks.forte
                                        }
                                    }
                                }
                                Item {
                                    objectName: "page"
                                    readonly property bool offerte: rangee.modelData.page !== ""
                                    visible: offerte
                                    width: motDePage.implicitWidth + 24
                                    // 8 below the lines; read from the page, not the visibility, which follows
                                    // the detail's fading.
                                    height: offerte ? 24 + 8 - lignes.spacing : 0
                                    Accessible.role: Accessible.Button
                                    Accessible.name: motDePage.text
                                    Accessible.onPressAction: root.surOuvrirPage(rangee.modelData.page)
                                    Item {
                                        y: parent.height - 24
                                        width: parent.width
                                        height: 24
                                        V5Shape {
                                            anchors.fill: parent
                                            capsule: true
                                            continuous: true
                                            fill: V5PopoverLooks.releve
                                        }
                                        Text {
                                            id: motDePage
                                            anchors.centerIn: parent
                                            text: "Ouvrir " + rangee.modelData.page
                                            font: V5PopoverLooks.bouton
                                            color: V5PopoverLooks.forte
                                        }
                                        MouseArea {
                                            objectName: "boutonDePage"
                                            anchors.fill: parent
                                            onClicked: root.surOuvrirPage(rangee.modelData.page)
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }

        Rectangle {
            objectName: "pied"
            width: parent.width
            height: 28 + 24
            color: V5PopoverLooks.releveDoux
            Text {
                objectName: "calcule"
                x: 16
                anchors.verticalCenter: parent.verticalCenter
                text: V5PopoverLooks.calcule
                font: V5PopoverLooks.sousTitre
                color: V5PopoverLooks.faible
            }
            Item {
                objectName: "ouvrirOrvanel"
                x: parent.width - 16 - width
                anchors.verticalCenter: parent.verticalCenter
                width: motOrvanel.implicitWidth + 32
                height: 28
                Accessible.role: Accessible.Button
                Accessible.name: motOrvanel.text
                Accessible.onPressAction: root.surOuvrirOrvanel()
                V5Shape {
                    anchors.fill: parent
                    capsule: true
                    continuous: true
                    fill: V5PopoverLooks.forte
                }
                Text {
                    id: motOrvanel
                    anchors.centerIn: parent
                    text: "Ouvrir Orvanel"
                    font: V5PopoverLooks.bouton
                    color: "black"
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: root.surOuvrirOrvanel()
                }
            }
        }

        Rectangle {
            objectName: "quitterOrvanel"
            width: parent.width
            height: 32
            color: V5PopoverLooks.releveDoux
            Accessible.role: Accessible.Button
            Accessible.name: motQuitter.text
            Accessible.onPressAction: root.surQuitter()
            Rectangle {
                width: parent.width
                height: 1
                color: V5PopoverLooks.releve
            }
            Text {
                id: motQuitter
                x: 16
                anchors.verticalCenter: parent.verticalCenter
                text: V5PopoverLooks.quitter
                font: V5PopoverLooks.bouton
                color: V5PopoverLooks.moyenne
            }
            MouseArea {
                anchors.fill: parent
                onClicked: root.surQuitter()
            }
        }
    }
}
