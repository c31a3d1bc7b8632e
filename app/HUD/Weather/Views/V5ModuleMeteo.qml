// The weather module of the notch: a consent tile while switched off, the city search once on without a city, the
// waiting and failure states, and the reading with its measures. It goes to no network and runs no timer: every
// gesture is a callback, and the controller answers with new inputs. Names of cities, regions and the service are
// shown as typed.
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Orvanel

Item {
    id: root
    required property V5ModeleDeMeteo meteo
    property string saisie: ""
    property bool saisieActive: false
    readonly property var pastilleVide: ({symbole: "", cote: 108, glyphe: 52, disque: "transparent",
                                           anneau: "transparent", largeurDAnneau: 1, teinte: "transparent"})
    readonly property var vue: {
        root.meteo.revision;
        return root.meteo.presentation();
    }

    signal surActiver()
    signal surEteindre()
    signal surChercher(string nom)
    signal surChoisir(var ville)
    signal surChangerDeVille()
    signal surReessayer()
    signal surSaisie(bool active)

    function chercher() {
        const nom = root.meteo.chercher(root.saisie);
        if (nom !== undefined)
            root.surChercher(nom);
    }
    function agir(action) {
        if (action === "activer")
            root.surActiver();
        else if (action === "eteindre")
            root.surEteindre();
        else if (action === "reessayer")
            root.surReessayer();
        else if (action === "changerDeVille")
            root.surChangerDeVille();
        else if (action === "chercher")
            root.chercher();
    }

    Layout.fillWidth: true
    Layout.fillHeight: true
    implicitWidth: 700
    implicitHeight: 236

    // The capsule button: `grand` sets its size, `primaire` its inks; the capsule is the hit area.
    component Bouton: Item {
        id: bouton
        required property string titre
        property bool primaire: false
        property bool grand: false
        readonly property var allure: root.meteo.bouton(bouton.primaire, bouton.grand)
        signal action()

        implicitWidth: titreDuBouton.implicitWidth + 2 * bouton.allure.marge
        implicitHeight: bouton.allure.hauteur
        Layout.preferredWidth: implicitWidth
        Layout.preferredHeight: implicitHeight
        Accessible.role: Accessible.Button
        Accessible.name: bouton.titre
        Accessible.onPressAction: bouton.action()

        V5Shape {
            objectName: "capsule"
            anchors.fill: parent
            capsule: true
            continuous: true
            fill: bouton.allure.fond
        }
        Text {
            id: titreDuBouton
            objectName: "titreDuBouton"
            anchors.centerIn: parent
            text: bouton.titre
            textFormat: Text.PlainText
            font: bouton.allure.police
            color: bouton.allure.encre
            wrapMode: Text.NoWrap
            maximumLineCount: 1
            Accessible.ignored: true
        }
        MouseArea {
            anchors.fill: parent
            onClicked: bouton.action()
        }
    }

    // The sky badge: a faint disc with its inner ring, the symbol in the tint over it.
    component Pastille: Item {
        id: pastille
        required property var modele
        implicitWidth: pastille.modele.cote
        implicitHeight: pastille.modele.cote
        Layout.preferredWidth: pastille.modele.cote
        Layout.preferredHeight: pastille.modele.cote
        Layout.minimumWidth: pastille.modele.cote
        Accessible.ignored: true

        Rectangle {
            objectName: "disque"
            anchors.fill: parent
            radius: width / 2
            color: pastille.modele.disque
            border.width: pastille.modele.largeurDAnneau
            border.color: pastille.modele.anneau
        }
        Text {
            objectName: "symbole"
            anchors.centerIn: parent
            text: V5HudLooks.symbole(pastille.modele.symbole)
            font: root.meteo.symbole(pastille.modele.glyphe, Font.Medium)
            color: pastille.modele.teinte
        }
    }

    // One measure: its symbol, its label in capitals over its value.
    component CaseDeMesure: Item {
        id: caseDeMesure
        required property var modelData
        required property int index
        objectName: "case_" + caseDeMesure.index
        Accessible.role: Accessible.StaticText
        Accessible.name: caseDeMesure.modelData.voix

        V5Shape {
            anchors.fill: parent
            radius: 12
            continuous: true
            fill: V5HudLooks.releveDoux
        }
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            spacing: 12

            Text {
                text: V5HudLooks.symbole(caseDeMesure.modelData.symbole)
                font: root.meteo.symbole(22, Font.DemiBold)
                color: caseDeMesure.modelData.teinte
                horizontalAlignment: Text.AlignHCenter
                Layout.preferredWidth: 30
                Accessible.ignored: true
            }
            ColumnLayout {
                spacing: 1
                Layout.fillWidth: true
                Accessible.ignored: true

                Text {
                    objectName: "etiquette"
                    text: caseDeMesure.modelData.etiquette
                    textFormat: Text.PlainText
                    font: root.meteo.etiquetteDeCase()
                    color: V5HudLooks.faible
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    Layout.fillWidth: true
                }
                Row {
                    objectName: "valeur"
                    Repeater {
                        model: caseDeMesure.modelData.valeur
                        Text {
                            required property var modelData
                            text: modelData.texte
                            textFormat: Text.PlainText
                            font: root.meteo.mesure()
                            color: modelData.teinte
                        }
                    }
                }
            }
        }
    }

    V5EtatVide {
        objectName: "vide"
        visible: root.vue.contenu === "attente" || root.vue.contenu === "echec"
        anchors.fill: parent
        glyphe: root.vue.vide ? root.vue.vide.glyphe : 0
        mot: root.vue.vide ? root.vue.vide.mot : ""
        precision: root.vue.vide ? root.vue.vide.precision : ""
        gestes: root.vue.vide ? root.vue.vide.gestes : []
        enCours: root.vue.vide ? root.vue.vide.enCours : false
        onGeste: (id) => root.agir(id)
    }

    V5FondDeTuile {
        objectName: "amorce"
        visible: root.vue.contenu === "amorce"
        anchors.fill: parent
        etirable: true

        RowLayout {
            spacing: 24
            visible: root.vue.amorce !== undefined
            Layout.fillWidth: true
            Layout.fillHeight: true

            Pastille {
                objectName: "pastilleDAmorce"
                modele: root.vue.amorce ? root.vue.amorce.pastille : root.pastilleVide
                Layout.alignment: Qt.AlignVCenter
            }
            ColumnLayout {
                spacing: 8
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignVCenter

                Text {
                    text: root.vue.amorce ? root.vue.amorce.titre : ""
                    textFormat: Text.PlainText
                    font: root.meteo.hud(20, Font.DemiBold)
                    color: V5HudLooks.forte
                    wrapMode: Text.Wrap
                    Layout.fillWidth: true
                }
                Text {
                    objectName: "phrase"
                    text: root.vue.amorce ? root.vue.amorce.phrase : ""
                    textFormat: Text.PlainText
                    font: root.meteo.hud(14, Font.Medium)
                    color: V5HudLooks.moyenne
                    wrapMode: Text.Wrap
                    Layout.fillWidth: true
                }
                RowLayout {
                    spacing: 6
                    Layout.fillWidth: true

                    Text {
                        text: V5HudLooks.symbole("lock.shield.fill")
                        font: root.meteo.symbole(11, Font.DemiBold)
                        color: V5HudLooks.faible
                        Layout.alignment: Qt.AlignVCenter
                        Accessible.ignored: true
                    }
                    Text {
                        objectName: "note"
                        text: root.vue.amorce ? root.vue.amorce.note : ""
                        textFormat: Text.PlainText
                        font: root.meteo.hud(12, Font.Medium)
                        color: V5HudLooks.faible
                        wrapMode: Text.Wrap
                        Layout.fillWidth: true
                    }
                }
            }
            Item {
                Layout.minimumWidth: 12
                Layout.preferredWidth: 12
            }
            Bouton {
                objectName: "activer"
                titre: "Activer"
                primaire: true
                grand: true
                Layout.alignment: Qt.AlignVCenter
                onAction: root.surActiver()
            }
        }
    }

    V5FondDeTuile {
        objectName: "choixDeLaVille"
        visible: root.vue.contenu === "recherche"
        anchors.fill: parent
        etirable: true

        ColumnLayout {
            spacing: 12
            Layout.fillWidth: true
            Layout.fillHeight: true

            V5Shape {
                objectName: "rangeeDeRecherche"
                radius: 12
                continuous: true
                fill: V5HudLooks.releve
                Layout.fillWidth: true
                Layout.preferredHeight: 40

                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: 12
                    anchors.rightMargin: 12
                    spacing: 8

                    V5IconView {
                        icon: root.meteo.glypheDeRecherche()
                        box: 20
                        glyph: 15
                        tint: V5HudLooks.faible
                        Accessible.ignored: true
                    }
                    TextField {
                        id: champ
                        objectName: "champ"
                        text: root.saisie
                        placeholderText: "Rechercher une ville…"
                        placeholderTextColor: V5HudLooks.faible
                        color: V5HudLooks.forte
                        font: root.meteo.hud(16, Font.Medium)
                        background: null
                        padding: 0
                        selectByMouse: true
                        Layout.fillWidth: true
                        onTextEdited: root.saisie = champ.text
                        onActiveFocusChanged: {
                            root.saisieActive = champ.activeFocus;
                            root.surSaisie(champ.activeFocus);
                        }
                        onAccepted: root.chercher()
                        Keys.onEscapePressed: {
                            root.saisie = "";
                            if (champ.activeFocus)
                                champ.focus = false;  // the focus change tells the controller
                            else
                                root.surSaisie(false);
                            root.saisieActive = false;
                        }
                    }
                    BusyIndicator {
                        objectName: "recherche"
                        visible: root.meteo.cherche
                        running: root.meteo.cherche
                        implicitWidth: 16
                        implicitHeight: 16
                        padding: 0
                        palette.dark: V5HudLooks.faible
                        Accessible.ignored: true
                    }
                    Bouton {
                        objectName: "chercher"
                        titre: "Chercher"
                        primaire: true
                        onAction: root.chercher()
                    }
                    Bouton {
                        objectName: "eteindreLaRecherche"
                        titre: "Éteindre"
                        onAction: root.surEteindre()
                    }
                }
            }

            ColumnLayout {
                objectName: "villes"
                visible: root.vue.villes !== undefined && root.vue.villes.length > 0
                spacing: 6
                Layout.fillWidth: true

                Repeater {
                    model: root.vue.villes || []

                    Item {
                        id: ligne
                        required property var modelData
                        required property int index
                        objectName: "ville_" + ligne.index
                        implicitHeight: Math.max(40, libelle.implicitHeight)
                        Layout.fillWidth: true
                        Accessible.role: Accessible.Button
                        Accessible.name: ligne.modelData.voix
                        Accessible.onPressAction: root.surChoisir(ligne.modelData.ville)

                        V5Shape {
                            anchors.fill: parent
                            radius: 10
                            continuous: true
                            fill: V5HudLooks.releve
                        }
                        RowLayout {
                            id: libelle
                            anchors.fill: parent
                            anchors.leftMargin: 12
                            anchors.rightMargin: 12
                            spacing: 8
                            Accessible.ignored: true

                            Text {
                                text: V5HudLooks.symbole("mappin.circle.fill")
                                font: root.meteo.symbole(14, Font.DemiBold)
                                color: V5HudLooks.moyenne
                                Accessible.ignored: true
                            }
                            Text {
                                objectName: "etiquette"
                                text: ligne.modelData.etiquette
                                textFormat: Text.PlainText
                                font: root.meteo.hud(14, Font.Medium)
                                color: V5HudLooks.forte
                                maximumLineCount: 1
                                elide: Text.ElideRight
                                Layout.fillWidth: true
                                Layout.minimumWidth: 0
                            }
                            Item {
                                Layout.minimumWidth: 8
                                Layout.preferredWidth: 8
                            }
                            Text {
                                text: V5HudLooks.symbole("chevron.right")
                                font: root.meteo.symbole(10, Font.Bold)
                                color: V5HudLooks.faible
                                Accessible.ignored: true
                            }
                        }
                        MouseArea {
                            anchors.fill: parent
                            onClicked: root.surChoisir(ligne.modelData.ville)
                        }
                    }
                }
            }
            Text {
                objectName: "indice"
                visible: !(root.vue.villes !== undefined && root.vue.villes.length > 0)
                text: root.vue.indice || ""
                textFormat: Text.PlainText
                font: root.meteo.hud(13, Font.Medium)
                color: V5HudLooks.faible
                wrapMode: Text.Wrap
                Layout.fillWidth: true
            }
            // The service did not answer the last search: the same name again.
            Bouton {
                objectName: "reessayerLaRecherche"
                visible: root.vue.reessayer !== undefined
                titre: root.vue.reessayer ? root.vue.reessayer.titre : ""
                onAction: root.surChercher(root.vue.reessayer.nom)
            }
            Item {
                Layout.fillHeight: true
            }
        }
    }

    RowLayout {
        objectName: "releve"
        visible: root.vue.contenu === "lecture"
        anchors.fill: parent
        spacing: 16

        V5FondDeTuile {
            objectName: "heros"
            etirable: true
            Layout.fillWidth: false
            Layout.preferredWidth: 248
            Layout.maximumWidth: 248
            Layout.alignment: Qt.AlignTop | Qt.AlignLeft

            ColumnLayout {
                objectName: "blocDuHeros"
                spacing: 12
                Layout.fillWidth: true
                Layout.fillHeight: true
                Accessible.role: Accessible.StaticText
                Accessible.name: root.vue.heros ? root.vue.heros.voix : ""

                RowLayout {
                    spacing: 16
                    Layout.fillWidth: true
                    Accessible.ignored: true

                    Pastille {
                        objectName: "pastille"
                        modele: root.vue.heros ? root.vue.heros.pastille : root.pastilleVide
                        Layout.alignment: Qt.AlignVCenter
                    }
                    ColumnLayout {
                        spacing: 0
                        Layout.fillWidth: true
                        Layout.alignment: Qt.AlignVCenter

                        Text {
                            objectName: "temperature"
                            text: root.vue.heros ? root.vue.heros.temperature : ""
                            textFormat: Text.PlainText
                            font: root.meteo.temperature()
                            color: root.vue.heros ? root.vue.heros.teinteDeTemperature : "transparent"
                            maximumLineCount: 1
                            fontSizeMode: Text.HorizontalFit
                            minimumPixelSize: Math.max(1, Math.floor(font.pixelSize * 0.85))
                            Layout.fillWidth: true
                        }
                        Text {
                            objectName: "ciel"
                            text: root.vue.heros ? root.vue.heros.ciel : ""
                            textFormat: Text.PlainText
                            font: root.meteo.hud(17, Font.DemiBold)
                            color: root.vue.heros ? root.vue.heros.teinteDuCiel : "transparent"
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                            Layout.fillWidth: true
                        }
                        Text {
                            objectName: "ressenti"
                            visible: root.vue.heros !== undefined && root.vue.heros.ressenti !== ""
                            text: root.vue.heros ? root.vue.heros.ressenti : ""
                            textFormat: Text.PlainText
                            font: root.meteo.hud(13, Font.Medium)
                            color: V5HudLooks.moyenne
                            maximumLineCount: 1
                            fontSizeMode: Text.HorizontalFit
                            minimumPixelSize: Math.max(1, Math.floor(font.pixelSize * 0.85))
                            Layout.fillWidth: true
                            Layout.topMargin: 2
                        }
                    }
                }
                // 8 points at least, unless a two-line legend needs them to stay inside the panel.
                Item {
                    Layout.fillHeight: true
                    Layout.preferredHeight: 8
                }
                RowLayout {
                    objectName: "legende"
                    spacing: 6
                    Layout.fillWidth: true
                    Accessible.ignored: true

                    Text {
                        objectName: "symboleDeLegende"
                        text: root.vue.legende ? V5HudLooks.symbole(root.vue.legende.symbole) : ""
                        font: root.meteo.symbole(12, Font.DemiBold)
                        color: root.vue.legende ? root.vue.legende.teinteDuSymbole : "transparent"
                        Layout.alignment: Qt.AlignVCenter
                    }
                    Text {
                        objectName: "texteDeLegende"
                        text: root.vue.legende ? root.vue.legende.texte : ""
                        textFormat: Text.PlainText
                        font: root.meteo.hud(12, Font.Medium)
                        color: root.vue.legende ? root.vue.legende.teinte : "transparent"
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        Layout.fillWidth: true
                    }
                }
            }
            RowLayout {
                objectName: "gestes"
                spacing: 8
                Layout.topMargin: 12

                Repeater {
                    model: root.vue.gestes || []

                    Bouton {
                        required property var modelData
                        objectName: "geste_" + modelData.action
                        titre: modelData.titre
                        primaire: modelData.primaire
                        grand: modelData.grand
                        onAction: root.agir(modelData.action)
                    }
                }
            }
        }

        // Two columns 8 points apart, rows 8 points apart, placed by hand: a layout would round each row.
        Item {
            id: grille
            objectName: "mesures"
            visible: root.vue.cases !== undefined && root.vue.cases.length > 0
            readonly property real largeurDeCase: Math.max(0, (grille.width - 8) / 2)
            implicitHeight: Math.ceil((root.vue.cases || []).length / 2) * (root.vue.hauteurDeCase + 8) - 8
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.alignment: Qt.AlignTop | Qt.AlignLeft

            Repeater {
                model: root.vue.cases || []
                CaseDeMesure {
                    x: (index % 2) * (grille.largeurDeCase + 8)
                    y: Math.floor(index / 2) * (root.vue.hauteurDeCase + 8)
                    width: grille.largeurDeCase
                    height: root.vue.hauteurDeCase
                }
            }
        }
        Item {
            objectName: "espace"
            visible: !(root.vue.cases !== undefined && root.vue.cases.length > 0)
            Layout.fillWidth: true
        }
    }
}
