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
    // A local answer never waits for the model: not while a reply streams, not before the model is there.
    if (isLocalCommand) return Taker::localCommand;
    if (isPastPeriod && engine.hasSession) return Taker::pastPeriod;
    if (engine.isReady && engine.hasSession && !engine.isStreaming) return Taker::engine;
    return Taker::nobody;
}
}  // namespace AIQuestionRoute
