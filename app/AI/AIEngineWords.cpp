#include "AI/AIEngineWords.h"

#include <QDateTime>

#include <cmath>

using namespace Qt::StringLiterals;

namespace AIEngineWords {

QString waitingReason(const AIEngineState& state, bool hasSession, bool isStreaming)
{
    using Kind = AIEngineState::Kind;
    switch (state.kind) {
    case Kind::checkingSetup: return u"le moteur local est en cours de vérification"_s;
    case Kind::downloading: return u"le modèle est en cours de téléchargement"_s;
    case Kind::paused: return u"le téléchargement du modèle est suspendu"_s;
    case Kind::insufficientSpace: return u"l’espace disque manque pour installer le modèle"_s;
    case Kind::error: return u"l’assistant est indisponible"_s;
    case Kind::ready:
        if (!hasSession) return u"la conversation se charge"_s;
        if (isStreaming) return u"Orvanel répond encore à la question précédente"_s;
        return {};
    }
    return {};
}

QString refusal(const AIEngineState& state, bool hasSession, bool isStreaming)
{
    const QString reason = waitingReason(state, hasSession, isStreaming);
    if (reason.isEmpty()) return {};
    return u"Question non envoyée : "_s + reason + u". Elle reste dans le champ."_s;
}

QString attemptLine(const AIEngineState& state, const QTimeZone& zone)
{
    if (state.kind != AIEngineState::Kind::error || !state.failedAt) return {};
    const QDateTime moment =
        QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(std::floor(state.failedAt->toUnix() * 1000.0)), zone);
    return u"Tentative "_s + QString::number(std::max(state.attempt, 1)) + u" échouée à "_s +
           moment.toString(u"HH:mm:ss"_s);
}

QString retryLabel() { return u"Réessayer"_s; }

bool offersRetry(const AIEngineState& state)
{
    return state.kind == AIEngineState::Kind::error || state.kind == AIEngineState::Kind::insufficientSpace;
}

Waiting whileNotLoaded(const std::optional<AIEngineState>& state)
{
    const Waiting preparing{false, u"L'assistant se prépare…"_s};
    if (!state) return preparing;
    using Kind = AIEngineState::Kind;
    switch (state->kind) {
    case Kind::error:
        return {true, u"L’assistant ne peut pas répondre. "_s +
                          (state->text.isEmpty() ? waitingReason(*state, false, false) + u'.' : state->text)};
    case Kind::insufficientSpace:
    case Kind::paused:
        return {true, u"L’assistant ne peut pas répondre : "_s + waitingReason(*state, false, false) + u'.'};
    case Kind::checkingSetup:
    case Kind::downloading:
    case Kind::ready: return preparing;
    }
    return preparing;
}

}  // namespace AIEngineWords
