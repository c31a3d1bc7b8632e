// The overview model's band hold, and its two throttled loads against a scripted agent reached through the real
// agent client; time comes from a manual clock.

#include "Overview/V5OverviewModel.h"

#include "AgentServerRunner.h"
#include "Defaults/Defaults.h"
#include "XPC/V5ScoreTenu.h"
#include "Ipc/AgentEndpoint.h"
#include "Json/Json.h"
#include "ManualClock.h"
#include "RunningProcesses/ProcessScanner.h"
#include "ScriptedAgentService.h"
#include "Sensors/ThermalReader.h"
#include "TempHome.h"
#include "V5OverviewTestSupport.h"
#include "XPC/AgentConnection.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using S = AgentSelector;

namespace {

// GoogleTest looks PrintTo up in the namespace of the parameter's type, so this has to stay beside
// the case structs. It makes a failure show the case's name instead of a dump of its bytes. The
// constraint limits it to types whose name converts to a string.
template <class Case>
requires requires(const Case& c) { std::string(c.name); }
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// The reference instant for this code: scores, samples and windows are written as offsets in
// seconds from it.
const Date kT = Date::fromUnix(1'700'000'000);

// Sets the value and the timestamp alone, so two results are equal exactly when both arguments
// agree.
HealthScore scoreAt(std::int64_t overall, double secondsAfterT)
{
    HealthScore score;
    score.overall = overall;
    score.timestamp = Date(kT.secondsSinceReference() + secondsAfterT);
    return score;
}

// The processor load doubles as a marker that tells apart samples bearing the same timestamp.
SystemMetrics sampleAt(double secondsAfterT, double cpuPercent = 10)
{
    SystemMetrics m;
    m.timestamp = Date(kT.secondsSinceReference() + secondsAfterT);
    m.cpu.overallPercent = cpuPercent;
    return m;
}

// ---- Band hold -----------------------------------------------------------------------------------------------

struct HoldCase {
    const char* name;
    // The score that has just come in; empty when there is none.
    std::optional<HealthScore> brut;
    // The score on display until now, against whose band and timestamp the new one is judged.
    std::optional<HealthScore> tenu;
    // What must be displayed after the decision: the new score, the held one or nothing.
    std::optional<HealthScore> shown;
};

// The bands split at 50 and 80. Within a band the new score is taken whatever its timestamp, even
// an older one. Across bands it is taken only when it is stamped at least 30 s after the held
// score: 29.9 keeps 85, 30 shows 70. Values outside 0 to 100 share a band, so 120 replaces 20 at
// once. 49 coming one second after 50 is held, which shows that the two lie in different bands.
const HoldCase kHoldCases[] = {
    {"no_raw_score_shows_none", std::nullopt, scoreAt(85, 0), std::nullopt},
    {"nothing_held_takes_the_raw_score", scoreAt(40, 0), std::nullopt, scoreAt(40, 0)},
    {"same_band_is_taken_at_once", scoreAt(90, 1), scoreAt(85, 0), scoreAt(90, 1)},
    {"same_band_even_when_older", scoreAt(62, -100), scoreAt(79, 0), scoreAt(62, -100)},
    {"other_band_after_10_s_is_held", scoreAt(70, 10), scoreAt(85, 0), scoreAt(85, 0)},
    {"other_band_just_under_30_s_is_held", scoreAt(70, 29.9), scoreAt(85, 0), scoreAt(85, 0)},
    {"other_band_at_30_s_is_taken", scoreAt(70, 30), scoreAt(85, 0), scoreAt(70, 30)},
    {"other_band_from_the_past_is_held", scoreAt(30, -60), scoreAt(85, 0), scoreAt(85, 0)},
    {"below_50_and_above_100_share_a_band", scoreAt(120, 1), scoreAt(20, 0), scoreAt(120, 1)},
    {"band_edge_80_is_calm", scoreAt(80, 1), scoreAt(100, 0), scoreAt(80, 1)},
    {"band_edge_49_is_critical", scoreAt(49, 1), scoreAt(50, 0), scoreAt(50, 0)},
};

class ScoreHold : public testing::TestWithParam<HoldCase> {};

// The decision is a static function of the two scores, so the cases need neither a model nor a
// clock.
TEST_P(ScoreHold, ShownScore) { EXPECT_EQ(V5ScoreTenu::tenir(GetParam().brut, GetParam().tenu), GetParam().shown); }

// The case names become part of the test names, so they must be unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Bands, ScoreHold, testing::ValuesIn(kHoldCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(V5OverviewModelHold, TheHeldSampleAlwaysBelongsToTheHeldScore)
{
    // The clock stays still throughout: the 30 s are measured between the timestamps of the
    // scores.
    const ManualClock clock;
    // Holding a score needs no agent, hence the null client.
    V5OverviewModel model(nullptr, clock);
    // Both spies must be connected before the first call, whose change they count.
    QSignalSpy scoreSpy(&model, &V5OverviewModel::scoreTenuChanged);
    QSignalSpy sampleSpy(&model, &V5OverviewModel::mesuresTenuesChanged);

    model.tenir(scoreAt(85, 0), sampleAt(0));
    EXPECT_EQ(model.scoreTenu(), scoreAt(85, 0));
    EXPECT_EQ(model.mesuresTenues(), sampleAt(0));

    model.tenir(scoreAt(70, 10), sampleAt(10));  // a brief dip: the old score and its sample stay
    EXPECT_EQ(model.scoreTenu(), scoreAt(85, 0));
    EXPECT_EQ(model.mesuresTenues(), sampleAt(0));

    model.tenir(scoreAt(70, 30), sampleAt(30));  // 30 s after the held score: taken with its sample
    EXPECT_EQ(model.scoreTenu(), scoreAt(70, 30));
    EXPECT_EQ(model.mesuresTenues(), sampleAt(30));
    // Two changes so far, the first score and the one at 30 s; the dip that was held back
    // signalled nothing.
    EXPECT_EQ(scoreSpy.count(), 2);
    EXPECT_EQ(sampleSpy.count(), 2);

    model.tenir(scoreAt(70, 30), sampleAt(30));  // the same values again redraw nothing
    EXPECT_EQ(scoreSpy.count(), 2);
    EXPECT_EQ(sampleSpy.count(), 2);

    // One second is enough here, because 70 and 75 lie in the same band.
    model.tenir(scoreAt(75, 31), sampleAt(31));  // same band: at once
    EXPECT_EQ(model.scoreTenu(), scoreAt(75, 31));
    EXPECT_EQ(model.mesuresTenues(), sampleAt(31));

    model.tenir(std::nullopt, sampleAt(40));  // the score disappears: nothing held, the sample passed is kept
    EXPECT_EQ(model.scoreTenu(), std::nullopt);
    EXPECT_EQ(model.mesuresTenues(), sampleAt(40));

    // The 30 s rule needs a held score to compare with, and the previous step removed it. The
    // empty sample replaces the old one, so no sample is left from another score.
    model.tenir(scoreAt(30, 41), std::nullopt);  // nothing held: taken at once, even without a sample
    EXPECT_EQ(model.scoreTenu(), scoreAt(30, 41));
    EXPECT_EQ(model.mesuresTenues(), std::nullopt);
}

// ---- Loads -----------------------------------------------------------------------------------------------------

std::string historyJson(const std::vector<SystemMetrics>& samples) { return *StrictJson::encode(samples); }
std::string summaryJson(const ForensicSummary& summary) { return *StrictJson::encode(summary); }

// The processor peaks an hour before kT and the memory 720 s later, which is the 12 min quoted in
// the episode's sentence. A sample count of 0 stands for an empty window even though the peaks are
// still filled in.
ForensicSummary busySummary(std::int64_t sampleCount = 288)
{
    ForensicSummary s;
    s.sampleCount = sampleCount;
    s.cpuPeakPercent = 72.4;
    s.cpuPeakAt = Date(kT.secondsSinceReference() - 3'600);
    s.ramPeakPercent = 90;
    s.ramPeakAt = Date(kT.secondsSinceReference() - 3'600 + 720);
    s.topProcesses = {"Safari"};
    return s;
}

// The poll interval keeps its default here; the test that waits for polls shortens it on its own
// copy.
AgentConnection::Options scriptedOptions()
{
    AgentConnection::Options options;
    options.processRules = ProcessSampleRules{};
    return options;
}

// A scripted agent behind the real client. The client's own poll also reaches the agent; the tests count only
// the two queries the model sends.
class V5OverviewModelLoads : public testing::Test {
protected:
    // Waits for the link because a load asked without one sends nothing, and the request counts
    // would then come out too low.
    void SetUp() override
    {
        client.connect();
        ASSERT_TRUE(QTest::qWaitFor([&] { return client.holdsConnection(); }, 5000));
    }

    // Counts by selector, since the client's own polling puts other calls in the same list.
    std::size_t requests(S selector) const
    {
        std::size_t n = 0;
        for (const auto& call : service.calls()) n += call.selector == selector;
        return n;
    }

    // Runs one load and waits until it ends.
    bool loadHistory()
    {
        bool done = false;
        model.loadHistoryIfNeeded([&] { done = true; });
        // The wait runs the event loop, which lets the reply arrive. False means that the load did
        // not end within 5 s. True says only that it ended: a failed or throttled load calls back
        // as well.
        return QTest::qWaitFor([&] { return done; }, 5000);
    }
    bool loadEpisode()
    {
        bool done = false;
        model.loadEpisodeIfNeeded([&] { done = true; });
        return QTest::qWaitFor([&] { return done; }, 5000);
    }

    // The order of the members matters. They are built from top to bottom and destroyed in
    // reverse, so each one must stand below what it uses: the server takes the service, the client
    // takes the defaults and the clock, and the model points at the client.
    TempHome home;
    ScriptedAgentService service;
    AgentServerRunner server{service, AgentEndpoint::socketPath()};
    Defaults defaults;
    // Starts at kT, so the time windows sent to the agent can be written out exactly.
    ManualClock clock{kT};
    // The thermal reader gets an empty function table and the scanner looks under the temporary
    // home, so the results do not depend on the sensors or processes of the machine running the
    // tests.
    AgentConnection client{defaults, clock, scriptedOptions(),
                           std::make_unique<ThermalReader>(TemperatureServiceFunctions{}),
                           std::make_shared<ProcessScanner>(SystemRoots{.proc = home.root() / "proc",
                                                                        .sys = home.root() / "sys",
                                                                        .etc = home.root() / "etc",
                                                                        .dev = home.root() / "dev"},
                                                            systemClock())};
    V5OverviewModel model{&client, clock};
};

// The agent answers nothing here, so every load fails: a failed load waits its interval too.
struct ThrottleCase {
    const char* name;
    bool episode;  // else the history
    // How far the manual clock moves between the two loads; nothing really waits that long.
    std::chrono::seconds gap;
    // The requests of that kind the agent has received after both loads.
    std::size_t requests;
};

// Each interval is tested one second short and exactly at its end: 60 s for the history and 300 s
// for the episode, the end itself letting the load through.
const ThrottleCase kThrottleCases[] = {
    {"history_59_s_apart_asks_once", false, 59s, 1},
    {"history_60_s_apart_asks_twice", false, 60s, 2},
    {"episode_299_s_apart_asks_once", true, 299s, 1},
    {"episode_300_s_apart_asks_twice", true, 300s, 2},
};

// The fixture is already a testing::Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class V5OverviewModelThrottle : public V5OverviewModelLoads, public testing::WithParamInterface<ThrottleCase> {};

TEST_P(V5OverviewModelThrottle, SecondLoadGoesThroughOnlyPastItsInterval)
{
    const ThrottleCase& c = GetParam();
    const S selector = c.episode ? S::forensicSummary : S::metricsHistory;
    ASSERT_TRUE(c.episode ? loadEpisode() : loadHistory());
    clock.advance(c.gap);
    // A throttled load also reports its end, so this succeeds either way and only the number of
    // requests tells the cases apart.
    ASSERT_TRUE(c.episode ? loadEpisode() : loadHistory());
    EXPECT_EQ(requests(selector), c.requests);
}

INSTANTIATE_TEST_SUITE_P(Intervals, V5OverviewModelThrottle, testing::ValuesIn(kThrottleCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(V5OverviewModelLoads, AsksForTheLastHourAndTheLastDayUpToTheWallClock)
{
    ASSERT_TRUE(loadHistory());
    ASSERT_TRUE(loadEpisode());
    // The arguments are collected by selector, leaving the calls of the client's own poll aside.
    std::vector<std::vector<WireValue>> history, summary;
    for (const auto& call : service.calls()) {
        if (call.selector == S::metricsHistory) history.push_back(call.arguments);
        if (call.selector == S::forensicSummary) summary.push_back(call.arguments);
    }
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history[0], (std::vector<WireValue>{std::int64_t{1}}));
    ASSERT_EQ(summary.size(), 1u);
    // The start comes first and then the end, both in Unix seconds and 86,400 apart.
    EXPECT_EQ(summary[0], (std::vector<WireValue>{kT.toUnix() - 86'400, kT.toUnix()}));
}

TEST_F(V5OverviewModelLoads, AWallClockSetBackNeverStallsTheLoads)
{
    ASSERT_TRUE(loadHistory());
    ASSERT_TRUE(loadEpisode());
    // Carries the steady time past both intervals; the next line sets back the wall time alone. An
    // interval measured on the wall clock would see the last load nearly a day in the future and
    // refuse the new one.
    clock.advance(300s);
    clock.setWall(Date(kT.secondsSinceReference() - 86'400));  // a day back, as a bad time server would
    ASSERT_TRUE(loadHistory());
    ASSERT_TRUE(loadEpisode());
    EXPECT_EQ(requests(S::metricsHistory), 2u);
    EXPECT_EQ(requests(S::forensicSummary), 2u);
    EXPECT_EQ(service.calls().back().arguments,
              (std::vector<WireValue>{kT.toUnix() - 2 * 86'400, kT.toUnix() - 86'400}));  // the window is wall time
}

TEST_F(V5OverviewModelLoads, AGivenInstantDecidesTheIntervalsAndTheWindowNotTheClock)
{
    // The instant a caller took before the agent kept it waiting 5 minutes.
    const V5OverviewModel::LoadInstant taken = V5OverviewModel::LoadInstant::of(clock);
    // Moves the clock away from the instant taken, so a window ending at kT can only come from
    // that instant and not from the clock.
    clock.advance(300s);
    bool ended = false;
    model.loadEpisodeIfNeeded(taken, [&] { ended = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return ended; }, 5000));
    std::vector<std::vector<WireValue>> windows;
    for (const auto& call : service.calls())
        if (call.selector == S::forensicSummary) windows.push_back(call.arguments);
    EXPECT_EQ(windows, (std::vector<std::vector<WireValue>>{{kT.toUnix() - 86'400, kT.toUnix()}}));

    // Measured from `taken`, the clock's own instant is already past the interval; an instant inside it is not.
    ended = false;
    // Without an instant the model reads its clock, which now stands 300 s after the one taken.
    // That is exactly the interval, so a second request goes out.
    model.loadEpisodeIfNeeded([&] { ended = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return ended; }, 5000));
    EXPECT_EQ(requests(S::forensicSummary), 2u);
    ended = false;
    model.loadHistoryIfNeeded(taken, [&] { ended = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return ended; }, 5000));
    ended = false;
    // Built 59 s after the instant taken, in both wall and steady time. The clock itself is 300 s
    // on and would have let the load through, so the refusal comes from the instant given. Nothing
    // waits before the next check: a refused load has to call back before it returns.
    model.loadHistoryIfNeeded({Date(kT.secondsSinceReference() + 59), taken.steady + 59s}, [&] { ended = true; });
    EXPECT_TRUE(ended);  // within the minute: nothing asked
    EXPECT_EQ(requests(S::metricsHistory), 1u);
}

TEST_F(V5OverviewModelLoads, HistoryIsSortedOldestFirstTiesKeepingTheirArrivalOrder)
{
    // Two samples share the timestamp 10 and differ only in their load. The one with 2 arrives
    // before the one with 4 and must stay before it, which takes a stable sort.
    service.setBytesReply(S::metricsHistory,
                          historyJson({sampleAt(30, 1), sampleAt(10, 2), sampleAt(20, 3), sampleAt(10, 4)}));
    ASSERT_TRUE(loadHistory());
    EXPECT_EQ(model.cpuHistory(),
              (std::vector<SystemMetrics>{sampleAt(10, 2), sampleAt(10, 4), sampleAt(20, 3), sampleAt(30, 1)}));
    EXPECT_TRUE(model.didLoadHistory());
}

TEST_F(V5OverviewModelLoads, EpisodeFromTheSummaryAndNoneFromAnEmptyWindow)
{
    service.setBytesReply(S::forensicSummary, summaryJson(busySummary()));
    ASSERT_TRUE(loadEpisode());
    ASSERT_TRUE(model.episode().has_value());
    EXPECT_EQ(model.episode()->causality, u"Le processeur monte, puis la mémoire se remplit 12 min plus tard."_s);
    EXPECT_TRUE(model.episodeIsReadable());
    EXPECT_TRUE(model.didLoadEpisode());

    // An empty window is an answer, not a failure: the earlier episode is removed while the loaded
    // flag stays set.
    service.setBytesReply(S::forensicSummary, summaryJson(busySummary(0)));
    // Without this the second load would fall inside the interval and the old episode would
    // remain.
    clock.advance(300s);
    ASSERT_TRUE(loadEpisode());
    EXPECT_FALSE(model.episode().has_value());
    EXPECT_FALSE(model.episodeIsReadable());
    EXPECT_TRUE(model.didLoadEpisode());
}

TEST_F(V5OverviewModelLoads, ACallerWithinTheIntervalReturnsAtOnceWhileTheFirstLoadRuns)
{
    // Must be set before the load, so that the reply is held back and the first load stays open.
    service.hold(S::metricsHistory);
    service.setBytesReply(S::metricsHistory, historyJson({sampleAt(0)}));
    std::vector<std::string> ended;
    model.loadHistoryIfNeeded([&] { ended.push_back("first"); });
    // Makes sure the request has reached the agent before the clock moves on.
    ASSERT_TRUE(QTest::qWaitFor([&] { return requests(S::metricsHistory) == 1; }, 5000));
    clock.advance(59s);
    model.loadHistoryIfNeeded([&] { ended.push_back("second"); });
    // Checked without waiting: the second caller is answered inside its own call and is not queued
    // behind the first.
    EXPECT_EQ(ended, std::vector<std::string>{"second"});
    EXPECT_FALSE(model.didLoadHistory());  // the first load has not finished

    service.releaseHeld();
    ASSERT_TRUE(QTest::qWaitFor([&] { return ended.size() == 2; }, 5000));
    EXPECT_EQ(ended.back(), "first");
    EXPECT_EQ(requests(S::metricsHistory), 1u);
    EXPECT_EQ(model.cpuHistory(), std::vector<SystemMetrics>{sampleAt(0)});
}

TEST_F(V5OverviewModelLoads, AReloadOfEqualDataSignalsNothing)
{
    service.setBytesReply(S::metricsHistory, historyJson({sampleAt(0), sampleAt(2)}));
    service.setBytesReply(S::forensicSummary, summaryJson(busySummary()));
    // Created before the first load, so that its signals are counted too.
    QSignalSpy history(&model, &V5OverviewModel::cpuHistoryChanged);
    QSignalSpy historyFlag(&model, &V5OverviewModel::didLoadHistoryChanged);
    QSignalSpy episode(&model, &V5OverviewModel::episodeChanged);
    QSignalSpy readable(&model, &V5OverviewModel::episodeIsReadableChanged);
    QSignalSpy episodeFlag(&model, &V5OverviewModel::didLoadEpisodeChanged);

    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(loadHistory());
        ASSERT_TRUE(loadEpisode());
        // Steps past both intervals, so the second round really asks the agent again. Its silence
        // then comes from the equal data and not from throttling.
        clock.advance(300s);
    }
    EXPECT_EQ(requests(S::metricsHistory), 2u);
    EXPECT_EQ(requests(S::forensicSummary), 2u);
    // The one signal of each kind belongs to the first round, which went from nothing to loaded.
    for (const QSignalSpy* spy : {&history, &historyFlag, &episode, &readable, &episodeFlag})
        EXPECT_EQ(spy->count(), 1);

    service.setBytesReply(S::metricsHistory, historyJson({sampleAt(2)}));  // new data does redraw
    // Goes through because the last round already moved the clock on. The flag was set before, so
    // only the history signals.
    ASSERT_TRUE(loadHistory());
    EXPECT_EQ(history.count(), 2);
    EXPECT_EQ(historyFlag.count(), 1);
}

// Without an agent client at all, both loads end at once, empty, with their flags set.
TEST(V5OverviewModelWithoutAgent, BothLoadsFinishEmptyAndSetTheirFlags)
{
    ManualClock clock{kT};
    V5OverviewModel model(nullptr, clock);
    model.tenir(scoreAt(85, 0), sampleAt(0));
    int ended = 0;
    model.loadHistoryIfNeeded([&] { ++ended; });
    model.loadEpisodeIfNeeded([&] { ++ended; });
    // No event loop runs in this test, so both callbacks must have been called inside the load
    // calls.
    EXPECT_EQ(ended, 2);
    EXPECT_TRUE(model.didLoadHistory());
    EXPECT_TRUE(model.cpuHistory().empty());
    EXPECT_TRUE(model.didLoadEpisode());
    EXPECT_FALSE(model.episode().has_value());
    EXPECT_FALSE(model.episodeIsReadable());
    EXPECT_EQ(model.scoreTenu(), scoreAt(85, 0));  // the loads leave the held score alone
}

// The window opens before its client's link is up: the loads asked then are not failures. Nothing is sent and
// nothing is called finished (the cards keep their reading state instead of saying there is no history), and
// both loads go out with the first answered poll, without waiting for their intervals.
TEST(V5OverviewModelBeforeTheLink, LoadsAskedBeforeTheLinkRunWhenTheAgentAnswers)
{
    TempHome home;
    Defaults defaults;
    ManualClock clock{kT};
    ScriptedAgentService service;
    // The poll needs answers as well, because it is an answered poll that sets off the postponed
    // loads.
    service.setBytesReply(S::currentMetrics, *StrictJson::encode(sampleAt(0)));
    service.setBytesReply(S::healthScore, *StrictJson::encode(scoreAt(90, 0)));
    service.setBytesReply(S::metricsHistory, historyJson({sampleAt(-60, 40), sampleAt(-30, 50)}));
    service.setBytesReply(S::forensicSummary, summaryJson(busySummary()));
    AgentConnection::Options options = scriptedOptions();
    // Polling runs on real time, not on the manual clock, so a short interval keeps the waits
    // below brief.
    options.pollInterval = 20ms;
    AgentConnection client(defaults, clock, options, std::make_unique<ThermalReader>(TemperatureServiceFunctions{}),
                           std::make_shared<ProcessScanner>(SystemRoots{.proc = home.root() / "proc"}, systemClock()));
    V5OverviewModel model(&client, clock);
    const auto asked = [&](S selector) {
        std::size_t n = 0;
        for (const auto& call : service.calls()) n += call.selector == selector;
        return n;
    };

    int ended = 0;
    // No server exists yet, so these loads find no link.
    model.loadHistoryIfNeeded([&] { ++ended; });
    model.loadEpisodeIfNeeded([&] { ++ended; });
    EXPECT_EQ(ended, 2) << "the callers are not kept waiting";
    EXPECT_FALSE(model.didLoadHistory());
    EXPECT_FALSE(model.didLoadEpisode());

    clock.advance(20s);  // well within both intervals, had the first loads counted
    // Started only now, so that the two loads above were certainly asked without an agent.
    AgentServerRunner server(service, AgentEndpoint::socketPath());
    ASSERT_TRUE(server.isListening());
    client.connect();
    // No load is called between connecting and this wait: the model itself has to repeat the two
    // that were asked too early.
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.didLoadHistory() && model.didLoadEpisode(); }, 5000));
    EXPECT_EQ(model.cpuHistory().size(), 2u);
    EXPECT_TRUE(model.episodeIsReadable());
    EXPECT_EQ(asked(S::metricsHistory), 1u);
    EXPECT_EQ(asked(S::forensicSummary), 1u);

    // The loads that went out started the intervals: later polls and callers ask nothing more.
    ASSERT_TRUE(QTest::qWaitFor([&] { return asked(S::currentMetrics) >= 2; }, 5000));
    // The clock has not moved since the loads went out, so both calls fall inside their intervals.
    // The callback is optional.
    model.loadHistoryIfNeeded();
    model.loadEpisodeIfNeeded();
    // Gives a request sent by mistake a moment to reach the agent before the counts are checked.
    QTest::qWait(20);
    EXPECT_EQ(asked(S::metricsHistory), 1u);
    EXPECT_EQ(asked(S::forensicSummary), 1u);
}

}  // namespace
