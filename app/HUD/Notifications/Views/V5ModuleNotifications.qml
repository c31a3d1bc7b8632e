// The notifications module of the notch: how many notifications wait and from how many applications, beside the
// newest ones, each with its application, age, title and readable body and an action opening the application. It
// keeps only the hovered row and whether the list is expanded. Texts from other programs are plain text.
import QtQuick
import QtQuick.Layouts
import Orvanel

Item {
    id: root
    required property V5ModeleDeNotifications notifications
    property var survolee: null
    property bool deploye: false
    readonly property var vue: {
        root.notifications.revision;
        return root.notifications.presentation(root.deploye);
    }

    signal surOuvrirLApplication(string identifiant)
    signal surOuvrirConfidentialite()

    Layout.fillWidth: true
    Layout.fillHeight: true
    implicitWidth: 700
    implicitHeight: 236

    V5EtatVide {
        objectName: "vide"
        visible: root.vue.vue !== "liste"
        anchors.fill: parent
        glyphe: root.vue.vide ? root.vue.vide.glyphe : root.vue.glyphe
        mot: root.vue.vide ? root.vue.vide.mot : ""
        precision: root.vue.vide ? root.vue.vide.precision : ""
        gestes: root.vue.vide ? root.vue.vide.gestes : []
        enCours: root.vue.vide ? root.vue.vide.enCours : false
        onGeste: (id) => {
            if (id === "confidentialite")
                root.surOuvrirConfidentialite();
        }
    }

    RowLayout {
        objectName: "liste"
        visible: root.vue.vue === "liste"
        anchors.fill: parent
        spacing: 16

        V5FondDeTuile {
            objectName: "essentiel"
            etirable: true
            Layout.fillWidth: false
            Layout.preferredWidth: 248
            Layout.alignment: Qt.AlignTop | Qt.AlignLeft

            ColumnLayout {
                spacing: 8
                Layout.fillWidth: true
                Layout.fillHeight: true

                V5Tuile.EnTete {
                    glyphe: root.vue.glyphe
                    titre: "En attente"
                }
                V5Tuile.Heros {
                    objectName: "figure"
                    valeur: root.vue.figure || ""
                    unite: ""
                    teinte: V5HudLooks.donnee
                }
                V5Tuile.Legende {
                    objectName: "legende"
                    visible: (root.vue.legende || "") !== ""
                    text: root.vue.legende || ""
                }
                Item {
                    Layout.fillHeight: true
                }
                V5BoutonAPrise {
                    id: controle
                    objectName: "controle"
                    visible: root.vue.controle !== undefined && root.vue.controle !== null
                    dessin: 22
                    verticale: 24
                    mot: controle.visible ? root.vue.controle.aide : ""
                    onAction: root.deploye = !root.deploye

                    Item {
                        implicitWidth: rangeeDuControle.implicitWidth + 24
                        implicitHeight: 22

                        V5Shape {
                            anchors.fill: parent
                            capsule: true
                            continuous: true
                            fill: V5HudLooks.releveDoux
                        }
                        Row {
                            id: rangeeDuControle
                            anchors.centerIn: parent
                            spacing: 4

                            Text {
                                objectName: "motDuControle"
                                anchors.verticalCenter: parent.verticalCenter
                                text: controle.visible ? root.vue.controle.mot : ""
                                textFormat: Text.PlainText
                                font: V5AgendaLooks.label()
                                color: V5HudLooks.moyenne
                                Accessible.ignored: true
                            }
                            Text {
                                objectName: "chevron"
                                readonly property string nom: controle.visible ? root.vue.controle.chevron : ""
                                anchors.verticalCenter: parent.verticalCenter
                                text: V5HudLooks.symbole(nom)
                                font: V5HudLooks.symboleDeCommande
                                color: V5HudLooks.faible
                                Accessible.ignored: true
                            }
                        }
                    }
                }
            }
        }

        V5FondDeTuile {
            objectName: "rangees"
            etirable: true
            Layout.alignment: Qt.AlignTop

            V5ListeQuiDefile {
                fondu: 34

                ColumnLayout {
                    spacing: 9
                    Layout.fillWidth: true

                    Repeater {
                        model: root.vue.lignes || []

                        Item {
                            id: rangee
                            required property var modelData
                            readonly property bool estSurvolee: root.survolee === rangee.modelData.id
                            objectName: "notification_" + rangee.modelData.id
                            implicitHeight: contenu.implicitHeight
                            Layout.fillWidth: true
                            Accessible.role: Accessible.StaticText
                            Accessible.name: rangee.modelData.nom + ", " + rangee.modelData.ecoule + ", "
                                             + rangee.modelData.titre
                                             + (rangee.modelData.corps !== "" ? ", " + rangee.modelData.corps : "")

                            HoverHandler {
                                onHoveredChanged: {
                                    if (hovered)
                                        root.survolee = rangee.modelData.id;
                                    else
                                        root.survolee = root.notifications.apresSortie(root.survolee,
                                                                                       rangee.modelData.id);
                                }
                            }

                            RowLayout {
                                id: contenu
                                anchors.left: parent.left
                                anchors.right: parent.right
                                spacing: 8

                                Item {
                                    Layout.preferredWidth: 26
                                    Layout.preferredHeight: 26
                                    Layout.alignment: Qt.AlignTop
                                    Accessible.ignored: true

                                    V5IconeAjustee {
                                        id: icone
                                        objectName: "icone"
                                        anchors.fill: parent
                                        fournisseur: root.notifications.icones
                                        identifiant: rangee.modelData.application
                                        visible: icone.aUneImage
                                    }
                                    V5Shape {
                                        objectName: "carre"
                                        anchors.fill: parent
                                        visible: !icone.aUneImage
                                        radius: 5
                                        continuous: true
                                        fill: V5HudLooks.releveDoux
                                    }
                                }
                                ColumnLayout {
                                    spacing: 1
                                    Layout.fillWidth: true
                                    Layout.alignment: Qt.AlignTop
                                    Accessible.ignored: true

                                    RowLayout {
                                        spacing: 8
                                        Layout.fillWidth: true

                                        Text {
                                            objectName: "nom"
                                            text: rangee.modelData.nom
                                            textFormat: Text.PlainText
                                            font: V5AgendaLooks.label()
                                            color: V5HudLooks.faible
                                            maximumLineCount: 1
                                            elide: Text.ElideRight
                                            Layout.fillWidth: true
                                            Layout.minimumWidth: 0
                                        }
                                        Text {
                                            objectName: "ecoule"
                                            text: rangee.modelData.ecoule
                                            textFormat: Text.PlainText
                                            font: V5AgendaLooks.label()
                                            color: V5HudLooks.faible
                                            Layout.leftMargin: 8
                                        }
                                    }
                                    Text {
                                        objectName: "titre"
                                        text: rangee.modelData.titre
                                        textFormat: Text.PlainText
                                        font: V5AgendaLooks.bodyStrong()
                                        color: V5HudLooks.forte
                                        maximumLineCount: 1
                                        elide: Text.ElideRight
                                        Layout.fillWidth: true
                                    }
                                    Text {
                                        objectName: "corps"
                                        visible: rangee.modelData.corps !== ""
                                        text: rangee.modelData.corps
                                        textFormat: Text.PlainText
                                        font: V5AgendaLooks.label()
                                        color: V5HudLooks.moyenne
                                        wrapMode: Text.Wrap
                                        maximumLineCount: 2
                                        elide: Text.ElideRight
                                        Layout.fillWidth: true
                                    }
                                }
                                V5ActionsDeLigne {
                                    objectName: "actions"
                                    survolee: rangee.estSurvolee
                                    Layout.alignment: Qt.AlignTop
                                    // Only where this desktop has the application to open.
                                    actions: rangee.modelData.ouvrable
                                             ? [{id: "ouvrir", symbole: "arrow.up.forward.app",
                                                 aide: rangee.modelData.aide, destructeur: false}]
                                             : []
                                    onDeclenchee: (id) => {
                                        if (id === "ouvrir")
                                            root.surOuvrirLApplication(rangee.modelData.application);
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
