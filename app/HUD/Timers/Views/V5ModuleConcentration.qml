// The focus start module: a summary tile (the chime switch, five methods and a free countdown, the start button)
// and a tile of choices (one card per method, one chip per preset, the typed-duration field). What each shows, and
// what a tap does, comes from V5ModuleConcentrationVue; the picked choice lives as long as this view.
import QtQuick
import QtQuick.Layouts
import Orvanel

Item {
    id: root
    required property string methode  // the stored method's name, "pomodoro"...
    required property var dureesDuMinuteur  // the three presets, seconds
    required property bool sonActif
    required property var reglagePerso  // {travail, pauseCourte, pauseLongue, avantLaLongue}
    required property var surMethode  // function (methode)
    required property var surDepart  // function ({sorte, methode | duree})
    required property var surSon  // function (actif)
    required property var surMinuteur  // function (secondes)
    required property var surSaisie  // function (actif)

    implicitWidth: rangee.implicitWidth
    implicitHeight: rangee.implicitHeight

    V5ModuleConcentrationVue {
        id: vue
        methode: root.methode
        dureesDuMinuteur: root.dureesDuMinuteur
        sonActif: root.sonActif
        reglagePerso: root.reglagePerso
        onSurMethode: methode => root.surMethode(methode)
        onSurDepart: choix => root.surDepart(choix)
        onSurSon: actif => root.surSon(actif)
    }

    RowLayout {
        id: rangee
        anchors.fill: parent
        spacing: 16

        // Summary.
        V5FondDeTuile {
            objectName: "resume"
            etirable: true
            Layout.fillWidth: false
            Layout.preferredWidth: 248 + 2 * marge
            Layout.alignment: Qt.AlignTop

            ColumnLayout {
                spacing: 8
                Layout.fillWidth: true
                Layout.fillHeight: true

                Item {
                    Layout.fillWidth: true
                    implicitHeight: Math.max(enTete.implicitHeight, interrupteur.implicitHeight)

                    V5Tuile.EnTete {
                        id: enTete
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        glyphe: vue.glyphe
                        titre: "Concentration"
                    }
                    V5PetiteCommande {
                        id: interrupteur
                        objectName: "interrupteurDuSon"
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        avecFond: true
                        symbole: vue.interrupteur.symbole
                        mot: vue.interrupteur.mot
                        aide: vue.interrupteur.bulle
                        teinte: vue.interrupteur.teinte
                        onAction: vue.basculerLeSon()
                    }
                }
                V5Tuile.Heros {
                    objectName: "methodesOffertes"
                    valeur: String(vue.methodesOffertes)
                    unite: "méthodes"
                    teinte: V5HudLooks.donnee
                }
                V5Tuile.Legende {
                    text: "et un minuteur libre"
                }
                Item {
                    Layout.fillHeight: true
                }
                Item {
                    id: depart
                    objectName: "boutonDeDepart"
                    implicitWidth: lecture.implicitWidth + 5 + texteDuDepart.implicitWidth + 24
                    implicitHeight: 26
                    Layout.preferredWidth: implicitWidth
                    Layout.maximumWidth: 248
                    Accessible.role: Accessible.Button
                    Accessible.name: vue.texteDuDepart
                    Accessible.onPressAction: vue.demarrer()

                    V5Shape {
                        anchors.fill: parent
                        capsule: true
                        continuous: true
                        fill: V5HudLooks.forte
                    }
                    Text {
                        id: lecture
                        x: 12
                        anchors.verticalCenter: parent.verticalCenter
                        text: V5HudLooks.symbole("play.fill")
                        font: V5HudLooks.symboleDeCommande
                        color: "black"
                        Accessible.ignored: true
                    }
                    Text {
                        id: texteDuDepart
                        objectName: "texteDuDepart"
                        x: lecture.x + lecture.implicitWidth + 5
                        width: Math.max(0, depart.width - x - 12)
                        anchors.verticalCenter: parent.verticalCenter
                        text: vue.texteDuDepart
                        textFormat: Text.PlainText
                        font: vue.texteDePastille
                        color: "black"
                        wrapMode: Text.NoWrap
                        maximumLineCount: 1
                        elide: Text.ElideRight
                        Accessible.ignored: true
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: vue.demarrer()
                    }
                }
            }
        }

        // Choices.
        V5FondDeTuile {
            objectName: "choix"
            etirable: true
            Layout.alignment: Qt.AlignTop

            ColumnLayout {
                spacing: 12
                Layout.fillWidth: true
                Layout.fillHeight: true

                Section {
                    text: "Rythme de concentration"
                }
                RowLayout {
                    spacing: 6
                    Layout.fillWidth: true

                    Repeater {
                        model: vue.cartes
                        delegate: Carte {}
                    }
                }
                Section {
                    text: "Minuteur"
                }
                RowLayout {
                    spacing: 6
                    Layout.fillWidth: true

                    Repeater {
                        model: vue.pastilles
                        delegate: Pastille {}
                    }
                    V5ChampDeDuree {
                        objectName: "champDeDuree"
                        surLancer: secondes => root.surMinuteur(secondes)
                        surSaisie: actif => root.surSaisie(actif)
                        Layout.alignment: Qt.AlignVCenter
                    }
                }
                Item {
                    Layout.fillHeight: true
                }
            }
        }
    }

    component Section: Text {
        textFormat: Text.PlainText
        font: vue.etiquetteDeSection
        color: V5HudLooks.faible
        Layout.fillWidth: true
        elide: Text.ElideRight
    }

    // One method: title, subtitle, the rhythm bar at the bottom; the five share the row's width and height.
    component Carte: Item {
        id: carte
        required property var modelData
        objectName: "carte-" + carte.modelData.methode
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.preferredWidth: 1
        implicitHeight: contenuDeCarte.implicitHeight + 14
        // Squeezed below its height by a short panel, the card keeps its content inside its rounded ground.
        clip: true
        Accessible.role: Accessible.Button
        Accessible.name: carte.modelData.libelleAccessible
        Accessible.selectable: true
        Accessible.selected: carte.modelData.choisie
        Accessible.onPressAction: vue.toucherLaCarte(carte.modelData.methode)

        V5Shape {
            objectName: "fond"
            anchors.fill: parent
            radius: 10
            continuous: true
            fill: carte.modelData.choisie ? V5HudLooks.forte : V5HudLooks.releveDoux
        }
        ColumnLayout {
            id: contenuDeCarte
            x: 8
            y: 7
            width: carte.width - 16
            height: carte.height - 14
            spacing: 3

            Text {
                objectName: "titre"
                text: carte.modelData.titre
                textFormat: Text.PlainText
                font: vue.titreDeCarte
                color: carte.modelData.choisie ? "black" : V5HudLooks.forte
                wrapMode: Text.Wrap
                maximumLineCount: 2
                Layout.fillWidth: true
                Accessible.ignored: true
            }
            Text {
                objectName: "sousTitre"
                visible: carte.modelData.sousTitre !== ""
                text: carte.modelData.sousTitre
                textFormat: Text.PlainText
                font: vue.sousTitreDeCarte
                color: carte.modelData.choisie ? Qt.rgba(0, 0, 0, 0.66) : V5HudLooks.faible
                wrapMode: Text.Wrap
                maximumLineCount: 2
                Layout.fillWidth: true
                Accessible.ignored: true
            }
            Item {
                Layout.fillHeight: true
            }
            Item {
                id: barre
                objectName: "barreDeRythme"
                visible: carte.modelData.aUneBarre
                readonly property real pause: vue.largeurDeLaPause(carte.modelData.travail, carte.modelData.pause,
                                                                   barre.width)
                Layout.fillWidth: true
                Layout.preferredHeight: 6
                Accessible.ignored: true

                V5Shape {
                    objectName: "travail"
                    y: 2
                    width: Math.max(0, barre.width - barre.pause - 1)
                    height: 4
                    capsule: true
                    continuous: true
                    fill: carte.modelData.couleurDuTravail
                }
                V5Shape {
                    objectName: "pause"
                    x: barre.width - barre.pause
                    y: 2
                    width: barre.pause
                    height: 4
                    capsule: true
                    continuous: true
                    fill: carte.modelData.couleurDeLaPause
                }
            }
        }
        MouseArea {
            anchors.fill: parent
            onClicked: vue.toucherLaCarte(carte.modelData.methode)
        }
        V5AideView {
            anchors.fill: parent
            texte: carte.modelData.bulle
        }
    }

    // One preset: a capsule that only picks; the start button starts it.
    component Pastille: Item {
        id: pastille
        required property var modelData
        objectName: "pastille-" + pastille.modelData.duree
        implicitWidth: libelle.implicitWidth + 24
        implicitHeight: Math.max(24, libelle.implicitHeight + 12)
        Layout.alignment: Qt.AlignVCenter
        Accessible.role: Accessible.Button
        Accessible.name: pastille.modelData.explication
        Accessible.selectable: true
        Accessible.selected: pastille.modelData.choisie
        Accessible.onPressAction: vue.toucherLaPastille(pastille.modelData.duree)

        V5Shape {
            objectName: "fond"
            anchors.fill: parent
            capsule: true
            continuous: true
            fill: pastille.modelData.choisie ? V5HudLooks.forte : V5HudLooks.releveDoux
        }
        Text {
            id: libelle
            anchors.centerIn: parent
            text: pastille.modelData.libelle
            textFormat: Text.PlainText
            font: vue.texteDePastille
            color: pastille.modelData.choisie ? "black" : V5HudLooks.moyenne
            Accessible.ignored: true
        }
        MouseArea {
            anchors.fill: parent
            onClicked: vue.toucherLaPastille(pastille.modelData.duree)
        }
        V5AideView {
            anchors.fill: parent
            texte: pastille.modelData.explication
        }
    }
}
