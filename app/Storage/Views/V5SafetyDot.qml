// The seven-point dot of a storage decision's safety grade, its word as help tag and hint.
import QtQuick
import Orvanel

Item {
    id: root
    property string safety: "review"
    readonly property v5SafetyDotLook look: V5StorageRuleLooks.safetyDot(root.safety, root.V5Env.v5IsDark)

    implicitWidth: root.look.side
    implicitHeight: root.look.side
    Accessible.role: Accessible.StaticText
    Accessible.name: root.look.accessibleName
    Accessible.description: root.look.word

    Rectangle {
        objectName: "dotFill"
        anchors.fill: parent
        radius: width / 2
        color: root.look.fill
        opacity: root.look.fillOpacity
    }
    V5AideView {
        anchors.fill: parent
        texte: root.look.word
    }
}
