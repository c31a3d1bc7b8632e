// The floating countdown window's content. Free: the remaining time, the end time (or "EN PAUSE") and, under the
// pointer, "Pause" and "Arrêter". Pinned into a corner: the triangle with the time, the total length and, under the
// pointer, the two round buttons; only the triangle takes presses. The window sets `pont`, `coin` and `valeurs` in
// place; the view reads a new tick every second. Once the countdown is over, the celebration replaces both layouts:
// the card with its glow, the picture (or the owl), the caption, "D’accord" and a burst of confetti.
import QtQuick
import QtQuick.Layouts
import Orvanel

Item {
    id: root
    property QtObject pont: null
    property int coin: -1  // -1 free, else hautGauche, hautDroit, basGauche, basDroit
    property var valeurs: ({})
    property var scene: ({})  // the celebration's picture, set by the window
    property bool survoleInitial: false
    // The confetti's clock; the system's when none is given.
    property QtObject horloge: null

    readonly property bool survole: survoleInitial || survol.hovered
    readonly property bool epingle: coin >= 0
    readonly property bool enBas: coin === 2 || coin === 3
    readonly property bool aGauche: coin === 0 || coin === 2
    readonly property bool arrete: valeurs.arrete === true
    readonly property bool fini: valeurs.fini === true
    readonly property real opaciteDuTexte: survole ? 0 : 1
    readonly property real opaciteDesCommandes: survole ? 1 : 0

    component Fondu: Behavior {
        enabled: !V5Motion.reduce
        NumberAnimation {
            duration: 150
            easing.type: Easing.BezierSpline
            easing.bezierCurve: V5Motion.standard
        }
    }

    implicitWidth: 168
    implicitHeight: 168

    Timer {
        objectName: "cadence"
        // On the panel's tick dates, each wait to the next one, so the window counts with the band.
        interval: V5HudLooks.attenteDuTic(null)
        repeat: true
        running: root.pont !== null
        onTriggered: {
            root.valeurs = root.pont.tic();
            interval = V5HudLooks.attenteDuTic(null);
        }
    }

    Item {
        id: zone
        objectName: "zone"
        anchors.fill: parent
        containmentMask: root.epingle && !root.fini ? toile : null

        HoverHandler {
            id: survol
        }
        DragHandler {
            objectName: "glisse"
            target: null
            dragThreshold: 10
            // The first step records where the drag began; each move then follows the pointer.
            onActiveChanged: if (root.pont) active ? root.pont.deplacer() : root.pont.lacher()
            onCentroidChanged: if (active && root.pont) root.pont.deplacer()
        }

        V5ToileDuWidgetVolant {
            id: toile
            objectName: "toile"
            anchors.fill: parent
            visible: !root.fini
            coin: root.coin
            part: root.valeurs.part ?? 1
            teinte: V5HudLooks.travail
            arrete: root.arrete
        }

        // Free: the figure, the status line, and the two text buttons over it under the pointer.
        ColumnLayout {
            objectName: "libre"
            visible: !root.epingle && !root.fini
            anchors.centerIn: parent
            width: parent.width - 32
            spacing: 6

            Text {
                objectName: "nombre"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: root.valeurs.texte ?? "0:00"
                font: V5WidgetVolantLooks.nombreLibre
                color: V5HudLooks.forte
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: Math.floor(font.pixelSize * 0.6)
            }
            Item {
                Layout.fillWidth: true
                implicitHeight: statut.implicitHeight

                Text {
                    id: statut
                    objectName: "statut"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: root.valeurs.statut ?? ""
                    font: V5WidgetVolantLooks.statut
                    color: Qt.rgba(1, 1, 1, root.arrete ? 0.7 : 0.45)
                    elide: Text.ElideNone
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: Math.floor(font.pixelSize * 0.7)
                    opacity: root.opaciteDuTexte
                    Fondu on opacity {}
                }
                Row {
                    objectName: "boutonsLibres"
                    anchors.centerIn: parent
                    spacing: 10
                    opacity: root.opaciteDesCommandes
                    enabled: root.survole
                    Fondu on opacity {}

                    Text {
                        objectName: "boutonPause"
                        height: Math.max(24, implicitHeight)
                        verticalAlignment: Text.AlignVCenter
                        text: root.valeurs.motPauseLibre ?? "Pause"
                        font: V5WidgetVolantLooks.bouton
                        color: Qt.rgba(1, 1, 1, 0.9)
                        Accessible.role: Accessible.Button
                        Accessible.name: text
                        MouseArea {
                            anchors.fill: parent
                            onClicked: if (root.pont) root.pont.basculerLaPause()
                        }
                    }
                    Text {
                        objectName: "separateur"
                        height: 24
                        verticalAlignment: Text.AlignVCenter
                        text: "·"
                        font: V5WidgetVolantLooks.bouton
                        color: Qt.rgba(1, 1, 1, 0.3)
                    }
                    Text {
                        objectName: "boutonArret"
                        height: Math.max(24, implicitHeight)
                        verticalAlignment: Text.AlignVCenter
                        text: "Arrêter"
                        font: V5WidgetVolantLooks.bouton
                        color: Qt.rgba(1, 1, 1, 0.6)
                        Accessible.role: Accessible.Button
                        Accessible.name: text
                        MouseArea {
                            anchors.fill: parent
                            onClicked: if (root.pont) root.pont.arreter()
                        }
                    }
                }
            }
        }

        // Pinned: the figure and the legend line in the window's corner, the legend nearer the screen edge.
        Column {
            id: bloc
            objectName: "epingle"
            visible: root.epingle && !root.fini
            x: root.aGauche ? 12 : parent.width - 12 - width
            y: root.enBas ? parent.height - 12 - height : 12
            width: parent.width - 24
            spacing: 0

            Item {
                id: ligneDuHaut
                width: parent.width
                height: root.enBas ? ligneDeLegende.height : 0
            }
            Text {
                objectName: "nombreEpingle"
                width: parent.width
                horizontalAlignment: root.aGauche ? Text.AlignLeft : Text.AlignRight
                text: root.valeurs.texte ?? "0:00"
                font: V5WidgetVolantLooks.nombreEpingle
                color: V5HudLooks.forte
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: Math.floor(font.pixelSize * 0.6)
            }
            Item {
                id: ligneDuBas
                width: parent.width
                height: root.enBas ? 0 : ligneDeLegende.height
            }
        }

        Item {
            id: ligneDeLegende
            objectName: "ligneDeLegende"
            visible: root.epingle && !root.fini
            parent: root.enBas ? ligneDuHaut : ligneDuBas
            width: parent ? parent.width : 0
            height: Math.max(legende.implicitHeight, symboleDePause.implicitHeight)

            Text {
                id: legende
                objectName: "legende"
                visible: !root.arrete
                anchors.verticalCenter: parent.verticalCenter
                x: root.aGauche ? 0 : parent.width - width
                text: root.valeurs.legende ?? ""
                font: V5WidgetVolantLooks.legende
                color: Qt.rgba(1, 1, 1, 0.5)
                opacity: root.opaciteDuTexte
                Fondu on opacity {}
            }
            Text {
                id: symboleDePause
                objectName: "symboleDePause"
                visible: root.arrete
                anchors.verticalCenter: parent.verticalCenter
                x: root.aGauche ? 0 : parent.width - width
                text: V5WidgetVolantLooks.symbole("pause.fill")
                font: V5WidgetVolantLooks.symboleMoyen
                color: Qt.rgba(1, 1, 1, 0.6)
                opacity: root.opaciteDuTexte
                Fondu on opacity {}
            }
            V5CommandesDuCoin {
                objectName: "commandesDuCoin"
                x: root.aGauche ? 0 : parent.width - width
                y: (parent.height - height) / 2 + (root.enBas ? -3 : 3)
                symbolePause: root.valeurs.symbolePause ?? "pause.fill"
                motPause: root.valeurs.motPause ?? ""
                motArret: root.valeurs.motArret ?? ""
                opacity: root.opaciteDesCommandes
                enabled: root.survole
                onPause: if (root.pont) root.pont.basculerLaPause()
                onArret: if (root.pont) root.pont.arreter()
                Fondu on opacity {}
            }
        }

        // The celebration: card, glow and border, then the scene, the caption and the button in a column.
        Item {
            id: fete
            objectName: "fete"
            anchors.fill: parent
            visible: root.fini

            property bool entree: false
            property bool flotte: false
            property real apparition: 0  // 0 before the entrance, 1 once entered
            property real decalage: 4    // the scene 4 points down, then bobbing to 4 up and back
            readonly property string genre: root.scene.genre ?? "chouette"

            function entrer() {
                if (fete.entree)
                    return
                fete.entree = true
                if (V5Motion.reduce) {
                    fete.apparition = 1
                    return
                }
                entreeAnimee.start()
                flottement.start()
            }
            function sortir() {
                entreeAnimee.stop()
                flottement.stop()
                fete.entree = false
                fete.flotte = false
                fete.apparition = 0
                fete.decalage = 4
            }
            onVisibleChanged: visible ? fete.entrer() : fete.sortir()
            Component.onCompleted: if (visible) fete.entrer()

            NumberAnimation {
                id: entreeAnimee
                target: fete
                property: "apparition"
                from: 0
                to: 1
                duration: 620
                easing.type: Easing.BezierSpline
                easing.bezierCurve: V5Motion.entrance
            }
            SequentialAnimation {
                id: flottement
                PauseAnimation { duration: 350 }
                ScriptAction { script: fete.flotte = true }
                SequentialAnimation {
                    loops: Animation.Infinite
                    NumberAnimation {
                        target: fete; property: "decalage"; from: 4; to: -4; duration: 2400
                        easing.type: Easing.BezierSpline; easing.bezierCurve: V5Motion.entrance
                    }
                    NumberAnimation {
                        target: fete; property: "decalage"; from: -4; to: 4; duration: 2400
                        easing.type: Easing.BezierSpline; easing.bezierCurve: V5Motion.entrance
                    }
                }
            }

            V5ToileDuWidgetVolant {
                anchors.fill: parent
                fete: true
                teinte: V5HudLooks.travail
            }
            V5LueurDeFete {
                objectName: "lueur"
                anchors.fill: parent
                teinte: V5HudLooks.travail
                scale: 0.3 + 0.7 * fete.apparition
                opacity: fete.apparition
            }
            ColumnLayout {
                objectName: "colonneDeFete"
                anchors.fill: parent
                anchors.margins: 16
                spacing: 14
                opacity: fete.apparition

                Item { Layout.fillHeight: true }
                Item {
                    id: scene
                    objectName: "scene"
                    Layout.fillWidth: true
                    Layout.fillHeight: fete.genre === "image"
                    // The owl's badge hangs 18 below it: the scene makes room for it above the caption.
                    Layout.preferredHeight: fete.genre === "invitee" ? 132 : fete.genre === "image" ? -1
                                          : (root.scene.badge ?? "") !== "" ? 118 + 18 : 118
                    scale: 0.5 + 0.5 * fete.apparition
                    rotation: -10 * (1 - fete.apparition)
                    transform: Translate { y: fete.decalage }

                    V5ImageAnimee {
                        objectName: "imageInvitee"
                        anchors.fill: parent
                        visible: fete.genre === "invitee"
                        url: fete.genre === "invitee" ? (root.scene.url ?? "") : ""
                    }
                    V5ImageDeFete {
                        objectName: "imageDeFete"
                        anchors.fill: parent
                        visible: fete.genre === "image"
                        url: fete.genre === "image" ? (root.scene.url ?? "") : ""
                    }
                    Item {
                        objectName: "chouette"
                        visible: fete.genre === "chouette"
                        width: 92
                        height: 118
                        anchors.horizontalCenter: parent.horizontalCenter

                        LumenoOwl {
                            objectName: "lumeno"
                            anchors.bottom: parent.bottom
                            size: 92
                            hull: "white"
                            isDark: true
                            blinks: true
                            mood: root.scene.humeur ?? "wide"
                        }
                        Rectangle {
                            objectName: "badge"
                            visible: (root.scene.badge ?? "") !== ""
                            x: 92 - 32 + 20
                            y: 118 - 32 + 18
                            width: 32
                            height: 32
                            radius: 16
                            color: V5HudLooks.travail
                            Text {
                                anchors.centerIn: parent
                                text: V5WidgetVolantLooks.symbole(root.scene.badge ?? "")
                                font: V5WidgetVolantLooks.symboleGrand
                                color: "black"
                                Accessible.ignored: true
                            }
                        }
                    }
                }
                Text {
                    objectName: "legendeDeFete"
                    Layout.fillWidth: true
                    Layout.leftMargin: 12
                    Layout.rightMargin: 12
                    readonly property bool termine: root.scene.termine ?? true
                    text: root.scene.legende ?? "Terminé"
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    maximumLineCount: 3
                    font: termine ? V5WidgetVolantLooks.termine : V5WidgetVolantLooks.bouton
                    color: termine ? V5HudLooks.travail : Qt.rgba(1, 1, 1, 0.92)
                }
                Rectangle {
                    objectName: "boutonDAccord"
                    Layout.alignment: Qt.AlignHCenter
                    implicitWidth: dAccord.implicitWidth + 24
                    implicitHeight: dAccord.implicitHeight + 10
                    radius: height / 2
                    color: Qt.rgba(1, 1, 1, 0.14)
                    Accessible.role: Accessible.Button
                    Accessible.name: dAccord.text
                    Accessible.onPressAction: if (root.pont) root.pont.arreter()

                    Text {
                        id: dAccord
                        anchors.centerIn: parent
                        text: "D’accord"
                        font: V5WidgetVolantLooks.bouton
                        color: Qt.rgba(1, 1, 1, 0.9)
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: if (root.pont) root.pont.arreter()
                    }
                }
                Item { Layout.fillHeight: true }
            }
        }
    }

    // The burst, over everything, from the deadline and seeded by it.
    Loader {
        objectName: "confettis"
        anchors.fill: parent
        active: root.fini
        sourceComponent: V5NueeDeConfettis {
            depart: root.valeurs.depart ?? 0
            graine: root.valeurs.graine ?? 0
            horloge: root.horloge
        }
    }
}
