// The connection list model over a replayed lsof, a hand-moved clock and background work the test runs when it
// chooses: the monitoring life cycle, overlapping probes, the cache it reads at creation and writes after each
// probe, and the tool's failures.

#include "Network/NetworkViewModel.h"

#include "FakeCommandRunner.h"
#include "ManualClock.h"
#include "NetworkTestSupport.h"
#include "OrvanelLog.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

using namespace network_test;

QStringList ids(const QList<NetworkConnection>& connections)
{
    QStringList out;
    for (const NetworkConnection& c : connections) out << c.id;
    return out;
}

class NetworkViewModelTest : public testing::Test {
public:
    // Scripts the default answer for the exact lsof arguments. A test that needs another list
    // calls reply again with the same arguments, or replaces the runner before it makes the model.
    NetworkViewModelTest() { lsof->reply(kLsofArgv, kTwoSockets); }
    // Runs before the members are destroyed, so no save is still writing into the temporary folder
    // when QTemporaryDir removes it.
    ~NetworkViewModelTest() override { DiskCache::waitForPendingSaves(); }

    // Opens a new store over the same folder at each call, so the test and the model share nothing
    // but the files on disk and the clock.
    DiskCache::Store cache() const { return DiskCache::Store::open(cacheFolder(), clock); }
    std::filesystem::path cacheFolder() const { return std::filesystem::path(dir.path().toStdString()) / "cache"; }
    // The name has to match the file the store uses for DiskCache::Key::network, otherwise a
    // hand-written entry would not be found by the model.
    std::filesystem::path entryFile() const { return cacheFolder() / "network-v1.json"; }

    void writeEntry(const std::string& text) const
    {
        // An ofstream does not create folders, so the folder comes first. The unnamed stream
        // closes at the end of its statement, which puts the text on disk before the test goes on.
        // Call this before makeModel(), because the cache is read at creation.
        std::filesystem::create_directories(cacheFolder());
        std::ofstream(entryFile()) << text;
    }

    std::unique_ptr<NetworkViewModel> makeModel()
    {
        // The runner pointer is handed over here, so a later change of the lsof member does not
        // reach this model. The executor only queues work: no probe runs until the test calls run
        // or runAll on background.
        return std::make_unique<NetworkViewModel>(NetworkViewModel::Setup{
            .runner = lsof, .cache = cache(), .clock = &clock, .background = background.executor()});
    }

    // What the last save left in the cache file.
    std::optional<NetworkViewModel::CacheData> savedEntry() const
    {
        // Saves complete in the background. Without this wait the load could find the previous
        // entry, or none, and the result would depend on timing.
        DiskCache::waitForPendingSaves();
        const auto entry = cache().load<NetworkViewModel::CacheData>(DiskCache::Key::network);
        if (!entry) return std::nullopt;
        return entry->payload;
    }

    // Counts commands really run. A probe still held in the background queue is not in this
    // number, so tests check pending() as well.
    std::size_t lsofRuns() const { return lsof->calls().size(); }

    // Moves time by one refresh interval and lets the due tick run.
    void tick()
    {
        // A tick only queues a probe. The list changes after the test has also run the held
        // background work, which is what lets two probes overlap.
        clock.advance(NetworkViewModel::kRefreshInterval);
        QCoreApplication::processEvents();
    }

    QTemporaryDir dir;
    // The hand-written timestamps are relative to this instant: 1699999000 is an entry 1000 s old.
    ManualClock clock{Date::fromUnix(1'700'000'000)};
    std::shared_ptr<FakeCommandRunner> lsof = std::make_shared<FakeCommandRunner>();
    HeldBackground background;
};

TEST_F(NetworkViewModelTest, StartsEmptyLoadingAndIdleWithoutACache)
{
    const auto model = makeModel();
    EXPECT_TRUE(model->connections().isEmpty());
    // Loading here means that no list is known yet, not that a probe is running: nothing is queued
    // and lsof has not been called.
    EXPECT_TRUE(model->isLoading());
    EXPECT_FALSE(model->isMonitoring());
    EXPECT_EQ(background.pending(), 0u);
    EXPECT_EQ(lsofRuns(), 0u);
}

TEST_F(NetworkViewModelTest, StartingProbesLsofAtOnceWithItsArgumentsUnderFiveSeconds)
{
    const auto model = makeModel();
    QSignalSpy changed(model.get(), &NetworkViewModel::connectionsChanged);
    model->startMonitoring();
    EXPECT_TRUE(model->isMonitoring());
    EXPECT_TRUE(model->isLoading());
    background.runAll();

    const auto calls = lsof->calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].argv, kLsofArgv);
    // The limit is passed with each command. The failure case that takes 6 s relies on it being
    // shorter than that.
    EXPECT_EQ(calls[0].timeout, 5000ms);
    EXPECT_EQ(calls[0].streams, OutputStreams::separate);
    EXPECT_EQ(ids(model->connections()), (QStringList{u"123-17.253.144.10:443-TCP"_s, u"456-93.184.216.34:80-TCP"_s}));
    EXPECT_FALSE(model->isLoading());
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(NetworkViewModelTest, StartingTwiceRunsOneTimer)
{
    const auto model = makeModel();
    model->startMonitoring();
    background.runAll();
    model->startMonitoring();  // does not raise the overlay again nor probe
    EXPECT_FALSE(model->isLoading());
    EXPECT_EQ(background.pending(), 0u);

    // With two timers this one interval would queue two probes, so a count of exactly one shows
    // that the second start added none.
    tick();
    EXPECT_EQ(background.pending(), 1u);
    background.runAll();
    tick();
    EXPECT_EQ(background.pending(), 1u);
    background.runAll();
    // One run from the first start and one from each of the two ticks.
    EXPECT_EQ(lsofRuns(), 3u);
    // A timer-driven refresh does not raise the overlay.
    EXPECT_FALSE(model->isLoading());
}

TEST_F(NetworkViewModelTest, ATickAfterStopProbesNothing)
{
    const auto model = makeModel();
    model->startMonitoring();
    background.runAll();
    model->stopMonitoring();
    EXPECT_FALSE(model->isMonitoring());
    EXPECT_TRUE(model->isStopped());

    tick();
    tick();
    EXPECT_EQ(background.pending(), 0u);
    EXPECT_EQ(lsofRuns(), 1u);
}

TEST_F(NetworkViewModelTest, StartingAgainAfterStopMakesANewTimerRaisesTheOverlayAndProbesAtOnce)
{
    const auto model = makeModel();
    model->startMonitoring();
    background.runAll();
    // Times from the first start: its timer is due at 5 s, the restart happens at 3 s, so the new
    // timer is due at 8 s. The checks below look at 5 s, where nothing may be queued, and at 8 s,
    // where one probe must be.
    clock.advance(3s);
    model->stopMonitoring();
    model->startMonitoring();
    EXPECT_TRUE(model->isLoading());
    EXPECT_EQ(background.pending(), 1u);
    background.runAll();
    EXPECT_FALSE(model->isLoading());

    // The first timer would have fired 2 s later: it is gone. The new one fires 5 s after the restart.
    clock.advance(2s);
    QCoreApplication::processEvents();
    EXPECT_EQ(background.pending(), 0u);
    clock.advance(3s);
    QCoreApplication::processEvents();
    EXPECT_EQ(background.pending(), 1u);
}

TEST_F(NetworkViewModelTest, AProbeUnderWayAtStopStillPublishesAndWrites)
{
    const auto model = makeModel();
    model->startMonitoring();
    // The first probe is queued but has not run. Stopping ends the ticks only; the queued probe
    // keeps its right to publish, to end the loading and to save.
    model->stopMonitoring();
    background.runAll();

    EXPECT_EQ(model->connections().size(), 2);
    EXPECT_FALSE(model->isLoading());
    const auto saved = savedEntry();
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->connections.size(), 2u);
    EXPECT_EQ(saved->connections[0].id, "123-17.253.144.10:443-TCP");
    // The cache holds the status as text, while the model's connections hold it as an enum value.
    EXPECT_EQ(saved->connections[0].status, "established");
}

TEST_F(NetworkViewModelTest, AnOlderProbeEndingAfterANewerOneIsDropped)
{
    const auto model = makeModel();
    model->startMonitoring();  // probe 1, held
    tick();                    // probe 2 overlaps it
    ASSERT_EQ(background.pending(), 2u);

    // The held job asks the runner when it runs, not when it was queued. The reply set just before
    // each run therefore decides which list that probe brings back.
    lsof->reply(kLsofArgv, kOneSocket);
    background.run(1);  // the newer probe ends first
    EXPECT_EQ(ids(model->connections()), QStringList{u"789-10.0.0.7:993-TCP"_s});

    // Created after the newer probe has published, so any signal counted from here on comes from
    // the late one.
    QSignalSpy changed(model.get(), &NetworkViewModel::connectionsChanged);
    lsof->reply(kLsofArgv, kTwoSockets);
    background.run(0);  // its older list arrives late
    EXPECT_EQ(ids(model->connections()), QStringList{u"789-10.0.0.7:993-TCP"_s});
    EXPECT_EQ(changed.count(), 0);
    // The late result must not reach the disk either, or the next launch would show the older
    // list.
    const auto saved = savedEntry();
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->connections.size(), 1u);
    EXPECT_EQ(saved->connections[0].id, "789-10.0.0.7:993-TCP");

    // A probe started later still replaces it.
    tick();
    // The last scripted reply is still the one with two sockets, so this third probe brings the
    // list from one connection back to two.
    background.runAll();
    EXPECT_EQ(model->connections().size(), 2);
}

TEST_F(NetworkViewModelTest, HydratesFromTheCacheKeepingStatusesAndSaysSoOnTheConsole)
{
    // Three records for three rules: a status other than the default, an empty app name, and a
    // status word the model does not know.
    writeEntry(R"({"timestamp":1699998766.6,"payload":{"connections":[
        {"id":"80-17.1.1.1:443-TCP","app":"Safari","processName":"Safari","pid":"80","remoteIP":"17.1.1.1",
         "remotePort":443,"proto":"TCP","status":"listening"},
        {"id":"81-10.0.0.1:22-TCP","app":"","processName":"PID 81","pid":"81","remoteIP":"10.0.0.1",
         "remotePort":22,"proto":"TCP","status":"closing"},
        {"id":"82-1.1.1.1:53-UDP","app":"dig","processName":"dig","pid":"82","remoteIP":"1.1.1.1",
         "remotePort":53,"proto":"UDP","status":"bogus"}]}})");
    // The line is written while the model is being created, so the capture has to exist first.
    const LogCapture console;
    const auto model = makeModel();

    EXPECT_FALSE(model->isLoading());
    ASSERT_EQ(model->connections().size(), 3);
    const NetworkConnection& first = model->connections()[0];
    EXPECT_EQ(first, (NetworkConnection{.id = u"80-17.1.1.1:443-TCP"_s,
                                        .app = u"Safari"_s,
                                        .processName = u"Safari"_s,
                                        .pid = u"80"_s,
                                        .remoteIP = u"17.1.1.1"_s,
                                        .remotePort = 443,
                                        .proto = u"TCP"_s,
                                        .status = NetworkConnection::Status::listening}));
    EXPECT_EQ(model->connections()[1].status, NetworkConnection::Status::closing);
    // An empty app name stays empty: it is not filled in from processName.
    EXPECT_EQ(model->connections()[1].app, u""_s);
    // The unknown word "bogus" becomes established and the record stays. An unknown status is
    // tolerated, whereas a missing key rejects the entire entry.
    EXPECT_EQ(model->connections()[2].status, NetworkConnection::Status::established);
    // 1233.4 s old, written as printf's "%.0f" would.
    EXPECT_TRUE(
        console.contains(LogLevel::info, "", "[Orvanel][Network] hydrated 3 connections from cache (age: 1233s)"));
    EXPECT_EQ(lsofRuns(), 0u);

    // Starting raises the overlay over the cached list until the first probe ends, which replaces it.
    model->startMonitoring();
    EXPECT_TRUE(model->isLoading());
    EXPECT_EQ(model->connections().size(), 3);
    background.runAll();
    // The cached first record was listening, so established here shows that the probe's list took
    // its place instead of being merged with it.
    EXPECT_EQ(model->connections()[0].status, NetworkConnection::Status::established);
    EXPECT_EQ(model->connections().size(), 2);
}

TEST_F(NetworkViewModelTest, ACachedRecordMissingAKeyMakesTheWholeEntryUnreadableAndRemovesIt)
{
    // The first record is complete and the second has no remotePort. One incomplete record is
    // enough to lose both, so a list is never shown in part.
    writeEntry(R"({"timestamp":1699999000,"payload":{"connections":[
        {"id":"80-17.1.1.1:443-TCP","app":"Safari","processName":"Safari","pid":"80","remoteIP":"17.1.1.1",
         "remotePort":443,"proto":"TCP","status":"established"},
        {"id":"81-10.0.0.1:22-TCP","app":"ssh","processName":"ssh","pid":"81","remoteIP":"10.0.0.1",
         "proto":"TCP","status":"established"}]}})");
    const LogCapture console;
    const auto model = makeModel();

    EXPECT_TRUE(model->connections().isEmpty());
    EXPECT_TRUE(model->isLoading());
    EXPECT_FALSE(std::filesystem::exists(entryFile()));
    bool reported = false;
    // The middle of the message is the decoder's own detail, so only the beginning and the end are
    // compared.
    for (const LogEntry& line : console.entries())
        reported = reported || (line.text.starts_with("[Orvanel][DiskCache] decode failed for network-v1: ") &&
                                line.text.ends_with(" — removing"));
    EXPECT_TRUE(reported);
    for (const LogEntry& line : console.entries()) EXPECT_EQ(line.text.find("[Orvanel][Network]"), std::string::npos);
}

struct FailureCase {
    const char* name;
    std::optional<FakeCommandRunner::Reply> reply;  // nothing: lsof is not installed
};

// Four ways for a probe to yield no list. The slow one has valid output but takes 6 s against the
// 5 s limit, and the one that prints nothing also exits with status 1.
const FailureCase kFailureCases[] = {
    {"tool_missing", std::nullopt},
    {"slower_than_the_time_out", FakeCommandRunner::Reply{.out = kTwoSockets, .exitStatus = 0, .duration = 6s}},
    {"output_not_utf8", FakeCommandRunner::Reply{.out = "p1\ncnode\nn10.0.0.2:1->\xff\xfe:443\n"}},
    {"nothing_printed", FakeCommandRunner::Reply{.out = "", .exitStatus = 1}},
};

class NetworkProbeFailure : public NetworkViewModelTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(NetworkProbeFailure, EndsTheLoadingWithAnEmptyListThatIsWrittenToo)
{
    // One cached connection is put in place first, so an empty list at the end has to come from
    // the failed probe and not from the starting state.
    writeEntry(R"({"timestamp":1699999000,"payload":{"connections":[
        {"id":"80-17.1.1.1:443-TCP","app":"Safari","processName":"Safari","pid":"80","remoteIP":"17.1.1.1",
         "remotePort":443,"proto":"TCP","status":"established"}]}})");
    // A new runner without the constructor's reply. It has to be set before makeModel(), which
    // passes the pointer on.
    lsof = std::make_shared<FakeCommandRunner>();
    if (GetParam().reply) lsof->reply(kLsofArgv, *GetParam().reply);
    const auto model = makeModel();
    ASSERT_EQ(model->connections().size(), 1);

    model->startMonitoring();
    background.runAll();
    EXPECT_TRUE(model->connections().isEmpty());
    EXPECT_FALSE(model->isLoading());
    const auto saved = savedEntry();
    // Tells an entry that holds an empty list from no entry at all: the failed probe has
    // overwritten the cached connection.
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->connections.empty());
}

// The case name becomes the end of the test's name. GoogleTest accepts only letters, digits and
// underscores there, and each name must be unique.
INSTANTIATE_TEST_SUITE_P(Lsof, NetworkProbeFailure, testing::ValuesIn(kFailureCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NetworkViewModelTest, AListWrittenAndReadBackIsTheSameList)
{
    {
        const auto model = makeModel();
        model->startMonitoring();
        background.runAll();
    }
    // The first model is gone by now, but its save may still be under way. The second one reads
    // the file at creation, so the wait has to come before it.
    DiskCache::waitForPendingSaves();
    const auto again = makeModel();
    EXPECT_FALSE(again->isLoading());
    EXPECT_EQ(ids(again->connections()), (QStringList{u"123-17.253.144.10:443-TCP"_s, u"456-93.184.216.34:80-TCP"_s}));
    EXPECT_EQ(again->connections()[1].processName, u"curl"_s);
    EXPECT_EQ(again->connections()[1].remotePort, 80);
}

TEST_F(NetworkViewModelTest, AResultArrivingAfterTheModelIsGoneIsDropped)
{
    auto model = makeModel();
    model->startMonitoring();
    model.reset();
    background.runAll();  // posts to a model that no longer exists
    // The command itself still runs. Only its result is dropped, which is why nothing was saved.
    EXPECT_EQ(lsofRuns(), 1u);
    EXPECT_FALSE(savedEntry());
}

}  // namespace
