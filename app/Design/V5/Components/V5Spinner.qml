// The small indeterminate spinner of the loading views, in secondary ink so it reads in both appearances.
import QtQuick
import QtQuick.Controls.Basic
import Orvanel

BusyIndicator {
    id: root
    required property real side

    implicitWidth: root.side
    implicitHeight: root.side
    padding: 0
    palette.dark: root.V5Env.tokens.ink2
    running: root.ScreenPresence.shown
    Accessible.ignored: true
}
