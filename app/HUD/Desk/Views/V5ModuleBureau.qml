// The desk: eight slots in two rows of four, each a tile of its widget or an empty place, and in edit mode the
// gallery of the kinds not placed. In edit mode a filled slot drags its payload as plain text and every slot takes
// dropped texts; outside it nothing drags and nothing is a drop target. Every gesture leaves through a signal:
// the owner changes the composition and hands it back.
import QtQuick
import QtQuick.Layouts
import Orvanel

Item {
    id: root
    // Eight widget numbers (V5WidgetDeBureau), -1 for an empty slot.
    required property var emplacements
    required property V5ModeleDuBureau bureau
    required property bool enComposition
    property bool sombre: true
    property OrvanelClockHandle horloge: null
    // The designated slot and the slot under a drag live here, as long as the module does.
    readonly property V5ModuleBureauVue etat: vue

    signal surOuvrir(int module)
    signal surPoser(int widget, int emplacement)
    signal surRetirer(int emplacement)
    signal surDeplacer(int de, int vers)
    signal surMedia(string geste)  // "bascule", "suivant" or "precedent"
    signal surPauseMinuteur()
    signal surArretMinuteur()
    signal surCouperLeSon()
    signal surComposer()

    V5ModuleBureauVue {
        id: vue
        emplacements: root.emplacements
        enComposition: root.enComposition
        bureau: root.bureau
        onSurOuvrir: module => root.surOuvrir(module)
        onSurPoser: (widget, emplacement) => root.surPoser(widget, emplacement)
        onSurRetirer: emplacement => root.surRetirer(emplacement)
        onSurDeplacer: (de, vers) => root.surDeplacer(de, vers)
        onSurComposer: root.surComposer()
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 8

        Repeater {
            model: 2

            RowLayout {
                id: rangee
                required property int index
                spacing: 8
                Layout.fillWidth: true
                Layout.fillHeight: true

                Repeater {
                    model: 4

                    Cellule {
                        required property int index
                        emplacement: rangee.index * 4 + index
                    }
                }
            }
        }

        Flickable {
            id: galerie
            objectName: "galerie"
            visible: root.enComposition
            Layout.fillWidth: true
            Layout.preferredHeight: 26
            contentWidth: rangeeDePuces.width
            contentHeight: height
            flickableDirection: Flickable.HorizontalFlick
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            Row {
                id: rangeeDePuces
                x: Math.max(0, (galerie.width - width) / 2)
                height: galerie.height
                spacing: 4

                Repeater {
                    model: vue.puces

                    Item {
                        id: puce
                        required property var modelData
                        objectName: "puce_" + puce.modelData.brut
                        width: contenuDePuce.implicitWidth + 16
                        height: contenuDePuce.implicitHeight + 10
                        anchors.verticalCenter: parent.verticalCenter
                        Accessible.role: Accessible.Button
                        Accessible.name: puce.modelData.titre
                        Accessible.onPressAction: vue.poser(puce.modelData.widget)

                        V5Shape {
                            anchors.fill: parent
                            capsule: true
                            fill: V5HudLooks.releveDoux
                        }
                        Row {
                            id: contenuDePuce
                            anchors.centerIn: parent
                            spacing: 5
                            V5IconView {
                                icon: puce.modelData.glyphe
                                box: 14
                                glyph: 11
                                tint: V5HudLooks.moyenne
                                anchors.verticalCenter: parent.verticalCenter
                            }
                            Text {
                                text: puce.modelData.titre
                                textFormat: Text.PlainText
                                font: vue.policeDePuce
                                color: V5HudLooks.moyenne
                                anchors.verticalCenter: parent.verticalCenter
                            }
                        }
                        MouseArea {
                            anchors.fill: parent
                            onClicked: vue.poser(puce.modelData.widget)
                        }
                    }
                }

                Text {
                    objectName: "phrase"
                    visible: vue.phrase !== ""
                    anchors.verticalCenter: parent.verticalCenter
                    text: vue.phrase
                    textFormat: Text.PlainText
                    font: vue.policeDeLaPhrase
                    color: V5HudLooks.faible
                }
            }
        }
    }

    component Cellule: Item {
        id: cellule
        required property int emplacement
        readonly property int widget: vue.emplacements[cellule.emplacement]
        // Empty outside edit mode and for an empty slot: nothing to drag.
        readonly property string charge: {
            vue.emplacements;
            vue.enComposition;
            return vue.charge(cellule.emplacement);
        }

        objectName: "emplacement_" + cellule.emplacement
        Layout.fillWidth: true
        Layout.fillHeight: true

        Drag.active: cellule.charge !== "" && saisie.drag.active
        Drag.dragType: Drag.Automatic
        Drag.supportedActions: Qt.MoveAction
        Drag.mimeData: ({ "text/plain": cellule.charge })

        // What a press moves while the slot is dragged: nothing on screen moves.
        Item {
            id: fantome
        }

        V5CommeUnBouton {
            id: tuile
            objectName: "tuile"
            anchors.fill: parent
            visible: cellule.widget >= 0
            mot: vue.titre(cellule.widget)
            onAction: vue.toucher(cellule.emplacement)

            V5Shape {
                id: fondDeTuile
                anchors.fill: parent
                radius: 17
                fill: V5HudLooks.releveDoux
            }
            MouseArea {
                id: saisie
                objectName: "saisie"
                anchors.fill: parent
                containmentMask: fondDeTuile
                drag.target: cellule.charge !== "" ? fantome : null
                onClicked: vue.toucher(cellule.emplacement)
            }
            ColumnLayout {
                anchors.fill: parent
                anchors.margins: 12
                spacing: 4

                RowLayout {
                    objectName: "enTete"
                    spacing: 5
                    Layout.fillWidth: true
                    Layout.preferredHeight: 24
                    Layout.maximumHeight: 24

                    Item {
                        objectName: "signe"
                        Layout.preferredWidth: 14
                        Layout.preferredHeight: 14
                        Accessible.ignored: true
                        V5IconView {
                            visible: !vue.filigrane(cellule.widget)
                            anchors.fill: parent
                            icon: vue.glyphe(cellule.widget)
                            box: 14
                            glyph: 11
                            tint: V5HudLooks.faible
                        }
                        V5Watermark {
                            objectName: "filigrane"
                            visible: vue.filigrane(cellule.widget)
                            anchors.centerIn: parent
                            width: 11
                            height: 11
                            teinte: vue.teinteDuSigne
                        }
                    }
                    Text {
                        objectName: "titreCourt"
                        text: vue.titreCourt(cellule.widget)
                        textFormat: Text.PlainText
                        font: vue.policeDuTitre
                        color: V5HudLooks.faible
                        maximumLineCount: 1
                    }
                    Item {
                        Layout.fillWidth: true
                    }
                    V5CommandesDeWidget {
                        objectName: "commandes"
                        visible: !root.enComposition
                        bureau: root.bureau
                        widget: Math.max(0, cellule.widget)
                        onGeste: geste => {
                            switch (geste) {
                            case "pauseMinuteur": root.surPauseMinuteur(); break;
                            case "arretMinuteur": root.surArretMinuteur(); break;
                            case "couperLeSon": root.surCouperLeSon(); break;
                            default: root.surMedia(geste);
                            }
                        }
                    }
                }
                Item {
                    objectName: "avantLeCorps"
                    Layout.fillHeight: true
                }
                V5CorpsDeWidget {
                    objectName: "corps"
                    Layout.fillWidth: true
                    bureau: root.bureau
                    widget: Math.max(0, cellule.widget)
                    sombre: root.sombre
                    horloge: root.horloge
                }
                Item {
                    objectName: "apresLeCorps"
                    visible: {
                        root.bureau.revision;
                        vue.emplacements;
                        return !vue.enBas(cellule.emplacement);
                    }
                    Layout.fillHeight: true
                }
            }
        }

        V5BoutonAPrise {
            objectName: "retrait"
            visible: root.enComposition && cellule.widget >= 0
            x: -4
            y: -4
            dessin: 16
            mot: vue.libelleDuRetrait(cellule.emplacement)
            onAction: vue.retirer(cellule.emplacement)

            V5Shape {
                width: 16
                height: 16
                capsule: true
                fill: V5HudLooks.forte
                Text {
                    anchors.centerIn: parent
                    text: vue.symboleDeRetrait
                    font: vue.policeDeRetrait
                    color: "black"
                }
            }
        }

        Item {
            objectName: "vide"
            anchors.fill: parent
            visible: cellule.widget < 0
            Accessible.role: Accessible.Button
            Accessible.name: vue.libelleDeLaPlace(cellule.emplacement)
            Accessible.focusable: true
            Accessible.onPressAction: vue.toucher(cellule.emplacement)

            V5PlaceVide {
                id: place
                objectName: "place"
                anchors.fill: parent
                designee: root.enComposition && vue.cible === cellule.emplacement
            }
            Text {
                anchors.centerIn: parent
                text: vue.symboleDePlace
                font: vue.policeDePlace
                color: V5HudLooks.faible
            }
            MouseArea {
                anchors.fill: parent
                containmentMask: place
                onClicked: vue.toucher(cellule.emplacement)
            }
        }

        // Over the slot while a drag hovers it; never in the way of a click.
        V5Shape {
            objectName: "viseur"
            anchors.fill: parent
            enabled: false
            radius: 17
            fill: V5HudLooks.releve
            stroke: V5HudLooks.moyenne
            strokeWidth: 1
            opacity: vue.survole === cellule.emplacement ? 1 : 0
        }

        DropArea {
            objectName: "depot"
            anchors.fill: parent
            enabled: root.enComposition
            keys: ["text/plain"]
            onEntered: vue.survoler(cellule.emplacement)
            onExited: vue.quitter(cellule.emplacement)
            onDropped: drop => {
                const accepte = vue.deposer(drop.hasText ? [drop.text] : [], cellule.emplacement);
                if (accepte)
                    drop.accept(Qt.MoveAction);
                else
                    drop.accepted = false;
            }
        }
    }
}
