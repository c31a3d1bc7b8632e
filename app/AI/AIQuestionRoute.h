#pragma once
// Who takes a question typed to the assistant, one rule for every window: a local command always, model or not;
// a question about a past period while a conversation is current; any other question the engine itself when it is
// ready with a conversation and writes no reply. A question nobody takes stays with whoever typed it, so that it is
// never lost unseen. Pure.

#include "AI/AIEngine.h"

namespace AIQuestionRoute {
enum class Taker { nobody, localCommand, pastPeriod, engine };

struct EngineFacts {
    bool isReady = false;
    bool hasSession = false;
    bool isStreaming = false;
    static EngineFacts of(const AIEngine& engine);
};

// `isLocalCommand` and `isPastPeriod`: what the two local parsers make of the question.
Taker taker(EngineFacts engine, bool isLocalCommand, bool isPastPeriod);
}  // namespace AIQuestionRoute
