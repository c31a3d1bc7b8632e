// A detail sheet: its fields in one to three equal columns, then the long text on at most three lines. Each field
// is an icon, its label in capitals, its value and, when there is one, a second line; read as one element.
// A field is {id, etiquette, valeur, precision, glyphe, teinte (optional)}.
import QtQuick
import QtQuick.Layouts
import Orvanel

ColumnLayout {
    id: root
    property var champs: []
    property int colonnes: 1
    property string texteLong

    spacing: 10
    Layout.fillWidth: true
    Layout.fillHeight: true

    GridLayout {
        objectName: "grille"
        columns: V5HudLooks.colonnesDeFiche(root.colonnes)
        columnSpacing: 14
        rowSpacing: 10
        Layout.fillWidth: true
        Layout.alignment: Qt.AlignTop | Qt.AlignLeft

        Repeater {
            model: Array.isArray(root.champs) ? root.champs : []

            RowLayout {
                id: champ
                required property var modelData
                readonly property string precision: champ.modelData.precision || ""
                objectName: "champ_" + champ.modelData.id
                spacing: 7
                Layout.fillWidth: true
                Layout.preferredWidth: 10
                Layout.minimumWidth: 10
                Layout.alignment: Qt.AlignTop | Qt.AlignLeft
                Accessible.role: Accessible.StaticText
                Accessible.name: V5HudLooks.libelleDeChamp(champ.modelData.etiquette || "",
                                                           champ.modelData.valeur || "", champ.precision)

                V5IconView {
                    icon: champ.modelData.glyphe
                    box: 16
                    glyph: 12
                    tint: champ.modelData.teinte ? champ.modelData.teinte : V5HudLooks.faible
                    Layout.topMargin: 2
                    Layout.alignment: Qt.AlignTop
                    Accessible.ignored: true
                }
                ColumnLayout {
                    spacing: 1
                    Layout.alignment: Qt.AlignTop
                    Layout.fillWidth: true
                    Accessible.ignored: true

                    Text {
                        text: champ.modelData.etiquette || ""
                        textFormat: Text.PlainText
                        font: V5HudLooks.etiquetteDeChamp
                        color: V5HudLooks.faible
                        elide: Text.ElideRight
                        Layout.fillWidth: true
                        Accessible.ignored: true
                    }
                    Text {
                        text: champ.modelData.valeur || ""
                        textFormat: Text.PlainText
                        font: V5HudLooks.valeurDeChamp
                        color: V5HudLooks.forte
                        wrapMode: Text.NoWrap
                        maximumLineCount: 1
                        elide: Text.ElideRight
                        Layout.fillWidth: true
                        Accessible.ignored: true
                    }
                    Text {
                        objectName: "precision"
                        visible: champ.precision !== ""
                        text: champ.precision
                        textFormat: Text.PlainText
                        font: V5HudLooks.enTete
                        color: V5HudLooks.faible
                        wrapMode: Text.NoWrap
                        maximumLineCount: 1
                        elide: Text.ElideRight
                        Layout.fillWidth: true
                        Accessible.ignored: true
                    }
                }
            }
        }
    }

    Text {
        objectName: "texteLong"
        visible: root.texteLong !== ""
        text: root.texteLong
        textFormat: Text.PlainText
        font: V5HudLooks.enTete
        color: V5HudLooks.moyenne
        wrapMode: Text.Wrap
        maximumLineCount: 3
        elide: Text.ElideRight
        Layout.fillWidth: true
    }

    Item {
        Layout.fillHeight: true
    }
}
