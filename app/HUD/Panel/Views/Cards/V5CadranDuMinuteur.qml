// The countdown's dial: a full track and the elapsed arc from twelve o'clock, clockwise, faded while paused, with
// the time left in its middle. One accessible element, "Minuteur", whose value is the time left.
import QtQuick
import Orvanel

Item {
    id: root
    property real progres: 1
    property bool estompe: false
    property string restant

    width: 156
    height: 156
    Accessible.role: Accessible.Indicator
    Accessible.name: "Minuteur"
    Accessible.description: root.restant

    Canvas {
        id: toile
        objectName: "arcDuMinuteur"
        anchors.fill: parent
        readonly property real part: Math.max(root.progres, 0.001)
        readonly property real opacite: root.estompe ? 0.35 : 1
        onPartChanged: requestPaint()
        onOpaciteChanged: requestPaint()
        onPaint: {
            const ctx = getContext("2d");
            ctx.reset();
            const r = (Math.min(width, height) - 10) / 2;
            ctx.lineWidth = 10;
            ctx.strokeStyle = Qt.rgba(1, 1, 1, 0.10);
            ctx.beginPath();
            ctx.arc(width / 2, height / 2, r, 0, 2 * Math.PI);
            ctx.stroke();
            const t = V5HudLooks.travail;
            ctx.strokeStyle = Qt.rgba(t.r, t.g, t.b, t.a * toile.opacite);
            ctx.lineCap = "round";
            ctx.beginPath();
            ctx.arc(width / 2, height / 2, r, -Math.PI / 2, -Math.PI / 2 + 2 * Math.PI * toile.part);
            ctx.stroke();
        }
    }
    Text {
        objectName: "restant"
        anchors.centerIn: parent
        text: root.restant
        font: V5HudSurfaceLooks.police(34, Font.DemiBold)
        color: V5HudLooks.forte
        Accessible.ignored: true
    }
}
