// The typed-duration field: up to three digits of minutes in a capsule, a launch button once they read as minutes.
// Return and the button launch, Escape cancels; every rule and the order of the calls are V5ChampDeDureeVue's.
// A press takes the item focus and reports it through `surSaisie(true)`: making the panel take the keys is the
// receiver's answer.
import QtQuick
import Orvanel

Item {
    id: root
    required property var surLancer   // function (secondes)
    required property var surSaisie   // function (actif)
    readonly property alias saisieDuree: regles.saisieDuree
    readonly property alias saisieActive: regles.saisieActive

    implicitWidth: rangee.implicitWidth + 24
    implicitHeight: rangee.implicitHeight + 12

    V5ChampDeDureeVue {
        id: regles
        onSurLancer: secondes => root.surLancer(secondes)
        onSurSaisie: actif => root.surSaisie(actif)
        onSaisieDureeChanged: {
            if (champ.text !== regles.saisieDuree)
                champ.text = regles.saisieDuree;
        }
        onSaisieActiveChanged: {
            if (!regles.saisieActive && champ.activeFocus)
                champ.focus = false;
        }
    }

    V5Shape {
        objectName: "capsule"
        anchors.fill: parent
        capsule: true
        continuous: true
        fill: regles.saisieActive ? V5HudLooks.releve : V5HudLooks.releveDoux
    }

    Row {
        id: rangee
        x: 12
        y: 6
        spacing: 4

        TextInput {
            id: champ
            objectName: "champ"
            width: 44
            anchors.verticalCenter: parent.verticalCenter
            font: regles.police
            color: V5HudLooks.forte
            selectionColor: V5HudLooks.releve
            horizontalAlignment: TextInput.AlignHCenter
            clip: false
            onTextEdited: {
                regles.changerLeTexte(champ.text);
                if (champ.text !== regles.saisieDuree)
                    champ.text = regles.saisieDuree;
            }
            onActiveFocusChanged: regles.changerLeFocus(champ.activeFocus)
            onAccepted: regles.lancerLaSaisie()
            Keys.onEscapePressed: regles.annuler()
            Accessible.name: "Autre…"

            // At its natural size, wider than the field if need be, and taking no click: a press reaches the
            // field beneath.
            Text {
                objectName: "invite"
                anchors.centerIn: parent
                visible: champ.text === ""
                text: "Autre…"
                textFormat: Text.PlainText
                font: regles.police
                color: V5HudLooks.moyenne
                Accessible.ignored: true
            }
        }

        Item {
            id: bouton
            objectName: "lancer"
            visible: regles.boutonVisible
            anchors.verticalCenter: parent.verticalCenter
            implicitWidth: fleche.implicitWidth
            implicitHeight: fleche.implicitHeight
            Accessible.role: Accessible.Button
            Accessible.name: regles.libelleDuBouton
            Accessible.onPressAction: regles.lancerLaSaisie()

            Text {
                id: fleche
                text: regles.glypheDuBouton
                font: regles.symboleDuBouton
                color: V5HudLooks.forte
                Accessible.ignored: true
            }
            MouseArea {
                anchors.fill: parent
                onClicked: regles.lancerLaSaisie()
            }
        }
    }
}
