// The first-generation result mark in a window of its own, hidden until the test shows it.
import QtQuick
import Orvanel

Window {
    id: root
    property bool isDark: false
    property bool markShown: false
    property bool ok: true

    width: 120
    height: 120
    color: Lumeno.palette(root.isDark).card

    ApplicationsLumenoSuccessCheck {
        objectName: "mark"
        anchors.centerIn: parent
        visible: root.markShown
        ok: root.ok
        isDark: root.isDark
        checkGlyph: "\ue5ca"
        warningGlyph: "\ue002"
    }
}
