// The artwork tile of a now-playing record, `cote` points a side: the artwork filling the square, else a
// translucent square with the track's glyph and the playing application's icon (a corner badge from 40 points, over
// the whole tile below). Continuous corners; screen readers read the title.
import QtQuick
import Orvanel

Item {
    id: root
    required property real cote
    property string titre: ""
    property var duree: undefined
    property var pochette: undefined  // an image, or nothing
    property string source: ""

    readonly property bool avecPochette: !!root.pochette
    readonly property url icone: root.avecPochette || root.source === "" ? "" : V5MediaLooks.iconeDeLaSource(root.source)
    readonly property var valeurs: V5MediaLooks.tuile(root.duree, root.avecPochette, root.cote,
                                                      root.icone.toString() !== "", root.titre)

    width: root.cote
    height: root.cote
    Accessible.role: Accessible.Graphic
    Accessible.name: root.valeurs.etiquette

    V5ImageDePochette {
        objectName: "pochette"
        anchors.fill: parent
        visible: root.avecPochette
        image: root.pochette
        rayon: root.valeurs.rayon
    }

    Item {
        objectName: "substitut"
        anchors.fill: parent
        visible: !root.avecPochette

        V5Shape {
            anchors.fill: parent
            radius: root.valeurs.rayon
            continuous: true
            fill: V5MediaLooks.fondDeLaTuile
        }
        Text {
            objectName: "glyphe"
            anchors.centerIn: parent
            text: root.valeurs.texteDuGlyphe
            font: V5MediaLooks.policeDuGlyphe(root.valeurs.tailleDuGlyphe)
            color: V5MediaLooks.glypheDeLaTuile
            Accessible.ignored: true
        }
        Image {
            objectName: "icone"
            readonly property bool badge: root.valeurs.icone === "badge"
            visible: root.valeurs.icone !== "aucune"
            source: root.icone
            width: root.valeurs.coteDeLIcone
            height: root.valeurs.coteDeLIcone
            x: badge ? root.cote - root.valeurs.marge - width : root.valeurs.marge
            y: badge ? root.cote - root.valeurs.marge - height : root.valeurs.marge
            sourceSize: Qt.size(64, 64)
            fillMode: Image.PreserveAspectFit
            smooth: true
            Accessible.ignored: true
        }
    }
}
