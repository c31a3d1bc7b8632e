// Stability and disk capacity of the statistics model: read off the main thread from throw-away report folders and
// a volume reader the test controls.

#include "Defaults/Defaults.h"
#include "LocalTime.h"
#include "ManualClock.h"
#include "StatisticsTestSupport.h"
#include "TempHome.h"
#include "XPC/AgentConnection.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>

using namespace Qt::StringLiterals;
using Layout = CrashReportReader::ReportFolder::Layout;

namespace {

// The model, clock, home folder and volume answer that the tests share. A test picks its folders
// with makeModel, runs loadDomains, then reads the published figures; it may change the disk or
// `*volume` between two loads to see what the next one does.
class StatisticsDomains : public testing::Test {
protected:
    // A model whose volume reader answers `*volume` and counts its calls.
    void makeModel(std::vector<CrashReportReader::ReportFolder> folders)
    {
        // The lambda captures copies of the shared pointers rather than `this`, so a call on
        // another thread keeps both values alive by itself. emplace destroys any earlier model
        // before it builds the new one.
        model.emplace(client, clock,
                      StatisticsViewModel::DomainSources{.reportFolders = std::move(folders),
                                                         .readVolume = [volume = volume, reads = reads] {
                                                             ++*reads;
                                                             return *volume;
                                                         }});
    }

    bool loadDomains()
    {
        bool done = false;
        model->loadDomains([&] { done = true; });
        // Runs the event loop while waiting, and gives up after 5 seconds with false, so a
        // callback that never comes fails the caller's ASSERT_TRUE instead of hanging.
        return QTest::qWaitFor([&] { return done; }, 5000);
    }

    // An empty report file, its modification time `daysAgo` days before the clock's now.
    void writeReport(const std::filesystem::path& folder, const std::string& name, double daysAgo) const
    {
        std::filesystem::create_directories(folder);
        const std::filesystem::path path = folder / name;
        std::ofstream(path).put('\n');
        const double unix = clock.wallNow().toUnix() - daysAgo * 86'400;
        // The cast keeps whole seconds only. As an example, 12.2 days before 09:00 on 15 June is
        // 04:12 on 3 June.
        const timespec when{static_cast<time_t>(unix), 0};
        const timespec times[2] = {when, when};
        ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    }

    // Members are built in this order and destroyed in reverse. The zone comes before the clock,
    // whose start is a local time, and the model comes last so that it goes before the client and
    // clock it was given.
    ScopedTimeZone zone{"Europe/Paris"};
    TempHome home;
    Defaults defaults;
    ManualClock clock{localDate(2024, 6, 15, 9)};
    AgentConnection client{defaults, clock, {}};
    std::shared_ptr<std::optional<HostFacts::VolumeSpace>> volume =
        std::make_shared<std::optional<HostFacts::VolumeSpace>>(
            HostFacts::VolumeSpace{500'000'000'000, 120'000'000'000});
    std::shared_ptr<std::atomic<int>> reads = std::make_shared<std::atomic<int>>(0);
    // Under the temporary home, so reports of the account running the tests do not enter the
    // counts.
    std::filesystem::path userReports = home.home() / "Library/Logs/DiagnosticReports";
    std::filesystem::path coredumps = home.root() / "coredump";
    std::optional<StatisticsViewModel> model;
};

}  // namespace

// A total of 0 bytes is the model's initial state, which the indicator must show as a dash and not
// as a figure.
TEST_F(StatisticsDomains, BeforeAnyReadingNothingIsShownAsZero)
{
    makeModel({userReports});
    EXPECT_FALSE(model->stability());
    EXPECT_EQ(model->kpiCrashValue(), u"—"_s);
    EXPECT_EQ(model->kpiCrashSub(), u"lecture des rapports…"_s);
    EXPECT_EQ(model->diskTotalBytes(), 0);
    EXPECT_EQ(model->kpiDiskValue(), u"—"_s);
}

// One listable folder is enough for a summary: the missing second folder does not turn the counts
// into a dash.
TEST_F(StatisticsDomains, AReadableEmptyFolderGivesZeroCountsAndTheCapacity)
{
    std::filesystem::create_directories(userReports);
    makeModel({userReports, home.root() / "missing"});
    // Created before the first load, since a spy records only the signals emitted after it.
    QSignalSpy stability(&*model, &StatisticsViewModel::stabilityChanged);
    ASSERT_TRUE(loadDomains());
    ASSERT_TRUE(model->stability());
    EXPECT_EQ(model->stability()->windowDays, 30);
    EXPECT_EQ(model->stability()->crashCount, 0);
    EXPECT_EQ(model->stability()->hangCount, 0);
    EXPECT_EQ(model->kpiCrashValue(), u"0"_s);
    EXPECT_EQ(model->kpiCrashSub(), u"0 redémarrage forcé"_s);
    EXPECT_EQ(model->diskTotalBytes(), 500'000'000'000);
    EXPECT_EQ(model->diskFreeBytes(), 120'000'000'000);
    EXPECT_EQ(model->kpiDiskValue(), u"120"_s);
    EXPECT_EQ(stability.count(), 1);

    ASSERT_TRUE(loadDomains());  // nothing changed on disk: the same values, no change announced
    EXPECT_EQ(model->stability()->crashCount, 0);
    EXPECT_EQ(stability.count(), 1);
}

TEST_F(StatisticsDomains, ReportsOfBothKindsOfFolderInTheThirtyDayWindow)
{
    writeReport(userReports, "Safari-2024-06-10-101112.ips", 5);
    writeReport(userReports, "Safari-2024-05-01-101112.ips", 45);  // outside the window
    // The panic does not add to the crash count; it feeds the caption, where 12.2 days since then
    // reads as 12 days without a forced restart.
    writeReport(userReports, "Kernel-2024-06-03-101112.panic", 12.2);
    writeReport(coredumps, "core.gimp.1000.0123456789abcdef0123456789abcdef.4242.1718000000000000.zst", 0);
    makeModel({userReports, {coredumps, Layout::coredump}});
    ASSERT_TRUE(loadDomains());
    ASSERT_TRUE(model->stability());
    EXPECT_EQ(model->stability()->crashCount, 2);  // Safari on 10 June, gimp at its coredump's time
    EXPECT_EQ(model->kpiCrashValue(), u"2"_s);
    EXPECT_EQ(model->kpiCrashSub(), u"avant : — · 12 j sans redém. forcé"_s);
}

// A summary is dropped once its folder can no longer be listed, unlike the disk figures, which
// outlive a failed query.
TEST_F(StatisticsDomains, NoListableFolderGivesNoSummaryEvenAfterOneAndSaysUnreadable)
{
    std::filesystem::create_directories(userReports);
    makeModel({userReports});
    ASSERT_TRUE(loadDomains());
    ASSERT_TRUE(model->stability());

    std::filesystem::remove_all(userReports);
    ASSERT_TRUE(loadDomains());
    EXPECT_FALSE(model->stability());
    EXPECT_EQ(model->kpiCrashValue(), u"—"_s);
    EXPECT_EQ(model->kpiCrashSub(), u"rapports illisibles"_s);
}

// The summary is empty before and after this load, yet the caption goes from "lecture des
// rapports…" to "rapports illisibles", so one signal is expected.
TEST_F(StatisticsDomains, NoFolderAtAllSaysUnreadableAfterTheFirstReading)
{
    makeModel({home.root() / "missing"});
    QSignalSpy stability(&*model, &StatisticsViewModel::stabilityChanged);
    ASSERT_TRUE(loadDomains());
    EXPECT_FALSE(model->stability());
    EXPECT_EQ(stability.count(), 1) << "the caption changes, so the pages must hear of it";
    EXPECT_EQ(model->kpiCrashSub(), u"rapports illisibles"_s);
}

TEST_F(StatisticsDomains, AFailedCapacityQueryKeepsThePreviousValues)
{
    makeModel({});
    ASSERT_TRUE(loadDomains());
    *volume = std::nullopt;
    // `*volume` is a plain value without a lock; it is changed after one load has finished and
    // before this one begins.
    ASSERT_TRUE(loadDomains());
    EXPECT_EQ(model->diskTotalBytes(), 500'000'000'000);
    EXPECT_EQ(model->diskFreeBytes(), 120'000'000'000);
}

TEST_F(StatisticsDomains, ReturnsAtOnceWhileTheReaderIsBlocked)
{
    auto release = std::make_shared<std::promise<void>>();
    std::shared_future<void> released = release->get_future().share();
    model.emplace(client, clock,
                  StatisticsViewModel::DomainSources{.reportFolders = {}, .readVolume = [released] {
                                                         released.wait();
                                                         return std::optional(HostFacts::VolumeSpace{10, 4});
                                                     }});
    bool done = false;
    model->loadDomains([&] { done = true; });  // returns with the reader still blocked
    // Gives a completion that was queued too early the chance to run, so that the next check would
    // catch it.
    QCoreApplication::processEvents();
    EXPECT_FALSE(done);
    EXPECT_EQ(model->diskTotalBytes(), 0);

    release->set_value();
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 5000));
    EXPECT_EQ(model->diskTotalBytes(), 10);
    EXPECT_EQ(model->diskFreeBytes(), 4);
}

// The first load is held in its reader while a second one starts, finishes and publishes 2. The
// first then returns 1, which is older and must not replace it.
TEST_F(StatisticsDomains, AReadingOlderThanThePublishedOneIsDropped)
{
    auto release = std::make_shared<std::promise<void>>();
    // If an assertion leaves the test early, destroying the promise also makes this future ready,
    // so the held reader still returns.
    std::shared_future<void> released = release->get_future().share();
    auto calls = std::make_shared<std::atomic<int>>(0);
    model.emplace(client, clock,
                  StatisticsViewModel::DomainSources{.reportFolders = {}, .readVolume = [released, calls] {
                                                         if (++*calls == 1) {
                                                             released.wait();  // the first call's reading is late
                                                             return std::optional(HostFacts::VolumeSpace{1, 1});
                                                         }
                                                         return std::optional(HostFacts::VolumeSpace{2, 2});
                                                     }});
    std::vector<int> finished;
    model->loadDomains([&] { finished.push_back(1); });
    // The second load must not start before the first reader has taken call number 1, or the
    // second could be the one that blocks.
    ASSERT_TRUE(QTest::qWaitFor([&] { return calls->load() == 1; }, 5000));
    model->loadDomains([&] { finished.push_back(2); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.size() == 1; }, 5000));
    EXPECT_EQ(model->diskTotalBytes(), 2);

    release->set_value();
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.size() == 2; }, 5000));
    // The callback of the dropped reading still runs, so a caller waiting on it is not left
    // hanging.
    EXPECT_EQ(finished, (std::vector<int>{2, 1}));
    EXPECT_EQ(model->diskTotalBytes(), 2);
}

TEST(StatisticsDomainSources, ThisSystemsFoldersAreItsCrashRecordersOwn)
{
    TempHome home;
    const auto sources = StatisticsViewModel::DomainSources::forThisSystem();
    using Layout = CrashReportReader::ReportFolder::Layout;
    std::vector<std::pair<std::filesystem::path, Layout>> folders;
    for (const CrashReportReader::ReportFolder& folder : sources.reportFolders)
        folders.emplace_back(folder.path, folder.layout);
    EXPECT_EQ(folders,
              (std::vector<std::pair<std::filesystem::path, Layout>>{{"/var/lib/systemd/coredump", Layout::coredump},
                                                                     {"/var/crash", Layout::apportCrash},
                                                                     {"/var/lib/systemd/pstore", Layout::pstore}}));
    // Checks only that a reader is set; it is not called here.
    EXPECT_TRUE(sources.readVolume);
}
