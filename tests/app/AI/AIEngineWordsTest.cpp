// What every window says of an engine that cannot answer: why a question waits, and the number and time of a
// failed try, in the local time zone given.
#include "AI/AIEngineWords.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(AIEngineWords, AFailedTryHasItsNumberAndTimeAndOnlyAFailureOrNoRoomIsTriedAgain)
{
    using Kind = AIEngineState::Kind;
    const Date at = Date::fromUnix(1'700'000'000);  // 22:13:20 UTC, 23:13:20 in Paris
    const QTimeZone paris("Europe/Paris");
    const AIEngineState third{.kind = Kind::error, .text = u"x"_s, .failedAt = at, .attempt = 3};
    EXPECT_EQ(AIEngineWords::attemptLine(third, QTimeZone::utc()), u"Tentative 3 échouée à 22:13:20"_s);
    EXPECT_EQ(AIEngineWords::attemptLine(third, paris), u"Tentative 3 échouée à 23:13:20"_s);
    // A failure whose count was not kept is the first; one without a time, or another state, says nothing.
    EXPECT_EQ(AIEngineWords::attemptLine({.kind = Kind::error, .failedAt = at}, QTimeZone::utc()),
              u"Tentative 1 échouée à 22:13:20"_s);
    EXPECT_EQ(AIEngineWords::attemptLine({.kind = Kind::error, .attempt = 2}), QString());
    EXPECT_EQ(AIEngineWords::attemptLine({.kind = Kind::ready, .failedAt = at, .attempt = 2}), QString());

    for (const Kind kind : {Kind::error, Kind::insufficientSpace})
        EXPECT_TRUE(AIEngineWords::offersRetry({.kind = kind}));
    for (const Kind kind : {Kind::checkingSetup, Kind::downloading, Kind::paused, Kind::ready})
        EXPECT_FALSE(AIEngineWords::offersRetry({.kind = kind}));
}

TEST(AIEngineWords, AQuestionWaitsWithTheEnginesReasonAndNotOnceItCanBeTaken)
{
    using Kind = AIEngineState::Kind;
    EXPECT_EQ(AIEngineWords::refusal({.kind = Kind::error}, false, false),
              u"Question non envoyée : l’assistant est indisponible. Elle reste dans le champ."_s);
    EXPECT_EQ(AIEngineWords::waitingReason({.kind = Kind::paused}, false, false),
              u"le téléchargement du modèle est suspendu"_s);
    EXPECT_EQ(AIEngineWords::refusal({.kind = Kind::ready}, true, false), QString());
    EXPECT_EQ(AIEngineWords::refusal({.kind = Kind::ready}, true, true),
              u"Question non envoyée : Orvanel répond encore à la question précédente. Elle reste dans le champ."_s);
}
