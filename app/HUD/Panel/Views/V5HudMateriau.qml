// The dark backing of the notch cards. The software scene graph cannot blur what lies behind a window, so the
// heads-up material is drawn as a translucent dark fill (a known, accepted deviation).
import QtQuick
import Orvanel

Rectangle {
    color: V5HudLooks.materiau
}
