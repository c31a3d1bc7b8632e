// The banner of a delayed gesture: what is pending, the whole seconds left as the owner computed them, and
// "Annuler". It counts nothing itself; the owner redraws it every second and removes it at the end.
import QtQuick
import QtQuick.Layouts
import Orvanel

Item {
    id: root
    required property string message
    required property int secondsRemaining
    signal undoRequested()
    readonly property v5UndoBannerLook look: V5ControlLooks.undoBanner(root.message, root.secondsRemaining,
                                                                       root.V5Env.v5IsDark)

    implicitWidth: content.implicitWidth + 2 * root.look.paddingX
    implicitHeight: content.implicitHeight + 2 * root.look.paddingY
    V5Env.container: V5Env.Card
    Accessible.role: Accessible.Grouping
    Accessible.name: root.look.accessibleName

    V5DropShadow {
        anchors.fill: card
        anchors.margins: -extent
        radius: root.look.radius
        blur: root.look.shadowBlur
        offsetY: root.look.shadowOffsetY
        color: root.look.shadowColor
    }
    V5Shape {
        id: card
        anchors.fill: parent
        radius: root.look.radius
        fill: root.look.fill
        stroke: root.look.stroke
    }

    RowLayout {
        id: content
        anchors.fill: parent
        anchors.leftMargin: root.look.paddingX
        anchors.rightMargin: root.look.paddingX
        anchors.topMargin: root.look.paddingY
        anchors.bottomMargin: root.look.paddingY
        spacing: root.look.spacing

        V5IconView {
            icon: root.look.icon
            box: root.look.iconBox
            glyph: root.look.iconGlyph
            tint: root.look.iconColor
        }
        Text {
            id: messageText
            text: root.message
            font: root.look.messageFont
            color: root.look.messageColor
            Accessible.ignored: true
        }
        Item {
            Layout.fillWidth: true
            Layout.minimumWidth: root.look.spacing
        }
        Text {
            id: countdownText
            text: root.look.countdownText
            font: root.look.countdownFont
            color: root.look.countdownColor
            Accessible.ignored: true
        }
        V5Button {
            id: undoButton
            role: "secondary"
            text: root.look.undoLabel
            onClicked: root.undoRequested()
        }
    }
}
