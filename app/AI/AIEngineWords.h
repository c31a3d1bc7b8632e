#pragma once
// What every window says of an assistant engine that cannot answer yet, one set of words for both generations and
// the command bar: why a typed question was not sent, where the last failed preparation stands (so a new try that
// fails again shows as a new result), and the way on. Pure.

#include "AI/AIEngine.h"

#include <QString>
#include <QTimeZone>

#include <optional>

namespace AIEngineWords {
// Why a question was not taken, "" when the engine could have taken it: "Question non envoyée : le modèle est en
// cours de téléchargement. Elle reste dans le champ."
QString refusal(const AIEngineState& state, bool hasSession, bool isStreaming);
// The engine's reason alone, lower case, "" when it could answer: "l’assistant est indisponible".
QString waitingReason(const AIEngineState& state, bool hasSession, bool isStreaming);
// An error with its time: "Tentative 2 échouée à 14:32:05" in `zone`; "" for any other state.
QString attemptLine(const AIEngineState& state, const QTimeZone& zone = QTimeZone::systemTimeZone());
// The button that starts the set-up again: "Réessayer". A new try is the way on after a failure or a lack of space.
QString retryLabel();
bool offersRetry(const AIEngineState& state);

// What a surface that waits on the local model says while none is in memory, by where the window's engine stands
// (absent: nothing known beyond the runtime): "L'assistant se prépare…" while one is on its way, otherwise why
// waiting brings nothing (a failure in the engine's words, no room, a suspended download).
struct Waiting {
    bool bringsNothing = false;
    QString message;
    friend bool operator==(const Waiting&, const Waiting&) = default;
};
Waiting whileNotLoaded(const std::optional<AIEngineState>& state);
}  // namespace AIEngineWords
