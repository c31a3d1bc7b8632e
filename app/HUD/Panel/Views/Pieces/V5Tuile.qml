// A notch tile: its header, then its content, pushed to the bottom (`ancre` "bas") or kept under the header
// ("haut"), on a stretched pane. The inline components are the texts module views place inside tiles.
import QtQuick
import QtQuick.Layouts
import Orvanel

Item {
    id: tuile
    required property int glyphe
    required property string titre
    required property string ancre  // "bas" or "haut": the caller chooses, there is no default
    default property alias corps: contenu.data

    Layout.fillWidth: true
    Layout.fillHeight: true
    implicitWidth: fond.implicitWidth
    implicitHeight: fond.implicitHeight

    V5FondDeTuile {
        id: fond
        anchors.fill: parent
        etirable: true

        ColumnLayout {
            spacing: 4
            Layout.fillWidth: true
            Layout.fillHeight: true

            EnTete {
                glyphe: tuile.glyphe
                titre: tuile.titre
            }
            Item {
                objectName: "avantLeCorps"
                visible: tuile.ancre === "bas"
                Layout.fillHeight: true
            }
            ColumnLayout {
                id: contenu
                objectName: "corps"
                spacing: 0
                Layout.fillWidth: true
            }
            Item {
                objectName: "apresLeCorps"
                visible: tuile.ancre === "haut"
                Layout.fillHeight: true
            }
        }
    }

    // The header: a 14-point icon and the title on one line, cut at its end; the row spans the tile.
    component EnTete: RowLayout {
        id: enTete
        required property int glyphe
        required property string titre
        spacing: 5
        Layout.fillWidth: true

        V5IconView {
            objectName: "iconeDEnTete"
            icon: enTete.glyphe
            box: 14
            glyph: 11
            tint: V5HudLooks.faible
            Layout.preferredWidth: 14
            Layout.minimumWidth: 14
            Layout.preferredHeight: 14
        }
        Text {
            objectName: "titreDEnTete"
            text: enTete.titre
            textFormat: Text.PlainText
            font: V5HudLooks.enTete
            color: V5HudLooks.faible
            wrapMode: Text.NoWrap
            maximumLineCount: 1
            elide: Text.ElideRight
            Layout.fillWidth: true
        }
    }

    // A figure and its unit on one baseline. Too wide, the value shrinks down to `tailleMinimale` pixels, then
    // is cut; it never takes a second line. An empty unit leaves no gap.
    component Chiffre: RowLayout {
        id: chiffre
        required property string valeur
        property string unite
        property color teinte: V5HudLooks.donnee
        property font policeDeValeur
        property font policeDUnite
        property int tailleMinimale
        Layout.fillWidth: true

        Text {
            objectName: "valeur"
            text: chiffre.valeur
            textFormat: Text.PlainText
            font: chiffre.policeDeValeur
            color: chiffre.teinte
            wrapMode: Text.NoWrap
            maximumLineCount: 1
            elide: Text.ElideRight
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: chiffre.tailleMinimale
            Layout.alignment: Qt.AlignBaseline
            Layout.fillWidth: true
            Layout.maximumWidth: implicitWidth
        }
        Text {
            objectName: "unite"
            visible: chiffre.unite !== ""
            text: chiffre.unite
            textFormat: Text.PlainText
            font: chiffre.policeDUnite
            color: V5HudLooks.moyenne
            wrapMode: Text.NoWrap
            Layout.alignment: Qt.AlignBaseline
        }
    }

    component Heros: Chiffre {
        spacing: 3
        policeDeValeur: V5HudLooks.herosValeur
        policeDUnite: V5HudLooks.herosUnite
        tailleMinimale: V5HudLooks.herosTailleMinimale
    }

    component Donnee: Chiffre {
        spacing: 1
        policeDeValeur: V5HudLooks.donneeValeur
        policeDUnite: V5HudLooks.donneeUnite
        tailleMinimale: V5HudLooks.donneeTailleMinimale
    }

    // A caption: one line, cut at its end.
    component Legende: Text {
        textFormat: Text.PlainText
        font: V5HudLooks.legende
        color: V5HudLooks.faible
        wrapMode: Text.NoWrap
        maximumLineCount: 1
        elide: Text.ElideRight
        Layout.fillWidth: true
    }
}
