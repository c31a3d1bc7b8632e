// A setting's small label beside its title ("bientôt"): the words unchanged in Archivo Bold 9.5 tracked 0.3, in
// inkFaint, padded 8 across and 3 down on a paperDeep capsule.
import QtQuick
import Orvanel

Item {
    id: root
    required property string text
    property bool isDark: false

    implicitWidth: label.implicitWidth + 16
    implicitHeight: label.implicitHeight + 6

    V5Shape {
        anchors.fill: parent
        capsule: true
        continuous: true
        fill: Lumeno.palette(root.isDark).paperDeep
    }
    Text {
        id: label
        anchors.centerIn: parent
        text: root.text
        textFormat: Text.PlainText
        font: SettingsBlockLooks.tag
        color: Lumeno.palette(root.isDark).benchInkFaint
    }
}
