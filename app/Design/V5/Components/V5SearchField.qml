// A search entry in a recessed well: magnifying glass, the text, and a clear button while there is any text. The
// text is the page's: every keystroke and the clear button hand it up through textRequested, and it comes back
// through `text`. No key is handled here and no focus look is drawn.
import QtQuick
import QtQuick.Templates as T
import Orvanel

V5Well {
    id: root
    required property string text
    required property string prompt
    signal textRequested(string text)
    readonly property v5SearchFieldLook look: V5RegisterLooks.searchField(root.text, root.V5Env.v5IsDark)

    radius: root.look.radius
    border: root.look.border
    implicitWidth: fieldRow.implicitWidth + 2 * root.look.paddingX
    implicitHeight: Math.max(root.look.minimumHeight, fieldRow.implicitHeight)
    Accessible.role: Accessible.EditableText
    Accessible.name: root.prompt

    Row {
        id: fieldRow
        x: root.look.paddingX
        width: root.width - 2 * root.look.paddingX
        height: root.height
        spacing: root.look.spacing

        Text {
            objectName: "magnifier"
            anchors.verticalCenter: parent.verticalCenter
            text: root.look.glyph
            font: root.look.glyphFont
            color: root.look.glyphColor
            Accessible.ignored: true
        }
        T.TextField {
            activeFocusOnTab: true
            id: input
            objectName: "input"
            anchors.verticalCenter: parent.verticalCenter
            width: fieldRow.width - x - (clearButton.visible ? clearButton.width + fieldRow.spacing : 0)
            text: root.text
            onTextEdited: root.textRequested(input.text)
            placeholderText: root.prompt
            placeholderTextColor: root.look.placeholderColor
            font: root.look.font
            color: root.look.textColor
            selectByMouse: true
            padding: 0
            implicitHeight: input.contentHeight
            verticalAlignment: TextInput.AlignVCenter
            Accessible.name: root.prompt

            Text {
                anchors.fill: parent
                text: input.placeholderText
                font: input.font
                color: input.placeholderTextColor
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
                visible: input.length === 0 && input.preeditText.length === 0
                Accessible.ignored: true
            }
        }
        T.AbstractButton {
            id: clearButton
            objectName: "clearButton"
            anchors.verticalCenter: parent.verticalCenter
            visible: root.look.showsClear
            focusPolicy: Qt.TabFocus
            implicitWidth: clearGlyph.implicitWidth
            implicitHeight: clearGlyph.implicitHeight
            onClicked: root.textRequested("")
            Accessible.role: Accessible.Button
            Accessible.name: root.look.clearLabel

            contentItem: Text {
                id: clearGlyph
                text: root.look.clearGlyph
                font: root.look.glyphFont
                color: root.look.glyphColor
                Accessible.ignored: true
            }
        }
    }
}
