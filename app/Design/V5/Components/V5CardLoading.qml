// A one-line placeholder inside a card while its content loads: the small spinner and a sentence, centred or at
// the leading edge, at least `minHeight` tall. The spinner keeps the platform's colour; `tint` is accepted for the
// owners that pass their page's tone.
import QtQuick
import Orvanel

Item {
    id: root
    required property string what
    property color tint
    property real minHeight: 0
    property bool centred: false
    readonly property v5TextLook look: V5MeasureLooks.cardLoading(root.what, root.centred, root.V5Env.v5IsDark)

    implicitWidth: line.implicitWidth
    implicitHeight: Math.max(root.minHeight, line.height)
    Accessible.role: Accessible.StaticText
    Accessible.name: root.look.accessibleName

    Row {
        id: line
        objectName: "line"
        x: (root.width - line.width) * root.look.alignFactor
        anchors.verticalCenter: parent.verticalCenter
        spacing: root.look.spacing

        V5Spinner {
            id: spinner
            anchors.verticalCenter: parent.verticalCenter
            side: root.look.spinnerSide
        }
        Text {
            id: sentence
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(sentence.implicitWidth, Math.max(0, root.width - spinner.width - line.spacing))
            text: root.what
            font: root.look.font
            color: root.look.color
            wrapMode: Text.Wrap
            Accessible.ignored: true
        }
    }
}
