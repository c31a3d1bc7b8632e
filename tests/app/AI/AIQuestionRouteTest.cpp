// Who takes a typed question: every combination of the engine's readiness, conversation and streaming with what
// the two local parsers make of the question.
#include "AI/AIQuestionRoute.h"

#include <gtest/gtest.h>

using AIQuestionRoute::Taker;

namespace {
// Runs a table of situations through AIQuestionRoute::taker and compares who takes the question.
// Each row gives three facts about the engine, two about the question and the expected taker, in
// the order the table fills them, so the fields can't be reordered alone. The row's name becomes
// the test's name.
struct RouteCase {
    const char* name;
    bool isReady, hasSession, isStreaming, isCommand, isPastPeriod;
    Taker expected;
};

class QuestionRoute : public testing::TestWithParam<RouteCase> {};

TEST_P(QuestionRoute, TakerFollowsTheEngineAndTheParsers)
{
    const RouteCase& c = GetParam();
    // The three engine facts travel together as one braced value, in the order ready, session,
    // streaming. All are bool, so a swap would compile unnoticed.
    EXPECT_EQ(AIQuestionRoute::taker({c.isReady, c.hasSession, c.isStreaming}, c.isCommand, c.isPastPeriod),
              c.expected);
}

// In these rows a command wins whatever the engine's state, even over a past period. A past period
// needs a session but not a ready engine. A plain question needs readiness, a session and no
// streaming.
const RouteCase kCases[] = {
    {"ready_plain_question", true, true, false, false, false, Taker::engine},
    {"ready_streaming_plain_question", true, true, true, false, false, Taker::nobody},
    {"ready_streaming_command", true, true, true, true, false, Taker::localCommand},
    {"ready_streaming_past_period", true, true, true, false, true, Taker::pastPeriod},
    {"command_before_past_period", true, true, false, true, true, Taker::localCommand},
    {"not_ready_command", false, true, false, true, false, Taker::localCommand},
    {"not_ready_command_and_past_period", false, true, false, true, true, Taker::localCommand},
    {"not_ready_past_period", false, true, false, false, true, Taker::pastPeriod},
    {"not_ready_plain_question", false, true, false, false, false, Taker::nobody},
    {"ready_without_session_command", true, false, false, true, false, Taker::localCommand},
    {"ready_without_session_past_period", true, false, false, false, true, Taker::nobody},
    {"ready_without_session_plain_question", true, false, false, false, false, Taker::nobody},
    {"no_model_no_session_command", false, false, false, true, false, Taker::localCommand},
    {"no_model_no_session_plain_question", false, false, false, false, false, Taker::nobody},
};
INSTANTIATE_TEST_SUITE_P(Cases, QuestionRoute, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });
}  // namespace
