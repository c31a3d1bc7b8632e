// A labelled field of the profile sheet: the label above a text field that fills the width.
import QtQuick
import Orvanel

Column {
    id: root
    required property string label
    required property string invite
    required property string texte
    signal texteEdited(string texte)

    spacing: 5

    Text {
        text: root.label
        textFormat: Text.PlainText
        font: V5CompteLooks.bodyStrongFont
        color: root.V5Env.tokens.ink
    }
    V5TextField {
        objectName: "champ:" + root.label
        width: root.width
        invite: root.invite
        texte: root.texte
        accessibilityLabel: root.label
        onTexteEdited: (texte) => root.texteEdited(texte)
    }
}
