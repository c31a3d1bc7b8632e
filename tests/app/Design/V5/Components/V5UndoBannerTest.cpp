/*
 * Checks the undo banner's texts and the countdown that feeds them, on a clock moved by hand. A
 * countdown starts when it is constructed and its seconds follow the clock at each read, so the
 * tests advance the clock and ask again. It ends in one of two ways that exclude each other:
 * cancel succeeds before expiry, or claimRun succeeds once from expiry on.
 */
#include "Design/V5/Components/V5UndoBanner.h"

#include "ManualClock.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {
// Expected texts for one number of seconds. The number is put in as it stands, so 1 keeps the
// plural "secondes" and -1 is not clamped; stopping at 0 belongs to the countdown.
struct TextCase {
    std::int64_t seconds;
    const char16_t* countdown;
    const char16_t* accessibility;
};
const TextCase kTextCases[] = {
    {5, u"5 s", u"Fermeture de Notes. Annulation possible pendant 5 secondes."},
    {1, u"1 s", u"Fermeture de Notes. Annulation possible pendant 1 secondes."},
    {0, u"0 s", u"Fermeture de Notes. Annulation possible pendant 0 secondes."},
    {12, u"12 s", u"Fermeture de Notes. Annulation possible pendant 12 secondes."},
    {-1, u"-1 s", u"Fermeture de Notes. Annulation possible pendant -1 secondes."},  // shown unchanged
};
class UndoBannerTexts : public testing::TestWithParam<TextCase> {};
TEST_P(UndoBannerTexts, CountdownAndAccessibilityKeepOneFormForEveryNumber)
{
    const TextCase& c = GetParam();
    const V5UndoBanner banner{.message = QString::fromUtf16(u"Fermeture de Notes"), .secondsRemaining = c.seconds};
    EXPECT_EQ(banner.countdownText(), QString::fromUtf16(c.countdown));
    EXPECT_EQ(banner.accessibilityLabel(), QString::fromUtf16(c.accessibility));
    EXPECT_EQ(V5UndoBanner::undoLabel(), QString::fromUtf16(u"Annuler"));
}
INSTANTIATE_TEST_SUITE_P(Seconds, UndoBannerTexts, testing::ValuesIn(kTextCases));

TEST(UndoBannerTexts, AnEmptyMessageStillEndsInTheSentence)
{
    const V5UndoBanner banner{.message = {}, .secondsRemaining = 3};
    EXPECT_EQ(banner.accessibilityLabel(), QString::fromUtf16(u". Annulation possible pendant 3 secondes."));
}

// Seconds left after a time since arming, worked by hand: 5 - whole seconds elapsed, never below 0.
struct TickCase {
    std::chrono::milliseconds elapsed;
    std::int64_t remaining;
    bool isExpired;
};
// Part seconds do not count: at 1500 ms one whole second has passed, 5 - 1 = 4; at 4999 ms four
// have, leaving 1. One millisecond later it reads 0 and is expired, and 60 s must still read 0,
// not -55.
const TickCase kTickCases[] = {
    {0ms, 5, false},    {999ms, 5, false},  {1000ms, 4, false}, {1500ms, 4, false},
    {2000ms, 3, false}, {3999ms, 2, false}, {4000ms, 1, false}, {4999ms, 1, false},
    {5000ms, 0, true},  {5001ms, 0, true},  {6000ms, 0, true},  {60'000ms, 0, true},
};
class UndoCountdownTicks : public testing::TestWithParam<TickCase> {};
TEST_P(UndoCountdownTicks, SecondsRemainingAndExpiry)
{
    const TickCase& c = GetParam();
    ManualClock clock;
    clock.advance(42s);  // arming time is not the clock's origin
    const V5UndoCountdown countdown(clock);
    clock.advance(c.elapsed);
    EXPECT_EQ(countdown.secondsRemaining(), c.remaining);
    EXPECT_EQ(countdown.isExpired(), c.isExpired);
    EXPECT_EQ(countdown.banner(QStringLiteral("Fermeture de Notes")).secondsRemaining, c.remaining);
}
INSTANTIATE_TEST_SUITE_P(Elapsed, UndoCountdownTicks, testing::ValuesIn(kTickCases));

TEST(UndoCountdown, ReadsFiveFourThreeTwoOneZeroOnceASecond)
{
    ManualClock clock;
    V5UndoCountdown countdown(clock);
    std::vector<QString> shown;
    // Reads first, then advances: the six reads fall at 0 to 5 s, so both the 5 and the 0 are
    // seen.
    for (int redraw = 0; redraw <= 5; ++redraw) {
        shown.push_back(countdown.banner(QStringLiteral("Fermeture de Notes")).countdownText());
        clock.advance(1s);
    }
    EXPECT_EQ(shown, (std::vector<QString>{u"5 s"_s, u"4 s"_s, u"3 s"_s, u"2 s"_s, u"1 s"_s, u"0 s"_s}));
}

TEST(UndoCountdown, AnotherDelayCountsFromItself)
{
    ManualClock clock;
    const V5UndoCountdown countdown(clock, 3s);
    EXPECT_EQ(countdown.secondsRemaining(), 3);
    // Two whole seconds of the 2.5 count: 3 - 2 = 1. Another 500 ms reaches the delay exactly,
    // which is already expired.
    clock.advance(2500ms);
    EXPECT_EQ(countdown.secondsRemaining(), 1);
    EXPECT_FALSE(countdown.isExpired());
    clock.advance(500ms);
    EXPECT_TRUE(countdown.isExpired());
}

TEST(UndoCountdown, AWallClockStepChangesNothing)
{
    ManualClock clock;
    const V5UndoCountdown countdown(clock);
    // These 2 s are what counts: 5 - 2 = 3 must hold whichever date the wall clock is then set to.
    clock.advance(2s);
    clock.setWall(Date::fromUnix(1'600'000'000));  // a step back of months
    EXPECT_EQ(countdown.secondsRemaining(), 3);
    clock.setWall(Date::fromUnix(1'800'000'000));
    EXPECT_EQ(countdown.secondsRemaining(), 3);
    EXPECT_FALSE(countdown.isExpired());
}

TEST(UndoCountdown, CancelBeforeExpiryStopsTheGestureForGood)
{
    ManualClock clock;
    V5UndoCountdown countdown(clock);
    // One millisecond before expiry, cancel can still win. Once it has, claimRun stays refused
    // even 10 s later, so the gesture cannot run after an undo.
    clock.advance(4999ms);
    EXPECT_TRUE(countdown.cancel());
    EXPECT_TRUE(countdown.isCancelled());
    EXPECT_FALSE(countdown.cancel());  // a second tap changes nothing
    clock.advance(10s);
    EXPECT_FALSE(countdown.claimRun());
    EXPECT_FALSE(countdown.hasRun());
}

TEST(UndoCountdown, CancelAtOrAfterExpiryIsTooLate)
{
    ManualClock clock;
    V5UndoCountdown countdown(clock);
    clock.advance(5s);
    // Exactly 5 s already belongs to the gesture: cancel is refused, leaves no cancelled mark and
    // does not block claimRun.
    EXPECT_FALSE(countdown.cancel());
    EXPECT_FALSE(countdown.isCancelled());
    EXPECT_TRUE(countdown.claimRun());
}

TEST(UndoCountdown, CancelAfterTheGestureRanIsRefused)
{
    ManualClock clock;
    V5UndoCountdown countdown(clock);
    clock.advance(6s);
    EXPECT_TRUE(countdown.claimRun());
    EXPECT_FALSE(countdown.cancel());
    EXPECT_FALSE(countdown.isCancelled());
    EXPECT_TRUE(countdown.hasRun());
}

TEST(UndoCountdown, TheGestureRunsOnceAndNotBeforeExpiry)
{
    ManualClock clock;
    V5UndoCountdown countdown(clock);
    // Asks at 0, 1, 2, 3 and 4 s; the fifth advance reaches 5 s, where the claim succeeds once. A
    // caller can therefore ask at every redraw without running the gesture twice.
    for (int redraw = 0; redraw < 5; ++redraw) {
        EXPECT_FALSE(countdown.claimRun()) << redraw;
        clock.advance(1s);
    }
    EXPECT_TRUE(countdown.claimRun());
    EXPECT_FALSE(countdown.claimRun());
    clock.advance(1s);
    EXPECT_FALSE(countdown.claimRun());
}
}  // namespace
