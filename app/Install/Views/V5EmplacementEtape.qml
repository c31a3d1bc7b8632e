// One manual step of the install-location guard: its number in a disc of the screen's tone, then its text;
// announced as one element.
import QtQuick
import Orvanel

Item {
    id: root
    required property v5EmplacementGardeLook look
    required property string numero
    required property string texte
    required property string etiquette

    // Number and text share their first baseline; whichever sits lower sets it.
    readonly property real firstBaseline: Math.max(numberText.y + numberText.baselineOffset, text.baselineOffset)

    implicitHeight: Math.max(disc.y + disc.height, text.y + text.height)
    Accessible.role: Accessible.StaticText
    Accessible.name: root.etiquette

    Rectangle {
        id: disc
        y: root.firstBaseline - numberText.y - numberText.baselineOffset
        width: root.look.stepDiscSide
        height: root.look.stepDiscSide
        radius: root.look.stepDiscSide / 2
        color: root.look.stepDisc
        Accessible.ignored: true

        Text {
            id: numberText
            anchors.centerIn: parent
            text: root.numero
            font: root.look.stepNumberFont
            color: root.look.canvas
            Accessible.ignored: true
        }
    }
    Text {
        id: text
        objectName: "texte"
        x: disc.width + root.look.stepsSpacing
        y: root.firstBaseline - text.baselineOffset
        width: root.width - text.x
        text: root.texte
        font: root.look.bodyFont
        color: root.look.ink
        wrapMode: Text.Wrap
        Accessible.ignored: true
    }
}
