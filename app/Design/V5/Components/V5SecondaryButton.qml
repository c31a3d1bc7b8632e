// A push button in the secondary role: surface fill, raised while pressed, a strong hairline, label in ink. The
// whole rounded rectangle is the hit area.
import QtQuick
import Orvanel

Item {
    id: root
    required property string text
    readonly property v5PushButtonLook look: V5MeasureLooks.secondaryButton(root.V5Env.v5IsDark)
    signal clicked()

    implicitWidth: caption.implicitWidth + 2 * root.look.paddingX
    implicitHeight: Math.max(root.look.minHeight, caption.implicitHeight)
    Accessible.role: Accessible.Button
    Accessible.name: root.text
    Accessible.onPressAction: root.clicked()

    Rectangle {
        anchors.fill: parent
        radius: root.look.radius
        color: press.pressed ? root.look.pressedFill : root.look.fill
        border.color: root.look.stroke
        border.width: V5Looks.hairline(Screen.devicePixelRatio)
    }
    Text {
        id: caption
        anchors.centerIn: parent
        text: root.text
        font: root.look.font
        color: root.look.ink
        Accessible.ignored: true
    }
    TapHandler {
        id: press
        onTapped: root.clicked()
    }
}
