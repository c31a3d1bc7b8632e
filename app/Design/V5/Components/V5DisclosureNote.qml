// The usual content of a disclosure: a short paragraph in secondary ink, wrapped in the full offered width, set in
// a well with a stroke border.
import QtQuick
import Orvanel

V5Well {
    id: root
    required property string text
    readonly property v5DisclosureNoteLook look: V5MeasureLooks.disclosureNote(root.V5Env.v5IsDark)

    implicitWidth: note.implicitWidth + 2 * root.look.padding
    implicitHeight: note.height + 2 * root.look.padding
    radius: root.look.radius
    border: root.look.border
    Accessible.role: Accessible.StaticText
    Accessible.name: root.text

    Text {
        id: note
        objectName: "note"
        x: root.look.padding
        y: root.look.padding
        width: Math.max(0, root.width - 2 * root.look.padding)
        text: root.text
        font: root.look.font
        color: root.look.ink
        wrapMode: Text.Wrap
        Accessible.ignored: true
    }
}
