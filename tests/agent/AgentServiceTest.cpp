/*
 * Drives an agent service inside the test process, over fixture folders standing for /proc and
 * /sys, a database in a temporary home and a clock moved by hand. A test sets the time, ticks
 * directly or through the service's own queue, then reads back what was published or stored.
 * Requests answer through a callback on a second queue, which has to be drained before the answer
 * can be checked. Several tests hold that queue with a waiting reply, refuse writes for the whole
 * process or damage the database, to show what is kept, dropped, logged or left unanswered.
 */
#include "AgentService.h"
#include "DamagedDatabase.h"
#include "Database/MetricsStore.h"
#include "Json/Json.h"
#include "LocalTime.h"
#include "ManualClock.h"
#include "OrvanelLog.h"
#include "TempHome.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <csignal>
#include <filesystem>
#include <functional>
#include <fstream>
#include <limits>
#include <mutex>
#include <numeric>
#include <thread>

#include <sys/resource.h>

using namespace std::chrono_literals;

namespace {
// The machine name picks one folder under each of the two fixture trees, such as "vm" or
// "desktop". The paths are only joined here, so a misspelt name fails later, when something is
// read from them.
SystemRoots fixtureRoots(const std::string& machine)
{
    const std::filesystem::path fixtures = ORVANEL_FIXTURES_DIR;
    SystemRoots roots;
    roots.proc = fixtures / "proc" / machine;
    roots.sys = fixtures / "sys" / machine;
    // No volume: the space of this machine's own disk would decide the disk alerts.
    roots.rootVolume = fixtures / "no-such-volume";
    return roots;
}

// Runs one request through the queue and returns what it replied.
template <class Call> std::optional<std::string> ask(AgentService& service, Call call)
{
    std::optional<std::string> bytes;
    // Kept apart from the bytes because an absent reply is itself a valid answer: without this
    // flag, a callback that never ran would look the same as a request that failed.
    bool replied = false;
    std::mutex mutex;
    call([&](std::optional<std::string> reply) {
        std::scoped_lock lock(mutex);
        bytes = std::move(reply);
        replied = true;
    });
    // The callback writes to the locals above by reference, so it must have run before this
    // function returns. Draining waits for that, and the lock then makes its writes visible to
    // this thread.
    service.requestQueue().drain();
    std::scoped_lock lock(mutex);
    EXPECT_TRUE(replied);
    return bytes;
}

// Waits for `condition` up to a minute, however slow the machine: false only when it never came.
template <class Condition> bool eventually(Condition condition)
{
    // Measured on the real steady clock: the manual clock moves only when a test moves it, so a
    // deadline on it could never pass.
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

// While one is alive no file of this process can be written past its start, as on a full disk.
class WritesRefused {
public:
    WritesRefused()
    {
        // Ignored before the limit is lowered: the default action of SIGXFSZ ends the process,
        // while with the signal ignored the write simply fails with an error the store can report.
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &m_saved);
        // Only the soft limit drops to 0. The hard limit keeps its value, since an unprivileged
        // process could not raise it again and the destructor would be unable to restore writing.
        const rlimit none{0, m_saved.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &none);
    }
    // Undone in the reverse order, so that at no moment is the limit 0 while the signal has its
    // former action, which could end the process.
    ~WritesRefused()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_signal);
    }
    // A copy would restore the limit as soon as it was destroyed, while the first object was still
    // meant to refuse writes.
    WritesRefused(const WritesRefused&) = delete;
    WritesRefused& operator=(const WritesRefused&) = delete;

private:
    rlimit m_saved{};
    void (*m_signal)(int) = SIG_DFL;
};

// Members are built in the order they are declared, and each needs earlier ones: the time zone
// must be set before the clock computes its local date, the home must exist before the store opens
// its file, and the service takes the store, the roots and the clock. Moving a declaration can
// break this.
class AgentServiceTest : public testing::Test {
protected:
    explicit AgentServiceTest(const std::string& machine = "vm") : roots(fixtureRoots(machine)) {}

    // The window is wide enough to take in even the March sample of the pruning test, so this
    // counts all rows and not just recent ones.
    std::size_t storedSamples() { return store.history(1'000'000).size(); }

    ScopedTimeZone paris{"Europe/Paris"};
    TempHome home;
    ManualClock clock{localDate(2024, 5, 2, 14, 0)};
    MetricsStore store{home.dataHome() / "metrics.sqlite", clock};
    SystemRoots roots;
    AgentService service{store, roots, clock};
};

// The same fixture on a tree whose temperature sensors can be read; the default "vm" tree yields
// none, which is what lets a reported temperature show through.
class AgentServiceWithSensors : public AgentServiceTest {
protected:
    AgentServiceWithSensors() : AgentServiceTest("desktop") {}
};
}  // namespace

// At 4 s the report is still fresh and both of its values are used as they are. At 12 s it is past
// the ten seconds, and the temperatures go back to 0, the value for no reading.
TEST_F(AgentServiceTest, ReportedTemperatureStandsInForTenSecondsWhenSensorsReadNothing)
{
    service.reportTemperatureWithAvgC(71.5, 78.0);
    clock.advance(4s);
    service.tick();
    auto sample = StrictJson::decode<SystemMetrics>(*ask(service, [&](auto r) { service.currentMetricsWithReply(r); }));
    ASSERT_TRUE(sample);
    EXPECT_EQ(sample->thermal.tempAvgC, 71.5);
    EXPECT_EQ(sample->thermal.tempMaxC, 78.0);

    clock.advance(8s);  // 12 s after the report
    service.tick();
    sample = StrictJson::decode<SystemMetrics>(*ask(service, [&](auto r) { service.currentMetricsWithReply(r); }));
    ASSERT_TRUE(sample);
    EXPECT_EQ(sample->thermal.tempAvgC, 0);
    EXPECT_EQ(sample->thermal.tempMaxC, 0);
}

// A pair is judged as a whole: {50, 130} has a plausible average, yet that average must not appear
// because the maximum is impossible. The clock stands still, so a pair accepted by mistake would
// still be fresh at the tick that follows.
TEST_F(AgentServiceTest, ImpossibleReportedTemperaturesAreDropped)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const auto& [avg, max] : std::vector<std::pair<double, double>>{{nan, 50}, {50, 130}, {-5, 40}, {0, 40}}) {
        service.reportTemperatureWithAvgC(avg, max);
        service.tick();
        const auto sample =
            StrictJson::decode<SystemMetrics>(*ask(service, [&](auto r) { service.currentMetricsWithReply(r); }));
        ASSERT_TRUE(sample) << "an unencodable sample would leave the application without a live value";
        EXPECT_EQ(sample->thermal.tempAvgC, 0);
    }
}

TEST_F(AgentServiceWithSensors, SensorsWinOverAFreshReport)
{
    service.reportTemperatureWithAvgC(71.5, 78.0);
    service.tick();
    const auto sample =
        StrictJson::decode<SystemMetrics>(*ask(service, [&](auto r) { service.currentMetricsWithReply(r); }));
    ASSERT_TRUE(sample);
    EXPECT_DOUBLE_EQ(sample->thermal.tempAvgC, 44.5);
    EXPECT_DOUBLE_EQ(sample->thermal.tempMaxC, 48.5);
}

// "null" is a reply with bytes, meaning that nothing has been measured yet; it differs from the
// absent reply that stands for a failure. One tick is enough to fill both live values and to store
// one row.
TEST_F(AgentServiceTest, BeforeTheFirstTickTheLiveRepliesAreTheLiteralNull)
{
    EXPECT_EQ(ask(service, [&](auto r) { service.currentMetricsWithReply(r); }), "null");
    EXPECT_EQ(ask(service, [&](auto r) { service.healthScoreWithReply(r); }), "null");
    service.tick();
    EXPECT_TRUE(StrictJson::decode<HealthScore>(*ask(service, [&](auto r) { service.healthScoreWithReply(r); })));
    EXPECT_EQ(storedSamples(), 1u);
}

// The first reading of the processor ticks measures nothing. Started, the agent takes it apart, so the first
// sample it publishes and stores carries the share of the interval since, never a 0 of no interval.
TEST(AgentServicePriming, TheFirstPublishedSampleMeasuresTheProcessorOverAnInterval)
{
    ScopedTimeZone paris{"Europe/Paris"};
    TempHome home;
    ManualClock clock{localDate(2024, 5, 2, 14, 0)};
    SystemRoots roots = fixtureRoots("vm");
    // The tree is copied because this test rewrites its stat file, and the shared fixture must
    // stay as it is for the other tests.
    roots.proc = home.root() / "proc";
    std::filesystem::copy(fixtureRoots("vm").proc, roots.proc, std::filesystem::copy_options::recursive);
    // The machine has a single core, so the total line and the cpu0 line carry the same counters.
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // service reads it.
    const auto writeStat = [&](const std::string& cpu) {
        std::ofstream(roots.proc / "stat") << "cpu  " << cpu << "\ncpu0 " << cpu << "\nintr 1\n";
    };
    MetricsStore store{home.dataHome() / "metrics.sqlite", clock};
    AgentService service{store, roots, clock};

    writeStat("2000 0 1000 17000 0 0 0 0 0 0");
    // Has to come after the first counters are written, since they are the baseline for the next
    // reading: 2000 user, 1000 system and 17000 idle ticks.
    service.primeIntervals();
    EXPECT_EQ(ask(service, [&](auto r) { service.currentMetricsWithReply(r); }), "null") << "priming publishes nothing";
    EXPECT_TRUE(store.history(1'000'000).empty()) << "nor stores anything";

    // User ticks grow by 900 and idle ticks by 100, hence 90 % and 10 %. Taken since boot instead,
    // the share would be 3900 of 21000, about 19 %, so the expected values prove that the primed
    // reading was subtracted.
    writeStat("2900 0 1000 17100 0 0 0 0 0 0");  // 900 busy ticks of 1000
    clock.advance(2s);
    service.tick();
    const auto sample =
        StrictJson::decode<SystemMetrics>(*ask(service, [&](auto r) { service.currentMetricsWithReply(r); }));
    ASSERT_TRUE(sample);
    EXPECT_DOUBLE_EQ(sample->cpu.overallPercent, 90.0);
    EXPECT_DOUBLE_EQ(sample->cpu.idlePercent, 10.0);
}

TEST_F(AgentServiceTest, TheFirstTickOfANewDayRollsUpThePreviousDayOnce)
{
    clock.setWall(localDate(2024, 5, 2, 23, 59, 58));
    service.tick();
    clock.setWall(localDate(2024, 5, 3, 0, 0, 0));
    service.tick();
    // A second tick on the same new day must leave the finished day alone. The sample taken
    // exactly at midnight belongs to 3 May, which is why 2 May counts one sample.
    service.tick();
    const auto days = store.dailyAggregates(2, clock.wallNow());
    // A row for the current day may be there too, so only the first one, the oldest, is checked.
    ASSERT_GE(days.size(), 1u);
    EXPECT_EQ(days.front().day, localDate(2024, 5, 2, 0, 0));
    EXPECT_EQ(days.front().sampleCount, 1);
}

TEST_F(AgentServiceTest, AggregatesAfterMidnightSeeYesterdayFinished)
{
    clock.setWall(localDate(2024, 5, 2, 23, 59, 59));
    service.tick();
    // With no tick on 3 May, the daily roll-up has had no occasion to run, so the request has to
    // bring 2 May up to date itself. The new day has no sample and therefore no row, which leaves
    // exactly one.
    clock.setWall(localDate(2024, 5, 3, 0, 0, 1));  // no tick yet today
    const auto days = StrictJson::decode<std::vector<DailyMetricAggregate>>(
        *ask(service, [&](auto r) { service.metricsAggregateWithDaysBack(2, r); }));
    ASSERT_TRUE(days);
    ASSERT_EQ(days->size(), 1u);
    EXPECT_EQ(days->front().day, localDate(2024, 5, 2, 0, 0));
}

TEST_F(AgentServiceTest, PrunesOnceADayFromThreeOClockOnceTheRetentionIsKnown)
{
    clock.setWall(localDate(2024, 3, 1, 12, 0));  // far older than any retention
    service.tick();
    clock.setWall(localDate(2024, 5, 2, 3, 0, 1));
    service.tick();
    EXPECT_EQ(storedSamples(), 2u) << "no prune before the application tells its retention";

    service.setRetentionDays(0);  // clamped to 1 day
    // The new retention is applied on the service's queue; without this wait the next tick could
    // still run with none known.
    service.queue().drain();
    clock.setWall(localDate(2024, 5, 3, 2, 59, 59));
    service.tick();
    EXPECT_EQ(storedSamples(), 3u);
    // The tick stores its sample and prunes: of four rows the March one goes. The row of 2 May at
    // 03:00:01 is exactly one day old and stays.
    clock.setWall(localDate(2024, 5, 3, 3, 0, 1));
    service.tick();
    EXPECT_EQ(storedSamples(), 3u);  // four stored; only the March one was older than one day
    // By now the row of 2 May at 03:00:01 is more than a day old, so a second prune would remove
    // it and leave 3 rows instead of 4.
    clock.setWall(localDate(2024, 5, 3, 9, 30));
    service.tick();
    EXPECT_EQ(storedSamples(), 4u);  // pruned once that day
}

TEST_F(AgentServiceTest, MissedDaysAreCaughtUpOneBlockPerDay)
{
    // Written straight to the store, without a tick, so that four days hold samples but have no
    // aggregate yet.
    for (int day = 27; day <= 30; ++day) {
        clock.setWall(localDate(2024, 4, day, 12, 0));
        store.insert(SystemMetrics{.timestamp = clock.wallNow()});
    }
    clock.setWall(localDate(2024, 5, 2, 14, 0));
    // In place before the catch-up starts, since the line announcing the number of days is its
    // first entry.
    LogCapture log;
    service.rattraperLesRollups();
    service.queue().drain();
    for (int i = 0; i < 4; ++i) service.queue().drain();  // each day queues the next behind what is waiting
    ASSERT_FALSE(log.entries().empty());
    EXPECT_EQ(log.entries().front().text, "[OrvanelAgent] 4 jour(s) à agréger, par tranches");
    // Six days back from 2 May reach 27 April. The 1st and 2nd of May have no samples, so only the
    // four filled days give a row.
    EXPECT_EQ(store.dailyAggregates(6, clock.wallNow()).size(), 4u);
}

TEST_F(AgentServiceTest, RequestsAnswerTheirFallbacksAndCaps)
{
    // The version is handed over during the call itself, so it can be checked without draining a
    // queue.
    std::string version;
    service.versionWithReply([&](std::string v) { version = std::move(v); });
    EXPECT_EQ(version, "1.0.0");
    EXPECT_FALSE(ask(service, [&](auto r) { service.fetchDevCockpitStateWithReply(r); }));  // no snapshot: no bytes
    EXPECT_EQ(ask(service, [&](auto r) { service.fetchAppsWithReply(r); }), "[]");

    // The names differ only in the digits after 1,000 letters, so once cut they are equal and
    // merge into one row. Its sample count then shows how many of the 100 entries were accepted
    // from a single push: 64.
    std::vector<ProcSample> pushed;
    for (int i = 0; i < 100; ++i)
        pushed.push_back({.name = std::string(1'000, 'a') + std::to_string(i), .cpu = 1, .ramBytes = 2});
    service.reportTopProcesses(*StrictJson::encode(pushed));
    const auto top = StrictJson::decode<std::vector<TopProcessRecord>>(
        *ask(service, [&](auto r) { service.topProcessesWithDaysBack(1, r); }));
    ASSERT_TRUE(top);
    EXPECT_EQ(top->size(), 1u) << "names cut to 255 bytes make one name";
    EXPECT_EQ(top->front().name.size(), 255u);
    EXPECT_EQ(top->front().sampleCount, 64);
}

// The live sample is held apart from the stored rows: erasing empties the history, but the
// application keeps its current value without waiting for the next tick.
TEST_F(AgentServiceTest, EraseKeepsTheLiveSample)
{
    service.tick();
    service.tick();
    bool erased = false;
    service.eraseHistoryWithReply([&](bool ok) { erased = ok; });
    service.requestQueue().drain();
    EXPECT_TRUE(erased);
    EXPECT_EQ(storedSamples(), 0u);
    EXPECT_NE(ask(service, [&](auto r) { service.currentMetricsWithReply(r); }), "null");
}

// Requests have a queue of their own: a flood of them, held up behind a reply that waits, leaves the samples on
// their cadence. The requests are still answered once each, in the order they came.
TEST_F(AgentServiceTest, AFloodOfRequestsNeverHoldsUpTheSamples)
{
    std::mutex mutex;
    std::condition_variable released;
    bool release = false;
    std::vector<int> answered;
    // This first reply blocks the request queue until released. Waiting on the condition gives up
    // the mutex, so the test can still take it to set the flag.
    service.currentMetricsWithReply([&](std::optional<std::string>) {
        std::unique_lock lock(mutex);
        released.wait(lock, [&] { return release; });
        answered.push_back(0);
    });
    constexpr int kFlood = 3000;
    for (int i = 1; i <= kFlood; ++i) {
        const auto note = [&, i](auto) {
            std::scoped_lock lock(mutex);
            answered.push_back(i);
        };
        // Three kinds of request take turns, so the order checked at the end holds across kinds
        // and not just within one.
        if (i % 3 == 0)
            service.metricsHistoryWithHoursBack(1, note);
        else if (i % 3 == 1)
            service.healthScoreWithReply(note);
        else
            service.topProcessesWithDaysBack(1, note);
    }

    std::atomic<int> ticks{0};
    // Ticks go through the service's own queue, as the point is whether that queue advances while
    // the other one is held.
    for (int i = 0; i < 3; ++i)
        service.queue().async([&] {
            clock.advance(2s);
            service.tick();
            ++ticks;
        });
    // Waited for before the release, or the ticks might merely have followed the requests. The
    // result is checked only after the release: leaving the test here would keep the first reply
    // waiting for good.
    const bool sampled = eventually([&] { return ticks.load() == 3; });
    {
        std::scoped_lock lock(mutex);
        release = true;
    }
    released.notify_all();
    service.queue().drain();
    service.requestQueue().drain();

    EXPECT_TRUE(sampled) << "the samples waited behind the requests";
    std::vector<double> times;
    for (const SystemMetrics& sample : store.history(1)) times.push_back(sample.timestamp.toUnix());
    const double start = localDate(2024, 5, 2, 14, 0).toUnix();
    // Each tick first moves the clock by 2 s, so samples on their cadence stand at 2, 4 and 6 s
    // after 14:00.
    EXPECT_EQ(times, (std::vector<double>{start + 2, start + 4, start + 6}));
    // The blocked request is number 0, so with the 3,000 that follow there are 3,001 answers, each
    // expected once and in order.
    std::vector<int> inOrder(kFlood + 1);
    std::iota(inOrder.begin(), inOrder.end(), 0);
    std::scoped_lock lock(mutex);
    EXPECT_EQ(answered, inOrder);
}

// Pushes that come faster than they are written wait in a bounded list; what finds no room is dropped, and what
// was kept is written before a later request reads it.
TEST_F(AgentServiceTest, PushesWaitingForTheirWriteAreBounded)
{
    std::mutex mutex;
    std::condition_variable released;
    bool release = false;
    // Holds the request queue so that none of the pushes below can be written, which makes them
    // pile up in the waiting list.
    service.currentMetricsWithReply([&](std::optional<std::string>) {
        std::unique_lock lock(mutex);
        released.wait(lock, [&] { return release; });
    });
    const std::vector<ProcSample> push(AgentService::kMaxPushedProcesses, {.name = "busy", .cpu = 1, .ramBytes = 2});
    for (int i = 0; i < 100; ++i) service.reportTopProcesses(*StrictJson::encode(push));
    {
        std::scoped_lock lock(mutex);
        release = true;
    }
    released.notify_all();
    const auto top = StrictJson::decode<std::vector<TopProcessRecord>>(
        *ask(service, [&](auto r) { service.topProcessesWithDaysBack(1, r); }));
    ASSERT_TRUE(top);
    ASSERT_EQ(top->size(), 1u);
    // All entries share one name, so the count of the single row is the number of entries kept. It
    // equals the limit exactly: the list fills up completely, and the rest is dropped.
    EXPECT_EQ(top->front().sampleCount, static_cast<std::int64_t>(AgentService::kMaxWaitingPushedProcesses));
}

// A sample that cannot be stored is still published; the failure is logged when it begins and its end when
// storing works again, not at every tick.
TEST_F(AgentServiceTest, AFailedInsertIsLoggedOncePerEpisode)
{
    service.tick();
    LogCapture log;
    {
        // Three failures in a row make one episode, so a single error line is expected from this
        // block.
        const WritesRefused full;
        for (int i = 0; i < 3; ++i) {
            clock.advance(2s);
            service.tick();
        }
    }
    EXPECT_NE(ask(service, [&](auto r) { service.currentMetricsWithReply(r); }), "null");
    clock.advance(2s);
    service.tick();
    {
        // A second episode, after one success, must be announced again: the state that silences
        // repeats is reset by the sample stored in between.
        const WritesRefused full;
        clock.advance(2s);
        service.tick();
    }
    std::vector<std::pair<LogLevel, std::string>> lines;
    // The text is cut at the colon because what follows is the detail of the error. The space left
    // at the end of the expected error lines is the one French puts before a colon.
    for (const LogEntry& entry : log.entries())
        if (entry.category == "db") lines.emplace_back(entry.level, entry.text.substr(0, entry.text.find(':')));
    using L = LogLevel;
    EXPECT_EQ(lines, (std::vector<std::pair<LogLevel, std::string>>{{L::error, "Échantillons non enregistrés "},
                                                                    {L::info, "Échantillons de nouveau enregistrés"},
                                                                    {L::error, "Échantillons non enregistrés "}}));
    // Six ticks in all, of which the first and the one between the two episodes were stored. The
    // four refused samples are not written later.
    EXPECT_EQ(storedSamples(), 2u);
}

// A database damaged under the running agent: the requests that meet the damage say they failed (no bytes, not
// an empty list), the file goes aside, and the samples taken since are stored and served.
TEST_F(AgentServiceTest, ADamagedDatabaseFailsItsRequestsThenServesTheSamplesTakenSince)
{
    // The path of the fixture's own store, already open, so the damage happens beneath a running
    // service.
    const std::filesystem::path path = home.dataHome() / "metrics.sqlite";
    DamagedDatabase::fillWithSamples(path, 3000, clock.wallNow().toUnix() - 10);
    DamagedDatabase::damageInnerPages(path, 40);
    LogCapture log;
    EXPECT_EQ(ask(service, [&](auto r) { service.metricsHistoryWithHoursBack(3, r); }), std::nullopt);
    EXPECT_TRUE(log.contains(LogLevel::error, "db", "mise de côté sous metrics.sqlite.illisible-"));

    // The first sample after the file was set aside goes to a fresh database. The history then
    // holds this one alone, and none of the 3,000 earlier samples.
    service.tick();
    const auto history = StrictJson::decode<std::vector<SystemMetrics>>(
        ask(service, [&](auto r) { service.metricsHistoryWithHoursBack(3, r); }).value_or(""));
    ASSERT_TRUE(history);
    EXPECT_EQ(history->size(), 1u);
    const auto days = StrictJson::decode<std::vector<DailyMetricAggregate>>(
        ask(service, [&](auto r) { service.metricsAggregateWithDaysBack(1, r); }).value_or(""));
    ASSERT_TRUE(days);
    ASSERT_FALSE(days->empty());
    EXPECT_EQ(days->back().sampleCount, 1);
}

// Whatever the read that fails, the reply is absent, never the empty list or summary a sound store would give.
TEST_F(AgentServiceTest, RequestsThatFailToReadTheStoreReplyNothing)
{
    // Tables another program dropped: every read fails, on a file that is not damaged.
    const QTemporaryDir folder;
    const std::filesystem::path path = std::filesystem::path(folder.path().toStdString()) / "metrics.sqlite";
    // A second store and service in their own folder, so the fixture's sound pair stays available
    // for the comparison at the end.
    MetricsStore broken{path, clock};
    AgentService failing{broken, roots, clock};
    {
        // The tables are dropped through another connection while the store is already open, so
        // its opening succeeded and it is the later reads that fail.
        Connection other = Connection::open(path, OpenMode::readWrite, 5s);
        for (const char* table : {"metrics", "daily_aggregates", "apps_cache", "proc_accum"})
            other.exec(std::string("DROP TABLE ") + table);
    }
    const std::vector<std::pair<const char*, std::function<void(BytesReply)>>> requests = {
        {"history", [&](BytesReply r) { failing.metricsHistoryWithHoursBack(1, r); }},
        {"aggregates", [&](BytesReply r) { failing.metricsAggregateWithDaysBack(7, r); }},
        {"apps", [&](BytesReply r) { failing.fetchAppsWithReply(r); }},
        {"top processes", [&](BytesReply r) { failing.topProcessesWithDaysBack(1, r); }},
        {"forensic summary", [&](BytesReply r) { failing.forensicSummaryWithStartTimestamp(0, 3600, r); }},
    };
    for (const auto& [name, request] : requests) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ask(failing, request), std::nullopt);
    }
    // A file is set aside only when it is damaged; missing tables make the reads fail but must not
    // cost the user the file.
    for (const auto& entry : std::filesystem::directory_iterator(path.parent_path()))
        EXPECT_EQ(entry.path().filename().string().find("illisible"), std::string::npos) << "not damaged: kept";
    EXPECT_EQ(ask(service, [&](auto r) { service.metricsHistoryWithHoursBack(1, r); }), "[]") << "a sound store";
}

TEST_F(AgentServiceTest, ThresholdPushesReplaceTheMonitorsOnlyWhenWhole)
{
    service.setAlertThresholds(R"({"temperatureCriticalC":95,"diskFreeWarningPercent":10})");
    // The disk threshold is missing, so the critical temperature must remain 95. Had 85 been
    // taken, the 93 reported below would be above it.
    service.setAlertThresholds(R"({"temperatureCriticalC":85})");  // ignored as a whole
    SystemMetrics hot{.thermal = {.tempMaxC = 93}, .timestamp = clock.wallNow()};
    hot.disk = {.totalBytes = 100, .usedBytes = 50, .freeBytes = 50};
    service.reportTemperatureWithAvgC(90, 93);  // below 95: no alert however long
    // Forty ticks of 2 s keep the temperature at 93 for 80 s. The report is repeated each time
    // because it would otherwise expire after ten seconds and the temperature would fall to 0.
    for (int i = 0; i < 40; ++i) {
        clock.advance(2s);
        service.reportTemperatureWithAvgC(90, 93);
        service.tick();
    }
    EXPECT_EQ(ask(service, [&](auto r) { service.fetchAIAlertsSince(0, r); }), "[]");
}
