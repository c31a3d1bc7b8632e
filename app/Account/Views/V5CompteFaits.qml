// A grid of facts: `colonnes` equal columns, 12 between lines; each cell its label above its value, the value on
// at most two lines (shrunk to 75 %, then cut in the middle) and selectable.
import QtQuick
import Orvanel

Grid {
    id: root
    required property var faits  // [[label, value], ...]
    property int colonnes: 3
    readonly property real cellWidth: Math.max(10, (root.width - (root.colonnes - 1) * root.columnSpacing)
                                                   / root.colonnes)

    columns: root.colonnes
    rowSpacing: 12
    columnSpacing: 8

    Repeater {
        model: root.faits

        Column {
            id: cell
            required property var modelData
            readonly property v5CompteFit fit: V5CompteLooks.fitFact(cell.modelData[1], root.cellWidth)
            objectName: "fait:" + cell.modelData[0]
            width: root.cellWidth
            spacing: 2

            Text {
                width: parent.width
                text: cell.modelData[0]
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: V5CompteLooks.factLabelFont
                color: root.V5Env.tokens.ink2
            }
            TextEdit {
                objectName: "valeur"
                width: parent.width
                text: cell.fit.text
                textFormat: TextEdit.PlainText
                wrapMode: TextEdit.WrapAtWordBoundaryOrAnywhere
                readOnly: true
                selectByMouse: true
                font: cell.fit.font
                color: root.V5Env.tokens.ink
                selectionColor: root.V5Env.tokens.stroke
                Accessible.name: cell.modelData[1]
            }
        }
    }
}
