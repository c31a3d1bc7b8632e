// The assistant card: the assistant's message about the score and one chip per prepared question; a chip with a
// question hands it to the assistant, one without does nothing.
import QtQuick
import Orvanel

LumenoRegardCard {
    id: card
    objectName: "regardCard"
    required property OverviewLumenoPage page
    readonly property var cards: card.page.verdictCards
    readonly property lumenoPalette palette: Lumeno.palette(card.isDark)
    regardTone: card.cards.motTone ?? "proposal"
    showsOwl: true
    runs: (card.cards.motRuns ?? []).map(piece => piece.colour === "" ? { text: piece.text }
        : { text: piece.text, bold: true,
            colour: piece.colour === "alert" ? String(card.palette.alert) : String(card.palette.amberDeep) })

    Repeater {
        model: card.cards.motChips ?? []
        LumenoChipStyle {
            required property var modelData
            objectName: "chip:" + modelData.label
            text: modelData.label
            prominent: modelData.prominent
            isDark: card.isDark
            onClicked: card.page.askAssistant(modelData.question)
        }
    }
}
