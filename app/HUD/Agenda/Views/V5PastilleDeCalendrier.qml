// An event's colour dot, 6 points wide; not read aloud.
import QtQuick
import Orvanel

Rectangle {
    property color teinte: V5HudLooks.faible

    implicitWidth: 6
    implicitHeight: 6
    radius: 3
    color: teinte
    Accessible.ignored: true
}
