// A small card naming one flow or one fact: its title over its detail, which wraps as far as it needs.
import QtQuick
import Orvanel

V5Panel {
    id: root
    required property var flow
    required property v5OnboardingLook look
    readonly property real contentHeight: column.height + 24

    radius: 12

    Column {
        id: column
        x: 12
        y: 12
        width: Math.max(0, root.width - 24)
        spacing: 2

        Text {
            width: column.width
            text: root.flow.title
            font: root.look.bodyStrongFont
            color: root.look.ink
            wrapMode: Text.Wrap
        }
        Text {
            width: column.width
            text: root.flow.detail
            font: root.look.calloutFont
            color: root.look.ink2
            wrapMode: Text.Wrap
        }
    }
}
