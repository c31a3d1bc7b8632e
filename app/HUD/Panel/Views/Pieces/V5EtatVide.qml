// What a notch module shows when it has nothing to display yet: an icon, a few words, one sentence and at most
// two suggested gestures as capsules. Large on a stretched tile, or as a band inside a tile (`compact`). `enCours`
// adds a spinner before the words of the large layout. A gesture is {id, titre, action (optional function),
// teinte (optional colour), secondaire}; `geste` also names the one pressed.
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Orvanel

Item {
    id: root
    required property int glyphe
    required property string mot
    property string precision
    property var gestes: []
    property bool compact: false
    property bool enCours: false
    readonly property var gestesMontres: Array.isArray(root.gestes) ? root.gestes.slice(0, 2) : []
    signal geste(string id)

    Layout.fillWidth: true
    Layout.fillHeight: !root.compact
    implicitWidth: root.compact ? bande.implicitWidth : ample.implicitWidth
    implicitHeight: root.compact ? bande.implicitHeight : ample.implicitHeight
    Accessible.role: Accessible.Grouping
    Accessible.name: root.precision === "" ? root.mot : root.mot + ", " + root.precision

    function declencher(modele) {
        if (typeof modele.action === "function")
            modele.action();
        root.geste(modele.id);
    }

    component Gestes: Row {
        objectName: "gestes"
        spacing: 6
        visible: root.gestesMontres.length > 0

        Repeater {
            model: root.gestesMontres

            V5BoutonAPrise {
                id: bouton
                required property var modelData
                readonly property bool aTeinte: modelData.teinte !== undefined && modelData.teinte !== null
                objectName: "geste_" + modelData.id
                anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                dessin: 22
                verticale: 24
                mot: modelData.titre || ""
                onAction: root.declencher(modelData)

                Item {
                    implicitWidth: titre.implicitWidth + 24
                    implicitHeight: 22

                    V5Shape {
                        objectName: "capsule"
                        anchors.fill: parent
                        capsule: true
                        fill: bouton.modelData.secondaire === true ? V5HudLooks.releveDoux
                              : bouton.aTeinte ? bouton.modelData.teinte : V5HudLooks.forte
                    }
                    Text {
                        id: titre
                        objectName: "titreDuGeste"
                        anchors.centerIn: parent
                        text: bouton.modelData.titre || ""
                        textFormat: Text.PlainText
                        font: V5HudLooks.titreDeGeste
                        color: V5HudLooks.encreDeGeste(bouton.modelData.secondaire === true, bouton.aTeinte)
                        wrapMode: Text.NoWrap
                        Accessible.ignored: true
                    }
                }
            }
        }
    }

    V5FondDeTuile {
        id: ample
        objectName: "ample"
        visible: !root.compact
        anchors.fill: parent
        etirable: true

        RowLayout {
            spacing: 24
            Layout.fillWidth: true
            Layout.fillHeight: true

            V5Shape {
                objectName: "puits"
                radius: 10
                continuous: true
                fill: V5HudLooks.releve
                Layout.preferredWidth: 104
                Layout.preferredHeight: 104
                Layout.alignment: Qt.AlignTop
                Accessible.ignored: true

                V5IconView {
                    anchors.centerIn: parent
                    icon: root.glyphe
                    box: 56
                    glyph: 40
                    tint: V5HudLooks.faible
                }
            }

            ColumnLayout {
                spacing: 6
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.alignment: Qt.AlignTop

                RowLayout {
                    spacing: 8
                    Layout.fillWidth: true

                    BusyIndicator {
                        objectName: "enCours"
                        visible: root.enCours
                        running: root.enCours && !root.compact
                        implicitWidth: 16
                        implicitHeight: 16
                        padding: 0
                        palette.dark: V5HudLooks.faible
                        Accessible.ignored: true
                    }
                    Text {
                        objectName: "motAmple"
                        text: root.mot
                        textFormat: Text.PlainText
                        font: V5HudLooks.motDuVide
                        color: V5HudLooks.forte
                        wrapMode: Text.Wrap
                        Layout.fillWidth: true
                    }
                }
                Text {
                    objectName: "precisionAmple"
                    visible: root.precision !== ""
                    text: root.precision
                    textFormat: Text.PlainText
                    font: V5HudLooks.precisionDuVide
                    color: V5HudLooks.faible
                    wrapMode: Text.Wrap
                    Layout.fillWidth: true
                }
                Gestes {
                    Layout.topMargin: 4
                }
                Item {
                    Layout.fillHeight: true
                }
            }
        }
    }

    RowLayout {
        id: bande
        objectName: "bande"
        visible: root.compact
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        spacing: 16

        V5IconView {
            icon: root.glyphe
            box: 34
            glyph: 26
            tint: V5HudLooks.faible
            Accessible.ignored: true
        }
        ColumnLayout {
            spacing: 2
            Layout.fillWidth: true

            Text {
                objectName: "motCompact"
                text: root.mot
                textFormat: Text.PlainText
                font: V5HudLooks.valeurDeChamp
                color: V5HudLooks.moyenne
                wrapMode: Text.NoWrap
                maximumLineCount: 1
                elide: Text.ElideRight
                Layout.fillWidth: true
            }
            Text {
                objectName: "precisionCompacte"
                visible: root.precision !== ""
                text: root.precision
                textFormat: Text.PlainText
                font: V5HudLooks.enTete
                color: V5HudLooks.faible
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                Layout.fillWidth: true
            }
        }
        Item {
            visible: root.gestesMontres.length > 0
            Layout.preferredWidth: 12
            Layout.minimumWidth: 12
        }
        Gestes {
        }
    }
}
