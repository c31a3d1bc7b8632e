// The chip that names an explorer entry's safety: its word on a capsule of its colour, kept at its natural size.
import QtQuick
import Orvanel

Rectangle {
    id: root
    // "safe", "review" or "delicate".
    property string safety: "review"
    // Why the entry stays where it is (a lock's raw value); empty for an entry that can be moved.
    property string lock: ""
    readonly property v5SafetyChipLook look: V5StorageLooks.safetyChip(root.safety, root.lock, root.V5Env.v5IsDark)

    implicitWidth: chipLabel.implicitWidth + 16
    implicitHeight: chipLabel.implicitHeight + 6
    width: implicitWidth
    height: implicitHeight
    radius: height / 2
    color: root.look.background
    Accessible.role: Accessible.StaticText
    Accessible.name: root.look.text

    Text {
        id: chipLabel
        objectName: "chip"
        anchors.centerIn: parent
        text: root.look.text
        textFormat: Text.PlainText
        font: V5StorageLooks.plainLabel
        color: root.look.textColour
        Accessible.ignored: true
    }
}
