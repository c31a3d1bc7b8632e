// Gauges, readouts, loading states and disclosures of the design gallery, in the appearance of the half that
// holds them. Sample texts are fixtures of the gallery.
import QtQuick
import Orvanel

Column {
    id: root
    required property Item half

    spacing: 18

    Row {
        spacing: 24

        Column {
            spacing: 14
            width: 260

            V5LinearGauge { width: 260; height: 8; fraction: 0.35; threshold: 0.8; tint: "#229bc2" }
            V5LinearGauge { width: 260; height: 8; threshold: 0.5 }
            V5LinearGauge { width: 260; height: 8; fraction: 1.3; tint: "#dd8a13" }
            V5LinearGauge { width: 260; height: 8; fraction: -0.2; threshold: 0; tint: "#dd8a13" }
            V5Progress { width: 260; fraction: 0.125; tint: "#007740"; accessibilityLabel: "Analyse" }
            V5Progress { width: 260; tint: "#007740"; accessibilityLabel: "Analyse" }
        }
        Row {
            spacing: 14

            V5RingGauge { side: 56; lineWidth: 6; fraction: 0.62; tint: "#7d68c5" }
            V5RingGauge { side: 56; lineWidth: 6 }
            V5RingGauge { side: 56; lineWidth: 6; fraction: 1.3; tint: "#229bc2" }
            V5RingGauge { side: 40; lineWidth: 4; fraction: 0.08; tint: "#dd8a13" }
        }
    }
    Row {
        spacing: 28

        V5MetricReadout {
            value: V5MeasureLooks.measured("42")
            unit: "%"
            context: "sur 8 cœurs"
            size: V5MeasureLooks.Card
            tint: root.half.V5Env.tokens.ink
        }
        V5MetricReadout {
            value: V5MeasureLooks.unknown("Capteur illisible")
            unit: "°C"
            context: "moyenne"
            size: V5MeasureLooks.Card
        }
        V5MetricReadout {
            width: 140
            value: V5MeasureLooks.measured("3,2")
            unit: "Go"
            context: "libres"
            alignment: Qt.AlignHCenter
        }
        V5UnknownValue { width: 150; reason: "Aucun capteur de température lisible" }
    }
    V5CardLoading { width: 500; what: "Lecture de l’historique"; minHeight: 40 }
    V5CardLoading { width: 500; what: "Recherche des mises à jour"; minHeight: 40; centred: true }
    V5LongLoading {
        width: 500
        what: "Mesure de Données d’applications"
        detail: "Les dossiers partagés ne sont comptés qu’une fois."
        progress: V5MeasureLooks.loadProgress(12, 40)
        tint: "#6f6a21"
    }
    Row {
        spacing: 24

        V5EmptyState {
            width: 360
            icon: 0
            title: "Aucun élément"
            message: "Les éléments qui se lancent avec votre session apparaîtront ici dès qu’un programme en installera un."
            actionLabel: "Actualiser"
            hasAction: true
        }
        Column {
            width: 320
            spacing: 12

            V5Disclosure {
                width: 320
                label: "Comment ces chiffres sont comptés"
                startsOpen: true
                content: Component {
                    V5DisclosureNote {
                        text: "Chaque processus compte une fois, même s’il a plusieurs fenêtres. La mémoire comprimée est comptée avec la mémoire utilisée."
                    }
                }
            }
            V5Disclosure {
                width: 320
                label: "D’où viennent les mesures"
                content: Component { V5DisclosureNote { text: "Du noyau." } }
            }
        }
    }
    // Nested: a card holding a readout, a gauge and a disclosure; a well holding a ring and a placeholder; a panel
    // inside it holding a long load.
    Row {
        spacing: 20

        V5Card {
            width: 330
            height: cardBody.height
            isElevated: true

            V5CardBody {
                id: cardBody
                margin: 18

                Column {
                    width: parent.width
                    spacing: 12

                    V5MetricReadout {
                        value: V5MeasureLooks.measured("7,4")
                        unit: "Go"
                        context: "utilisés sur 16"
                        size: V5MeasureLooks.Readout
                    }
                    V5LinearGauge { width: parent.width; height: 6; fraction: 0.46; threshold: 0.85; tint: "#229bc2" }
                    V5Disclosure {
                        width: parent.width
                        label: "Ce que compte ce chiffre"
                        startsOpen: true
                        content: Component { V5DisclosureNote { text: "La mémoire des applications et celle du système." } }
                    }
                }
            }
        }
        V5Well {
            width: 340
            height: wellContent.height + 28

            Column {
                id: wellContent
                x: 14
                y: 14
                width: 312
                spacing: 12

                Row {
                    spacing: 14

                    V5RingGauge { side: 48; lineWidth: 5; fraction: 0.74; tint: "#007740" }
                    V5MetricReadout {
                        anchors.verticalCenter: parent.verticalCenter
                        value: V5MeasureLooks.unknown("Batterie absente")
                    }
                }
                V5CardLoading { width: 312; what: "Lecture des capteurs"; minHeight: 32 }
                V5Panel {
                    width: 312
                    height: 66

                    V5LongLoading {
                        x: 12
                        y: 12
                        width: 288
                        what: "Vérification des applications"
                        progress: V5MeasureLooks.loadProgress(3, 17)
                        tint: "#7d68c5"
                    }
                }
            }
        }
    }
}
