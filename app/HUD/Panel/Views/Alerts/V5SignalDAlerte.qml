// The folded alert's capsule: shown while the controller holds the alert back, it asks for the alert again.
import QtQuick
import Orvanel

Item {
    id: root
    required property V5HudSurface surface
    readonly property var signalDAlerte: root.surface.signalDAlerte

    visible: root.signalDAlerte.visible
    implicitWidth: root.visible ? rangee.implicitWidth + 24 : 0
    implicitHeight: root.visible ? Math.max(24, rangee.implicitHeight) : 0

    Accessible.role: Accessible.Button
    Accessible.name: root.signalDAlerte.libelle || ""
    Accessible.onPressAction: root.montrer()

    function montrer() {
        if (root.surface.actions)
            root.surface.actions.action(root.signalDAlerte.etiquette);
    }

    V5Shape {
        anchors.fill: parent
        capsule: true
        continuous: true
        fill: V5HudLooks.releve
    }
    Row {
        id: rangee
        anchors.centerIn: parent
        spacing: 4
        V5IconView {
            anchors.verticalCenter: parent.verticalCenter
            icon: root.signalDAlerte.glyphe || 0
            box: 14
            glyph: 12
            tint: root.signalDAlerte.teinte || "white"
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: "Alerte"
            font: V5HudSurfaceLooks.police(11, Font.DemiBold)
            color: V5HudLooks.forte
            Accessible.ignored: true
        }
    }
    MouseArea {
        anchors.fill: parent
        enabled: root.visible
        onClicked: root.montrer()
    }
}
