// The agenda modules' compact empty state: an icon, the main line and a second line, without gestures.
import QtQuick
import Orvanel

V5EtatVide {
    compact: true
    enCours: false
    gestes: []
}
