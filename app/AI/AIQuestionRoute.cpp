#include "AIQuestionRoute.h"

namespace AIQuestionRoute {
EngineFacts EngineFacts::of(const AIEngine& engine)
{
    return {.isReady = engine.state().kind == AIEngineState::Kind::ready,
            .hasSession = engine.currentSession().has_value(),
            .isStreaming = engine.isStreaming()};
}

Taker taker(EngineFacts engine, bool isLocalCommand, bool isPastPeriod)
{
    // A local answer is written while a reply streams too: it does not wait for the model.
    if (isLocalCommand && engine.isReady && engine.hasSession) return Taker::localCommand;
    if (isPastPeriod && engine.hasSession) return Taker::pastPeriod;
    if (engine.isReady && engine.hasSession && !engine.isStreaming) return Taker::engine;
    return Taker::nobody;
}
}  // namespace AIQuestionRoute
