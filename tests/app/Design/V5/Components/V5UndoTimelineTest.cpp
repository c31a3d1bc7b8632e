/*
 * Checks an undo countdown against a clock the test moves by hand: a test arms the timeline,
 * advances ManualClock, calls tick() and reads the result from the signals and secondsRemaining().
 * A gesture is expected to end either in committed or in cancelled, and later ticks or cancels
 * must add nothing. The last test uses the system clock instead and relies on the event loop that
 * QSignalSpy::wait runs.
 */
#include "Design/V5/Components/V5UndoTimeline.h"

#include "ManualClock.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

using namespace std::chrono_literals;

namespace {
// Build it before arm(): a QSignalSpy records only what is emitted after its construction.
struct Spies {
    explicit Spies(V5UndoTimeline& timeline)
        : committed(&timeline, &V5UndoTimeline::committed), cancelled(&timeline, &V5UndoTimeline::cancelled)
    {}
    QSignalSpy committed, cancelled;
};

TEST(UndoTimeline, ShowsEachWholeSecondThenCommitsOnce)
{
    ManualClock clock;
    V5UndoTimeline timeline(clock);
    Spies spies(timeline);
    std::vector<std::int64_t> shown;
    QObject::connect(&timeline, &V5UndoTimeline::secondsRemainingChanged,
                     [&] { shown.push_back(timeline.secondsRemaining()); });
    ASSERT_TRUE(timeline.arm());
    EXPECT_TRUE(timeline.isPending());
    // Two ticks more than the five-second countdown needs, so a second commit would be caught.
    for (int second = 1; second <= 7; ++second) {
        clock.advance(1s);
        timeline.tick();
    }
    // The leading 5 comes from arm() itself; the first tick, at one second, already gives 4.
    EXPECT_EQ(shown, (std::vector<std::int64_t>{5, 4, 3, 2, 1, 0}));
    EXPECT_EQ(spies.committed.count(), 1);
    EXPECT_EQ(spies.cancelled.count(), 0);
    EXPECT_FALSE(timeline.isPending());
}

TEST(UndoTimeline, TicksBetweenWholeSecondsChangeNothing)
{
    ManualClock clock;
    V5UndoTimeline timeline(clock);
    QSignalSpy changes(&timeline, &V5UndoTimeline::secondsRemainingChanged);
    timeline.arm();
    // Drops the change that arm() announced, leaving only those caused by ticks.
    changes.clear();
    // The display rounds up: 4.001 s left still shows 5, and one more millisecond leaves exactly
    // 4.
    clock.advance(999ms);
    timeline.tick();
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(timeline.secondsRemaining(), 5);
    clock.advance(1ms);
    timeline.tick();
    EXPECT_EQ(timeline.secondsRemaining(), 4);
}

TEST(UndoTimeline, CancelStopsItForGood)
{
    ManualClock clock;
    V5UndoTimeline timeline(clock);
    Spies spies(timeline);
    timeline.arm();
    clock.advance(4999ms);
    timeline.tick();
    timeline.cancel();
    timeline.cancel();  // a second tap
    EXPECT_EQ(spies.cancelled.count(), 1);
    EXPECT_FALSE(timeline.isPending());
    clock.advance(10s);
    timeline.tick();
    EXPECT_EQ(spies.committed.count(), 0);
}

TEST(UndoTimeline, CancelAfterExpiryBeforeTheTickCommitsInstead)
{
    ManualClock clock;
    V5UndoTimeline timeline(clock);
    Spies spies(timeline);
    timeline.arm();
    clock.advance(5s);
    // No tick has seen the expiry yet, so cancel() has to judge by the clock: at the full 5 s the
    // gesture is already due and is committed.
    timeline.cancel();
    EXPECT_EQ(spies.cancelled.count(), 0);
    EXPECT_EQ(spies.committed.count(), 1);
    EXPECT_EQ(timeline.secondsRemaining(), 0);
    timeline.tick();
    EXPECT_EQ(spies.committed.count(), 1);
}

TEST(UndoTimeline, ArmsOneGestureAtATimeAndAgainAfterTheEnd)
{
    ManualClock clock;
    V5UndoTimeline timeline(clock, 3s);
    Spies spies(timeline);
    ASSERT_TRUE(timeline.arm());
    clock.advance(2s);
    EXPECT_FALSE(timeline.arm());  // the pending one keeps its start
    timeline.tick();
    // 3 s less the 2 s elapsed; had the refused arm() restarted the countdown, this would be 3.
    EXPECT_EQ(timeline.secondsRemaining(), 1);
    timeline.cancel();
    ASSERT_TRUE(timeline.arm());
    EXPECT_EQ(timeline.secondsRemaining(), 3);
    clock.advance(3s);
    timeline.tick();
    EXPECT_EQ(spies.cancelled.count(), 1);
    EXPECT_EQ(spies.committed.count(), 1);
}

TEST(UndoTimeline, TheTimerItselfDrivesTheCountdown)
{
    // A real steady clock: the first tick must come about a second after arming, on its own.
    V5UndoTimeline timeline(systemClock(), 1s);
    QSignalSpy committed(&timeline, &V5UndoTimeline::committed);
    timeline.arm();
    EXPECT_EQ(timeline.secondsRemaining(), 1);
    // Returns as soon as the signal arrives; 3000 ms is only the limit after which it gives false.
    EXPECT_TRUE(committed.wait(3000));
    EXPECT_EQ(timeline.secondsRemaining(), 0);
}
}  // namespace
