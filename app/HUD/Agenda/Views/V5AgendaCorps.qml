// The access frame of the agenda modules: the invitation while access is still to be asked, the module's own
// content once granted, the refusal screen and its one gesture once refused. The content is the default property.
import QtQuick
import QtQuick.Layouts
import Orvanel

Item {
    id: root
    required property int acces
    property bool autreDomaineAAccorder: false
    property bool demandeEnCours: false
    required property int quoi
    default property alias contenu: contenu.data
    readonly property var cadre: V5AgendaLooks.cadre(root.acces, root.demandeEnCours, root.quoi,
                                                     root.autreDomaineAAccorder)
    signal surAutoriser()
    signal surOuvrirLesReglages()

    Layout.fillWidth: true
    Layout.fillHeight: true
    // The content fills whatever the module is given; only the invitation and the refusal have sizes of their own.
    implicitWidth: root.cadre.corps === "amorce" ? amorce.implicitWidth
                   : root.cadre.corps === "refus" ? refus.implicitWidth : 0
    implicitHeight: root.cadre.corps === "amorce" ? amorce.implicitHeight
                    : root.cadre.corps === "refus" ? refus.implicitHeight : 0

    RowLayout {
        id: amorce
        objectName: "amorce"
        visible: root.cadre.corps === "amorce"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        spacing: 16

        ColumnLayout {
            spacing: 4
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter

            Text {
                objectName: "titreDeLAmorce"
                text: root.cadre.titre
                textFormat: Text.PlainText
                font: V5AgendaLooks.bodyStrong()
                color: V5HudLooks.forte
                wrapMode: Text.Wrap
                Layout.fillWidth: true
            }
            Text {
                objectName: "phraseDeLAmorce"
                text: root.cadre.phrase
                textFormat: Text.PlainText
                font: V5AgendaLooks.label()
                color: V5HudLooks.faible
                wrapMode: Text.Wrap
                Layout.fillWidth: true
            }
        }
        Item {
            Layout.minimumWidth: 12
            Layout.preferredWidth: 12
        }
        V5BoutonDAgenda {
            objectName: "autoriser"
            titre: root.cadre.bouton
            plein: true
            enabled: root.cadre.boutonActif
            Layout.alignment: Qt.AlignVCenter
            onAction: root.surAutoriser()
        }
    }

    V5EtatVide {
        id: refus
        objectName: "refus"
        visible: root.cadre.corps === "refus"
        anchors.fill: parent
        glyphe: root.cadre.refus.glyphe
        mot: root.cadre.refus.mot
        precision: root.cadre.refus.precision
        gestes: root.cadre.refus.gestes
        compact: false
        enCours: false
        onGeste: (id) => {
            if (id === "reglages")
                root.surOuvrirLesReglages();
        }
    }

    Item {
        id: contenu
        objectName: "contenu"
        visible: root.cadre.corps === "contenu"
        anchors.fill: parent
    }
}
