// The floating focus window's content. Free: the phase's remaining time, its name, the rank dots and, under the
// pointer, pause, skip and stop at once. Pinned into a corner: the triangle with the time, the legend and the dots,
// which under the pointer fade into the two round buttons; only the triangle takes presses. The window sets
// `pont`, `coin` and `valeurs` in place; the view reads a new tick every second.
import QtQuick
import Orvanel

Item {
    id: root
    property QtObject pont: null
    property int coin: -1  // -1 free, else hautGauche, hautDroit, basGauche, basDroit
    property var valeurs: ({})
    property bool survoleInitial: false

    readonly property bool survole: survoleInitial || survol.hovered
    readonly property bool epingle: coin >= 0
    readonly property bool enBas: coin === 2 || coin === 3
    readonly property bool aGauche: coin === 0 || coin === 2
    readonly property bool arrete: valeurs.arrete === true
    readonly property color teinte: valeurs.teinte ?? V5HudLooks.travail
    readonly property var points: valeurs.points ?? []

    component Fondu: Behavior {
        enabled: !V5Motion.reduce
        NumberAnimation {
            duration: 150
            easing.type: Easing.BezierSpline
            easing.bezierCurve: V5Motion.standard
        }
    }
    component Rangs: Row {
        id: rangs
        property real diametre: 6
        spacing: diametre < 6 ? 4 : 5
        Accessible.ignored: true
        Repeater {
            model: root.points
            delegate: Rectangle {
                required property color modelData
                width: rangs.diametre
                height: rangs.diametre
                radius: rangs.diametre / 2
                color: modelData
            }
        }
    }

    implicitWidth: 168
    implicitHeight: 168
    Accessible.role: Accessible.Grouping
    Accessible.name: root.valeurs.etiquette ?? "Concentration"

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
        containmentMask: root.epingle ? toile : null

        HoverHandler {
            id: survol
        }
        DragHandler {
            objectName: "glisse"
            target: null
            dragThreshold: 2
            // The first step records where the drag began; each move then follows the pointer.
            onActiveChanged: if (root.pont) active ? root.pont.deplacer() : root.pont.lacher()
            onCentroidChanged: if (active && root.pont) root.pont.deplacer()
        }

        V5ToileDuWidgetVolant {
            id: toile
            objectName: "toile"
            anchors.fill: parent
            coin: root.coin
            part: root.valeurs.part ?? 1
            teinte: root.teinte
            arrete: root.arrete
        }

        // Free: time, phase and dots in the middle; the three buttons along the bottom under the pointer.
        Column {
            objectName: "libre"
            visible: !root.epingle
            anchors.centerIn: parent
            width: parent.width - 24
            spacing: 6

            Text {
                objectName: "nombre"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: root.valeurs.texte ?? "0:00"
                font: V5WidgetVolantLooks.nombreLibre
                color: root.arrete ? V5HudLooks.moyenne : V5HudLooks.forte
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: Math.floor(font.pixelSize * 0.6)
            }
            Text {
                objectName: "libelle"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: root.valeurs.libelle ?? ""
                font: V5WidgetVolantLooks.libelle
                color: V5HudLooks.faible
            }
            Rangs {
                objectName: "rangsLibres"
                visible: root.points.length > 0
                anchors.horizontalCenter: parent.horizontalCenter
                diametre: 6
            }
        }
        Row {
            objectName: "boutonsLibres"
            visible: !root.epingle && root.survole
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 12
            spacing: 6

            V5BoutonRondDuWidget {
                objectName: "boutonPause"
                symbole: root.valeurs.symbolePause ?? "pause.fill"
                mot: root.valeurs.motPause ?? ""
                onAction: if (root.pont) root.pont.basculerLaPause()
            }
            V5BoutonRondDuWidget {
                objectName: "boutonSuite"
                symbole: "forward.end.fill"
                mot: root.valeurs.motSuite ?? ""
                onAction: if (root.pont) root.pont.passer()
            }
            V5BoutonRondDuWidget {
                objectName: "boutonArret"
                symbole: "stop.fill"
                mot: root.valeurs.motArret ?? ""
                onAction: if (root.pont) root.pont.arreter()
            }
        }

        // Pinned: time, legend and dots in the window's corner, the legend nearer the screen edge.
        Column {
            id: bloc
            objectName: "epingle"
            visible: root.epingle
            x: root.aGauche ? 12 : parent.width - 12 - width
            y: root.enBas ? parent.height - 12 - height : 12
            width: parent.width - 24
            spacing: 2

            Item {
                id: ligneDuHaut
                visible: root.enBas
                width: parent.width
                height: root.enBas ? ligneDeLegende.height : 0
            }
            Text {
                objectName: "nombreEpingle"
                width: parent.width
                horizontalAlignment: root.aGauche ? Text.AlignLeft : Text.AlignRight
                text: root.valeurs.texte ?? "0:00"
                font: V5WidgetVolantLooks.nombreEpingle
                color: root.arrete ? V5HudLooks.moyenne : V5HudLooks.forte
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: Math.floor(font.pixelSize * 0.55)
            }
            Item {
                id: ligneDuBas
                visible: !root.enBas
                width: parent.width
                height: root.enBas ? 0 : ligneDeLegende.height
            }
            Rangs {
                objectName: "rangsEpingles"
                visible: root.points.length > 0
                x: root.aGauche ? 0 : parent.width - width
                diametre: 5
                opacity: root.survole ? 0 : 1
                Fondu on opacity {}
            }
        }

        Item {
            id: ligneDeLegende
            objectName: "ligneDeLegende"
            visible: root.epingle
            parent: root.enBas ? ligneDuHaut : ligneDuBas
            width: parent ? parent.width : 0
            height: legende.implicitHeight

            Text {
                id: legende
                objectName: "legende"
                anchors.verticalCenter: parent.verticalCenter
                x: root.aGauche ? 0 : parent.width - width
                text: root.valeurs.legende ?? "travail"
                font: V5WidgetVolantLooks.libelle
                color: V5HudLooks.faible
                opacity: root.survole ? 0 : 1
                Fondu on opacity {}
            }
            V5CommandesDuCoin {
                objectName: "commandesDuCoin"
                x: root.aGauche ? 0 : parent.width - width
                y: (parent.height - height) / 2 + (root.enBas ? -3 : 3)
                symbolePause: root.valeurs.symbolePause ?? "pause.fill"
                motPause: root.valeurs.motPause ?? ""
                motArret: root.valeurs.motArret ?? ""
                opacity: root.survole ? 1 : 0
                enabled: root.survole
                onPause: if (root.pont) root.pont.basculerLaPause()
                onArret: if (root.pont) root.pont.arreter()
                Fondu on opacity {}
            }
        }
    }
}
