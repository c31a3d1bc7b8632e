// The header of an open notch module: a back capsule or the module's glyph, the title, an optional context line,
// then the module's actions at the trailing end. One accessible element, labelled by title and context.
import QtQuick
import QtQuick.Layouts
import Orvanel

Item {
    id: root
    required property int glyphe
    required property string titre
    property string contexte
    // Called by the back capsule; without it the glyph stands in its place.
    property var surRetour: null
    default property alias actions: emplacement.data
    readonly property bool avecRetour: typeof root.surRetour === "function"

    implicitWidth: ligne.implicitWidth
    implicitHeight: 34
    height: 34
    Accessible.role: Accessible.Grouping
    Accessible.name: V5DepotLooks.etiquetteDEnTete(root.titre, root.contexte)

    // What the title may take: the row less the leading element, the context's gap, the spacer and the actions.
    readonly property real placeDuTitre: ligne.width - (root.avecRetour ? retour.implicitWidth : glyphe.implicitWidth)
                                         - (root.contexte !== "" ? ligne.spacing : 0) - 12 - emplacement.implicitWidth
                                         - 3 * ligne.spacing

    RowLayout {
        id: ligne
        anchors.fill: parent
        spacing: 8

        V5BoutonAPrise {
            id: retour
            objectName: "retour"
            visible: root.avecRetour
            dessin: 20
            verticale: 24
            mot: "Revenir à la liste"
            onAction: root.surRetour()
            Layout.alignment: Qt.AlignVCenter

            Rectangle {
                width: visage.implicitWidth + 16
                height: visage.implicitHeight + 6
                radius: height / 2
                color: V5DepotLooks.releveDoux
                Row {
                    id: visage
                    anchors.centerIn: parent
                    spacing: 3
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: V5DepotLooks.chevron
                        font: V5DepotLooks.chevronRetour
                        color: V5DepotLooks.forte
                        Accessible.ignored: true
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Retour"
                        font: V5DepotLooks.motRetour
                        color: V5DepotLooks.forte
                        Accessible.ignored: true
                    }
                }
            }
        }
        V5IconView {
            id: glyphe
            objectName: "glyphe"
            visible: !root.avecRetour
            icon: root.glyphe
            box: 18
            glyph: 14
            tint: V5DepotLooks.moyenne
            Layout.alignment: Qt.AlignVCenter
        }
        Text {
            objectName: "titre"
            text: root.titre
            textFormat: Text.PlainText  // event, reminder and notification titles are the user's text
            font: V5DepotLooks.titreDEnTete
            color: V5DepotLooks.forte
            maximumLineCount: 1
            elide: Text.ElideRight
            // Keeps its width before the context, and is elided only when it alone is wider than the row allows.
            Layout.preferredWidth: Math.ceil(implicitWidth)
            Layout.minimumWidth: Math.max(0, Math.min(Math.ceil(implicitWidth), root.placeDuTitre))
            Layout.maximumWidth: Math.max(0, root.placeDuTitre)
            Layout.alignment: Qt.AlignVCenter
            Accessible.role: Accessible.Heading
        }
        Text {
            objectName: "contexte"
            visible: root.contexte !== ""
            text: root.contexte
            textFormat: Text.PlainText
            font: V5DepotLooks.contexteDEnTete
            color: V5DepotLooks.faible
            maximumLineCount: 1
            elide: Text.ElideRight
            // Its whole width when there is room, elided only when the row is short of it.
            Layout.preferredWidth: Math.ceil(implicitWidth)
            Layout.minimumWidth: 0
            Layout.alignment: Qt.AlignVCenter
        }
        Item {
            Layout.fillWidth: true
            Layout.minimumWidth: 12
        }
        Item {
            id: emplacement
            implicitWidth: childrenRect.width
            implicitHeight: childrenRect.height
            Layout.alignment: Qt.AlignVCenter
        }
    }
}
