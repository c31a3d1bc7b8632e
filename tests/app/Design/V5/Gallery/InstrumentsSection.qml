// The score console (measured, unknown, compact) and the state plate for every status, in the appearance of the
// half that holds them. Sample texts are fixtures of the gallery; status numbers follow V5Status's order.
import QtQuick
import Orvanel

Column {
    id: root
    required property Item half
    required property var statuses

    spacing: 18

    Row {
        spacing: 16

        V5ScoreConsole {
            width: 400
            reading: V5InstrumentLooks.measured("82", "/100")
            fraction: 0.82
            status: 0
            verdictTitle: "Tout va bien"
            verdictDetail: "Aucun point ne demande votre attention pour le moment."
            coverage: "8 sources mesurées sur 8"
        }
        V5StatePlate {
            width: 280
            height: 280
            status: 0
        }
    }
    Row {
        spacing: 16

        V5ScoreConsole {
            width: 340
            reading: V5InstrumentLooks.unknown("Le collecteur ne répond pas : aucune mesure depuis le démarrage.")
            status: 5
            verdictTitle: "Score indisponible"
            verdictDetail: "Relancez le collecteur depuis les réglages."
            coverage: ""
        }
        V5ScoreConsole {
            width: 340
            reading: V5InstrumentLooks.measured("47", "/100")
            fraction: 0.47
            status: 1
            isCompact: true
            verdictTitle: "À revoir"
            verdictDetail: "Deux points demandent un coup d’œil."
            coverage: "6 sources mesurées sur 8"
        }
    }
    Flow {
        width: root.width
        spacing: 6

        Repeater {
            model: root.statuses

            delegate: Column {
                id: plateCell
                required property var modelData

                V5StatePlate {
                    width: 136
                    height: 136
                    status: plateCell.modelData.status
                }
                Text {
                    width: 136
                    horizontalAlignment: Text.AlignHCenter
                    text: plateCell.modelData.name
                    font.pixelSize: 10
                    color: root.half.V5Env.tokens.ink3
                }
            }
        }
    }
}
