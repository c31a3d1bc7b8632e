// The monitor module: the health score, its meter, the one thing worth a look and the vitals, wide (from 180
// points high: two tiles, measure lines, "Voir Processus") or folded (a column and a row of dials). What it shows
// comes from V5ModuleApercuVue; it keeps no state, runs no timer and has no animation. A click anywhere opens the
// overview, the button excepted.
import QtQuick
import QtQuick.Layouts
import Orvanel

V5CommeUnBouton {
    id: root
    required property var sante  // {overall, …, timestamp} or nothing
    required property int severite  // a V5Status: the window's
    required property var avis  // the window's verdict: {titre, detail, versProcessus}
    required property var vitaux
    required property string pourquoiRien  // "premiereMesure" or "aucuneReponse"
    property QtObject horloge: null
    required property var surOuvrir  // function ()
    required property var surProcessus  // function ()
    readonly property bool ample: vue.estAmple(root.height)

    mot: "État de l’ordinateur"
    Accessible.description: "Ouvre l’Aperçu dans Orvanel"
    onAction: root.surOuvrir()

    V5ModuleApercuVue {
        id: vue
        sante: root.sante
        severite: root.severite
        avis: root.avis
        vitaux: root.vitaux
        pourquoiRien: root.pourquoiRien
        horloge: root.horloge
        sombre: root.V5Env.v5IsDark
    }

    // Over the whole rectangle, clear parts included.
    TapHandler {
        onTapped: root.surOuvrir()
    }

    RowLayout {
        objectName: "compositionAmple"
        visible: root.ample
        width: root.width
        height: root.height
        spacing: 16

        V5FondDeTuile {
            objectName: "colonneDuVerdict"
            etirable: true
            Layout.fillWidth: false
            Layout.preferredWidth: 248 + 2 * marge
            Layout.alignment: Qt.AlignTop

            ColumnLayout {
                spacing: 12
                Layout.fillWidth: true
                Layout.fillHeight: true

                Score {
                    ample: true
                }
                Metre {
                    Layout.preferredWidth: 132
                }
                Pesee {
                    compact: false
                    Layout.topMargin: 4
                }
                V5BoutonAPrise {
                    objectName: "voirProcessus"
                    visible: vue.peseeAgit
                    dessin: 22
                    verticale: 24
                    mot: "Voir Processus"
                    Layout.topMargin: 8
                    onAction: root.surProcessus()

                    Item {
                        implicitWidth: motProcessus.implicitWidth + 16
                        implicitHeight: 22

                        V5Shape {
                            anchors.fill: parent
                            capsule: true
                            continuous: true
                            fill: V5HudLooks.releve
                        }
                        Text {
                            id: motProcessus
                            anchors.centerIn: parent
                            text: "Voir Processus"
                            textFormat: Text.PlainText
                            font: vue.motDuBouton
                            color: V5HudLooks.forte
                            Accessible.ignored: true
                        }
                    }
                }
                Item {
                    Layout.fillHeight: true
                }
            }
        }

        V5FondDeTuile {
            objectName: "blocDesMesures"
            etirable: true
            Layout.alignment: Qt.AlignTop

            ColumnLayout {
                spacing: 12
                Layout.fillWidth: true
                Layout.fillHeight: true

                RowLayout {
                    spacing: 0
                    Layout.fillWidth: true

                    Text {
                        text: "Mesures"
                        textFormat: Text.PlainText
                        font: vue.etiquette
                        color: V5HudLooks.faible
                    }
                    Item {
                        Layout.fillWidth: true
                    }
                    Row {
                        objectName: "fraicheur"
                        visible: vue.fraicheur !== ""
                        spacing: 5
                        Accessible.role: Accessible.StaticText
                        Accessible.name: vue.fraicheurAccessible

                        V5IconView {
                            anchors.verticalCenter: parent.verticalCenter
                            icon: vue.glypheDeFraicheur
                            box: 13
                            glyph: 12
                            tint: V5HudLooks.faible
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: vue.fraicheur
                            textFormat: Text.PlainText
                            font: vue.texteDeFraicheur
                            color: V5HudLooks.faible
                            Accessible.ignored: true
                        }
                    }
                }
                ColumnLayout {
                    objectName: "colonneDeMesures"
                    spacing: 8
                    Layout.fillWidth: true

                    Repeater {
                        model: vue.mesures
                        delegate: LigneDeMesure {}
                    }
                }
                Item {
                    Layout.fillHeight: true
                }
            }
        }
    }

    RowLayout {
        objectName: "compositionRepliee"
        visible: !root.ample
        width: root.width
        height: root.height
        spacing: 0

        ColumnLayout {
            spacing: 9
            Layout.preferredWidth: 168
            Layout.maximumWidth: 168
            Layout.fillHeight: true
            Layout.alignment: Qt.AlignTop

            Score {
                ample: false
            }
            Metre {
                Layout.fillWidth: true
            }
            Pesee {
                compact: true
            }
            Item {
                Layout.fillHeight: true
            }
        }
        Item {
            objectName: "filet"
            Layout.preferredWidth: 45
            Layout.preferredHeight: 1
            Layout.alignment: Qt.AlignTop
        }
        RowLayout {
            objectName: "instruments"
            spacing: 0
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop

            Repeater {
                model: vue.cadrans
                delegate: Cadran {
                    cote: 62
                }
            }
        }
    }

    // The score and "/ 100" on one baseline, read as one element.
    component Score: RowLayout {
        id: score
        required property bool ample
        objectName: "chiffreDuScore"
        spacing: 6
        Accessible.role: Accessible.StaticText
        Accessible.name: "Score de santé"
        Accessible.description: vue.valeurAccessible

        Text {
            objectName: "valeurDuScore"
            text: vue.chiffre
            textFormat: Text.PlainText
            font: vue.scoreAuCran(score.ample)
            color: vue.teinte
            Layout.alignment: Qt.AlignBaseline
            Accessible.ignored: true
        }
        Text {
            text: "/ 100"
            textFormat: Text.PlainText
            font: V5HudLooks.enTete
            color: V5HudLooks.faible
            Layout.alignment: Qt.AlignBaseline
            Accessible.ignored: true
        }
    }

    // Five segments sharing the width; each fills from its leading end.
    component Metre: Item {
        id: metre
        objectName: "metre"
        implicitHeight: 6
        Layout.preferredHeight: 6
        Accessible.ignored: true

        Row {
            anchors.fill: parent
            spacing: 3

            Repeater {
                model: vue.remplissages
                delegate: Item {
                    required property real modelData
                    required property int index
                    objectName: "segment-" + index
                    width: Math.max(0, (metre.width - 4 * 3) / 5)
                    height: metre.height

                    V5Shape {
                        anchors.fill: parent
                        capsule: true
                        continuous: true
                        fill: Qt.rgba(1, 1, 1, 0.12)
                    }
                    V5Shape {
                        objectName: "rempli"
                        visible: width > 0
                        width: Math.max(0, parent.modelData * parent.width)
                        height: parent.height
                        capsule: true
                        continuous: true
                        fill: vue.teinte
                    }
                }
            }
        }
    }

    // The window's verdict: its title as the role label (wide only), then the line.
    component Pesee: ColumnLayout {
        id: pesee
        required property bool compact
        readonly property var ligne: pesee.compact ? vue.peseeCompacte : vue.pesee
        objectName: pesee.compact ? "peseeCompacte" : "pesee"
        spacing: pesee.compact ? 2 : 4
        Layout.fillWidth: true

        Text {
            visible: !pesee.compact
            text: vue.libelleDeRole
            textFormat: Text.PlainText
            font: vue.etiquette
            color: V5HudLooks.faible
        }
        RowLayout {
            spacing: 5
            Layout.fillWidth: true
            Accessible.role: Accessible.StaticText
            Accessible.name: pesee.ligne.texte

            V5IconView {
                objectName: "iconeDePesee"
                icon: pesee.ligne.glyphe
                box: pesee.ligne.cote
                glyph: pesee.ligne.taille
                tint: pesee.ligne.couleur
                Layout.preferredWidth: pesee.ligne.cote
                Layout.preferredHeight: pesee.ligne.cote
            }
            Text {
                objectName: "texteDePesee"
                text: pesee.ligne.texte
                textFormat: Text.PlainText
                font: pesee.ligne.police
                color: pesee.ligne.couleur
                wrapMode: Text.NoWrap
                maximumLineCount: 1
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: Math.floor(pesee.ligne.police.pixelSize * 0.8)
                elide: Text.ElideRight
                Layout.fillWidth: true
                Accessible.ignored: true
            }
        }
    }

    // Title, then value, unit and (a measured disk only) caption on one baseline; the bar beneath.
    component LigneDeMesure: ColumnLayout {
        id: ligne
        required property var modelData
        objectName: "mesure-" + ligne.modelData.titre
        spacing: 4
        Layout.fillWidth: true

        RowLayout {
            spacing: 8
            Layout.fillWidth: true

            Text {
                text: ligne.modelData.titre
                textFormat: Text.PlainText
                font: vue.titreDeMesure
                color: V5HudLooks.moyenne
                maximumLineCount: 1
                Layout.alignment: Qt.AlignBaseline
            }
            Item {
                Layout.fillWidth: true
                Layout.minimumWidth: 8
            }
            Text {
                objectName: "valeur"
                text: ligne.modelData.valeur
                textFormat: Text.PlainText
                font: vue.valeurDeMesure
                color: ligne.modelData.couleurValeur
                Layout.alignment: Qt.AlignBaseline
            }
            Text {
                visible: ligne.modelData.unite !== ""
                text: ligne.modelData.unite
                textFormat: Text.PlainText
                font: vue.uniteDeMesure
                color: V5HudLooks.moyenne
                Layout.leftMargin: 1 - 8
                Layout.alignment: Qt.AlignBaseline
            }
            Text {
                objectName: "legende"
                visible: ligne.modelData.legende !== ""
                text: ligne.modelData.legende
                textFormat: Text.PlainText
                font: vue.titreDeMesure
                color: V5HudLooks.faible
                Layout.leftMargin: 3 - 8
                Layout.alignment: Qt.AlignBaseline
            }
        }
        Item {
            objectName: "barre"
            Layout.fillWidth: true
            Layout.preferredHeight: 4

            V5Shape {
                anchors.fill: parent
                capsule: true
                continuous: true
                fill: V5HudLooks.releve
            }
            V5Shape {
                objectName: "rempli"
                visible: ligne.modelData.aUneBarre && width > 0
                width: ligne.modelData.barre * parent.width
                height: parent.height
                capsule: true
                continuous: true
                fill: ligne.modelData.couleurBarre
            }
        }
    }

    // A dial: the painted gauge with the value in its middle, the icon and title, the caption when there is one.
    component Cadran: Item {
        id: cadran
        required property var modelData
        required property real cote
        objectName: "cadran-" + cadran.modelData.titre
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        Layout.alignment: Qt.AlignTop
        implicitHeight: colonne.implicitHeight

        Column {
            id: colonne
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(parent.width, Math.max(cadran.cote, titre.implicitWidth))
            spacing: 8
            Accessible.role: Accessible.StaticText
            Accessible.name: cadran.modelData.titre
            Accessible.description: cadran.modelData.valeurAccessible

            Item {
                anchors.horizontalCenter: parent.horizontalCenter
                width: cadran.cote
                height: cadran.cote

                V5ArcDuMoniteur {
                    objectName: "arc"
                    anchors.fill: parent
                    anchors.margins: -debord
                    arc: cadran.modelData.arc
                    couleur: cadran.modelData.couleurArc
                }
                Row {
                    anchors.centerIn: parent
                    spacing: 1

                    Text {
                        id: valeurDuCadran
                        text: cadran.modelData.valeur
                        textFormat: Text.PlainText
                        font: vue.valeurDeCadran
                        color: V5HudLooks.forte
                        Accessible.ignored: true
                    }
                    Text {
                        visible: cadran.modelData.unite !== ""
                        y: valeurDuCadran.baselineOffset - baselineOffset
                        text: cadran.modelData.unite
                        textFormat: Text.PlainText
                        font: vue.uniteDeMesure
                        color: V5HudLooks.moyenne
                        Accessible.ignored: true
                    }
                }
            }
            Row {
                id: titre
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 4

                V5IconView {
                    anchors.verticalCenter: parent.verticalCenter
                    icon: cadran.modelData.glyphe
                    box: 13
                    glyph: 12
                    tint: cadran.modelData.couleurTitre
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, cadran.width - 17)
                    text: cadran.modelData.titre
                    textFormat: Text.PlainText
                    font: vue.etiquette
                    color: cadran.modelData.couleurTitre
                    maximumLineCount: 1
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: Math.floor(vue.etiquette.pixelSize * 0.75)
                    Accessible.ignored: true
                }
            }
            Text {
                objectName: "legende"
                visible: cadran.modelData.legende !== ""
                anchors.horizontalCenter: parent.horizontalCenter
                text: cadran.modelData.legende
                textFormat: Text.PlainText
                font: vue.titreDeMesure
                color: V5HudLooks.faible
                maximumLineCount: 1
                Accessible.ignored: true
            }
        }
        V5AideView {
            anchors.fill: parent
            texte: cadran.modelData.titre
        }
    }
}
