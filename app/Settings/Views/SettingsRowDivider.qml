// The hairline between two rows of a settings card, as wide as the card's body.
import QtQuick
import Orvanel

Rectangle {
    property bool isDark: false
    width: parent ? parent.width : 0
    height: 1
    color: Lumeno.palette(isDark).benchHairlineSoft
}
