// A status chip announced with the status's label.
import QtQuick
import Orvanel

V5StatusChip {
    id: root
    required property real box

    side: root.box
    Accessible.role: Accessible.Graphic
    Accessible.name: root.look.accessibilityLabel
    Accessible.ignored: false
}
