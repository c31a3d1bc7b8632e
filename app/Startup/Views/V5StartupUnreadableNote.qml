// How many configuration files the last scan could not read, with their paths as the tooltip; shown at the end of
// the map's legend and of the workbench footer, only when the scan was incomplete.
import QtQuick
import QtQuick.Controls.Basic
import Orvanel

Row {
    id: root
    required property v5StartupNote note

    spacing: V5StartupLooks.legendEntrySpacing
    Accessible.role: Accessible.StaticText
    Accessible.name: root.note.accessibleName
    ToolTip.visible: pointer.hovered
    ToolTip.text: root.note.tooltip

    HoverHandler {
        id: pointer
    }
    V5IconView {
        anchors.verticalCenter: parent.verticalCenter
        icon: V5StartupLooks.noteIcon
        box: V5StartupLooks.noteIconBox
        glyph: V5StartupLooks.noteIconGlyph
        tint: V5StartupLooks.amber(root.V5Env.v5IsDark)
    }
    Text {
        anchors.verticalCenter: parent.verticalCenter
        text: root.note.text
        font: V5StartupLooks.noteFont
        color: root.V5Env.tokens.ink2
        wrapMode: Text.NoWrap
        Accessible.ignored: true
    }
}
