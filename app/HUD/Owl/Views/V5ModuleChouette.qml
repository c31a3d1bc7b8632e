// The owl module of the notch: a drop zone with a dashed border that also opens the document chooser, then the
// paste of the clipboard's text and the way into the text window. It only sets the workshop's source and opens the
// window, through `module` (V5ModuleChouette); its texts follow the workshop.
import QtQuick
import QtQuick.Layouts
import Orvanel

RowLayout {
    id: root
    property QtObject atelier: null
    property QtObject module: null
    property bool surLaCible: false

    readonly property var valeurs: root.atelier ? root.atelier.valeursDuModule : ({})

    spacing: 16

    component Entree: Item {
        id: entree
        required property string symbole
        required property string titre
        required property string detail
        required property string mot
        signal action()
        Layout.fillWidth: true
        Layout.fillHeight: true
        Accessible.role: Accessible.Button
        Accessible.name: entree.mot
        Accessible.onPressAction: entree.action()

        V5Shape {
            anchors.fill: parent
            radius: 10
            continuous: true
            fill: V5HudLooks.releveDoux
        }
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 12
            anchors.rightMargin: 12
            spacing: 12
            Rectangle {
                implicitWidth: 28
                implicitHeight: 28
                radius: 14
                color: V5HudLooks.releve
                Text {
                    anchors.centerIn: parent
                    text: V5WidgetVolantLooks.symbole(entree.symbole)
                    font: V5ChouetteLooks.icone
                    color: V5HudLooks.forte
                    Accessible.ignored: true
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Text {
                    text: entree.titre
                    font: V5ChouetteLooks.titre
                    color: V5HudLooks.forte
                    maximumLineCount: 1
                }
                Text {
                    Layout.fillWidth: true
                    text: entree.detail
                    textFormat: Text.PlainText
                    font: V5ChouetteLooks.petit
                    color: V5HudLooks.faible
                    elide: Text.ElideMiddle
                    maximumLineCount: 1
                }
            }
            Text {
                text: V5WidgetVolantLooks.symbole("arrow.up.right")
                font: V5WidgetVolantLooks.symboleMoyen
                color: V5HudLooks.faible
                Accessible.ignored: true
            }
        }
        MouseArea {
            anchors.fill: parent
            onClicked: entree.action()
        }
        V5AideView {
            anchors.fill: parent
            texte: entree.mot
        }
    }

    Item {
        id: cible
        objectName: "cible"
        Layout.preferredWidth: 248
        Layout.fillHeight: true
        Accessible.role: Accessible.Button
        Accessible.name: "Choisir ou déposer un document à lire"
        Accessible.onPressAction: if (root.module) root.module.choisirUnDocument()

        V5ZoneDeDepotToile {
            objectName: "bord"
            anchors.fill: parent
            allume: root.surLaCible
        }
        ColumnLayout {
            anchors.fill: parent
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            spacing: 4
            Item { Layout.fillHeight: true }
            V5Watermark {
                objectName: "marque"
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: 30
                Layout.preferredHeight: 30
                teinte: root.surLaCible ? V5HudLooks.forte : V5HudLooks.faible
            }
            Text {
                objectName: "invite"
                Layout.alignment: Qt.AlignHCenter
                text: root.surLaCible ? "Lâchez ici." : "Déposez un document."
                font: V5ChouetteLooks.titre
                color: V5HudLooks.moyenne
            }
            Text {
                Layout.alignment: Qt.AlignHCenter
                text: "…ou cliquez pour le choisir."
                font: V5ChouetteLooks.petit
                color: V5HudLooks.faible
            }
            Text {
                objectName: "formats"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: root.valeurs.formats ?? ""
                font: V5ChouetteLooks.petit
                color: V5HudLooks.faible
                wrapMode: Text.WordWrap
                maximumLineCount: 2
            }
            Item { Layout.fillHeight: true }
        }
        MouseArea {
            anchors.fill: parent
            onClicked: if (root.module) root.module.choisirUnDocument()
        }
        V5AideView {
            anchors.fill: parent
            texte: "Choisir un document à lire, ou en déposer un ici"
        }
        DropArea {
            objectName: "depot"
            anchors.fill: parent
            keys: ["text/uri-list"]
            onEntered: (drag) => { root.surLaCible = drag.hasUrls }
            onExited: root.surLaCible = false
            onDropped: (drop) => {
                root.surLaCible = false
                if (root.module && root.module.recevoir(drop.urls))
                    drop.accept(Qt.CopyAction)
            }
        }
    }

    ColumnLayout {
        Layout.fillWidth: true
        Layout.fillHeight: true
        spacing: 12
        Entree {
            objectName: "coller"
            symbole: "doc.on.clipboard"
            titre: root.valeurs.collerTitre ?? ""
            detail: root.valeurs.collerDetail ?? ""
            mot: root.valeurs.collerMot ?? ""
            onAction: if (root.module) root.module.coller()
        }
        Entree {
            objectName: "ouvrir"
            symbole: "macwindow"
            titre: root.valeurs.fenetreTitre ?? ""
            detail: root.valeurs.fenetreDetail ?? ""
            mot: root.valeurs.fenetreMot ?? ""
            onAction: if (root.module) root.module.ouvrir()
        }
    }
}
