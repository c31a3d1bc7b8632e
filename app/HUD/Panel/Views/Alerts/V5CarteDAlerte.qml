// The alert card: the dial, the cause in large type, the measure with its freshness dot and the count of other
// subjects in alert, and the row of buttons that examine, ignore or offer more choices. Texts are plain.
import QtQuick
import Orvanel

V5CarteHud {
    id: root
    required property V5HudSurface surface
    readonly property var carte: root.surface.carteDAlerte

    rayon: 16

    Row {
        id: contenu
        x: 12
        width: Math.max(0, root.width - 24)
        y: Math.max(12, (root.height - contenu.height) / 2)
        spacing: 14

        V5CadranDAlerte {
            objectName: "cadranDAlerte"
            anchors.verticalCenter: parent.verticalCenter
            arc: root.carte.arc !== undefined ? root.carte.arc : -1
            teinte: root.carte.teinte || "white"
            glyphe: root.carte.glyphe
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, contenu.width - 66 - 14)
            spacing: 4

            Text {
                objectName: "cause"
                width: parent.width
                text: root.carte.cause || ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: V5HudSurfaceLooks.police(20, Font.DemiBold)
                color: V5HudLooks.forte
            }
            Row {
                spacing: 6
                Text {
                    objectName: "mesure"
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.carte.mesure || ""
                    textFormat: Text.PlainText
                    font: V5HudSurfaceLooks.police(13, Font.Normal)
                    color: V5HudLooks.moyenne
                }
                Rectangle {
                    objectName: "pointDeFraicheur"
                    anchors.verticalCenter: parent.verticalCenter
                    width: 5
                    height: 5
                    radius: 2.5
                    color: root.carte.couleurDuPoint || V5HudLooks.faible
                    Accessible.role: Accessible.StaticText
                    Accessible.name: root.carte.motDuPoint || ""
                }
                Text {
                    objectName: "autres"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: (root.carte.autres || "") !== ""
                    text: root.carte.autres || ""
                    textFormat: Text.PlainText
                    font: V5HudSurfaceLooks.police(13, Font.Normal)
                    color: V5HudLooks.faible
                    Accessible.name: root.carte.libelleDesAutres || ""
                }
            }
            V5BoutonsDAlerte {
                objectName: "boutons"
                width: parent.width
                surface: root.surface
                etiquettes: root.carte.actions
                clef: root.carte.clef
                margeHaute: 8
            }
        }
    }
}
