// The identity strip of the expanded notch, in the bar on either side of the camera hollow: the portrait (a drop
// target for an image that becomes the profile photo) with the name when the half is wide enough, and the live
// network throughput.
import QtQuick
import QtQuick.Controls.Basic
import Orvanel

Item {
    id: root
    required property V5HudSurface surface
    readonly property var mesures: root.surface.bandeau
    readonly property var portrait: root.surface.portrait
    readonly property QtObject profil: root.surface.profil
    readonly property string nom: root.profil ? root.profil.nom : ""

    height: 56

    function aDesDonneesImage(formats) {
        return formats.some(f => f.startsWith("image/"));
    }

    Row {
        anchors.fill: parent

        // The left half: portrait and name.
        Item {
            objectName: "identite"
            width: root.mesures.demi
            height: parent.height
            Accessible.role: Accessible.StaticText
            Accessible.name: root.portrait.profil

            Row {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 10

                Item {
                    id: avatar
                    objectName: "avatar"
                    width: 34
                    height: 34
                    Accessible.role: Accessible.Graphic
                    Accessible.name: root.portrait.libelle
                    ToolTip.visible: survolDuPortrait.hovered
                    ToolTip.text: root.portrait.aide

                    Loader {
                        objectName: "photo"
                        anchors.fill: parent
                        active: root.portrait.aUnePhoto
                        visible: active
                        sourceComponent: V5VignetteDePose {
                            rayon: 17
                            image: root.profil.photo
                        }
                    }
                    Rectangle {
                        anchors.fill: parent
                        objectName: "sansPhoto"
                        visible: !root.portrait.aUnePhoto
                        radius: 17
                        color: Qt.rgba(0x51 / 255, 0xD7 / 255, 0x9C / 255, 0.28)
                        Text {
                            objectName: "initiales"
                            anchors.centerIn: parent
                            text: root.profil ? root.profil.initiales : "?"
                            textFormat: Text.PlainText
                            font: V5HudSurfaceLooks.police(13, Font.Bold)
                            color: V5HudLooks.forte
                        }
                    }
                    Rectangle {
                        objectName: "anneau"
                        anchors.fill: parent
                        radius: 17
                        color: "transparent"
                        border.color: root.portrait.anneau
                        border.width: root.portrait.epaisseur
                    }
                    HoverHandler {
                        id: survolDuPortrait
                    }
                    DropArea {
                        objectName: "depotDePhoto"
                        anchors.fill: parent
                        onEntered: drag => {
                            const image = V5HudSurfaceLooks.estUneImage(drag.urls, root.aDesDonneesImage(drag.formats));
                            drag.accepted = image;
                            if (image)
                                root.surface.viserLePortrait(true);
                        }
                        onExited: root.surface.viserLePortrait(false)
                        onDropped: drop => {
                            root.surface.viserLePortrait(false);
                            drop.accepted = root.surface.recevoirUnePhoto(drop.urls, root.aDesDonneesImage(drop.formats));
                            if (drop.accepted)
                                drop.acceptProposedAction();
                        }
                    }
                }
                Text {
                    objectName: "nom"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.mesures.montreLeNom
                    text: root.nom
                    textFormat: Text.PlainText
                    font: V5HudSurfaceLooks.police(15, Font.DemiBold)
                    color: V5HudLooks.forte
                    maximumLineCount: 1
                    Accessible.ignored: true
                }
            }
        }

        // The gap: the hollow exactly, or at least 24 points without one.
        Item {
            objectName: "creux"
            width: root.mesures.ecart >= 0 ? root.mesures.ecart
                                           : Math.max(root.mesures.ecartMinimal, root.width - 2 * root.mesures.demi)
            height: parent.height
        }

        // The right half: received and sent.
        Item {
            objectName: "debit"
            width: root.mesures.demi
            height: parent.height
            Accessible.role: Accessible.StaticText
            Accessible.name: root.mesures.montreLeDebit ? root.mesures.libelleDuDebit : ""

            Row {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: 14
                visible: root.mesures.montreLeDebit

                Repeater {
                    model: root.mesures.montreLeDebit ? [{
                            "symbole": "arrow.down",
                            "flux": root.mesures.descente,
                            "pleine": true
                        }, {
                            "symbole": "arrow.up",
                            "flux": root.mesures.montee,
                            "pleine": false
                        }] : []
                    delegate: Row {
                        required property var modelData
                        objectName: "flux-" + modelData.symbole
                        spacing: 4
                        Text {
                            anchors.baseline: chiffre.baseline
                            text: V5HudSurfaceLooks.symbole(modelData.symbole)
                            font: V5HudSurfaceLooks.symboles(11)
                            color: V5HudLooks.faible
                            opacity: modelData.pleine ? 1 : 0.7
                            Accessible.ignored: true
                        }
                        Text {
                            id: chiffre
                            objectName: "chiffre"
                            text: modelData.flux.chiffre
                            textFormat: Text.PlainText
                            font: V5HudSurfaceLooks.police(17, Font.DemiBold)
                            color: V5HudLooks.donnee
                            Accessible.ignored: true
                        }
                        Text {
                            objectName: "unite"
                            anchors.baseline: chiffre.baseline
                            visible: modelData.flux.unite !== ""
                            text: modelData.flux.unite
                            textFormat: Text.PlainText
                            font: V5HudSurfaceLooks.police(11, Font.Medium)
                            color: V5HudLooks.faible
                            Accessible.ignored: true
                        }
                    }
                }
            }
        }
    }
}
