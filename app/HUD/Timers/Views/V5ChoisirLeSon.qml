// Makes what it wraps choose on a single tap, and one accessible button labelled `mot` whose action chooses too.
import QtQuick
import Orvanel

V5CommeUnBouton {
    id: root
    signal choisir()

    onAction: root.choisir()

    TapHandler {
        onTapped: root.choisir()
    }
}
