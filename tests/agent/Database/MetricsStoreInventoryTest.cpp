// Per-process daily totals, the applications cache, the cockpit snapshot, pruning by retention and erasing.

#include "StoreTestSupport.h"

#include "Database/SqlError.h"

#include "Json/Json.h"

#include <atomic>
#include <fstream>
#include <iterator>
#include <limits>
#include <thread>

namespace {

// Both are local midnights, four days apart (4 * 86,400 = 345,600 s). No clock change falls
// between them, so taking whole multiples of kDay from kJune9 lands on midnight again.
constexpr double kJune5 = 1'717'538'400;  // 2024-06-05 00:00 in Paris
constexpr double kJune9 = 1'717'884'000;
constexpr double kDay = 86'400;
constexpr double kMB = 1'000'000;

Date unix(double seconds) { return Date::fromUnix(seconds); }

// Takes the error-code overload so that a missing file counts as 0 instead of throwing; SQLite may
// not have a "-wal" file at every moment.
std::uintmax_t sizeOrZero(const std::filesystem::path& path)
{
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    return ec ? 0 : size;
}

// A file that cannot be opened gives an empty string, because the stream iterator is then at its
// end from the start. A search in the result finds nothing, the same answer as for a file without
// the text.
std::string bytesOf(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Both dates are fixed, so two calls with the same arguments give equal records and a test can
// compare a fetched record with a freshly built one. The id goes into four fields and is therefore
// copied; only the version is moved.
AppRecord app(std::string id, std::int64_t sizeBytes, std::string version = "1.0")
{
    return {.bundleID = id,
            .name = "App " + id,
            .path = "/opt/" + id,
            .sizeBytes = sizeBytes,
            .version = std::move(version),
            .lastUsed = unix(1'700'000'000),
            .updatedAt = unix(1'717'000'000),
            .packages = "paquet-" + id};
}

std::vector<std::string> idsOf(const std::vector<AppRecord>& apps)
{
    std::vector<std::string> ids;
    for (const AppRecord& a : apps) ids.push_back(a.bundleID);
    return ids;
}

}  // namespace

TEST_F(OpenStoreTest, ProcessSamplesOfADayAddUpPerName)
{
    // Each call adds one sample to the row of the clock's day and name: CPU 10 + 30 = 40, memory
    // 100 + 300 = 400 MB, highest CPU 30. The table holds sums, and topProcesses divides them by
    // the sample count, giving 20 and 200 MB.
    store().accumulateTopProcesses({{"compile", 10, 100 * kMB}});
    store().accumulateTopProcesses({{"compile", 30, 300 * kMB}});
    EXPECT_EQ(folder.count("SELECT COUNT(*) FROM proc_accum WHERE day = '2024-06-09' AND name = 'compile' AND "
                           "sample_count = 2 AND cpu_sum = 40 AND ram_sum = 400000000 AND cpu_max = 30"),
              1);
    const std::vector<TopProcessRecord> top = store().topProcesses(0, 12);
    ASSERT_EQ(top.size(), 1u);
    EXPECT_EQ(top[0], (TopProcessRecord{
                          .name = "compile", .avgCpu = 20, .avgRamBytes = 200 * kMB, .cpuMax = 30, .sampleCount = 2}));

    // A name listed twice in one call counts as two samples; the second entry adds to the first
    // and does not replace it.
    store().accumulateTopProcesses({{"twice", 5, 1}, {"twice", 7, 1}});
    EXPECT_EQ(folder.count("SELECT sample_count FROM proc_accum WHERE name = 'twice'"), 2);
    // An empty list is accepted and adds no row, so only "compile" and "twice" are there.
    store().accumulateTopProcesses({});
    EXPECT_EQ(folder.count("SELECT COUNT(*) FROM proc_accum"), 2);
}

TEST_F(OpenStoreTest, ProcessListIsCountedWholeOrNotAtAll)
{
    // RAISE(ABORT) undoes only the statement that fails. The row of "first", written just before,
    // disappears only if the whole list shares one transaction, and that is what the count of 0
    // checks.
    folder.exec("CREATE TRIGGER refuse BEFORE INSERT ON proc_accum WHEN NEW.name = 'refused' "
                "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    EXPECT_THROW(store().accumulateTopProcesses({{"first", 10, 1}, {"refused", 10, 1}}), DbError);
    EXPECT_EQ(folder.count("SELECT COUNT(*) FROM proc_accum"), 0);
}

TEST_F(OpenStoreTest, TopProcessesCoverTodayAndTheDaysBackHeaviestFirst)
{
    // Totals are filed under the day the clock shows at the call, so the clock is moved before
    // each write: June 5, June 7, then June 9.
    clock.setWall(unix(kJune5 + 3600));
    store().accumulateTopProcesses({{"old", 99, 1}});
    clock.setWall(unix(kJune9 - 2 * kDay + 3600));
    store().accumulateTopProcesses({{"editor", 10, 100}, {"shell", 1, 10}});
    clock.setWall(unix(kJune9 + 3600));
    store().accumulateTopProcesses({{"editor", 30, 300}, {"browser", 25, 50}});

    std::vector<std::string> names;
    for (const TopProcessRecord& r : store().topProcesses(2, 12)) names.push_back(r.name);
    EXPECT_EQ(names, (std::vector<std::string>{"editor", "browser", "shell"}));  // sums 40, 25, 1; "old" is out
    // The two days of "editor" merge into one record: CPU (10 + 30) / 2 = 20, memory (100 + 300) /
    // 2 = 200, and the peak is the higher of the two days.
    EXPECT_EQ(store().topProcesses(2, 12).front(),
              (TopProcessRecord{.name = "editor", .avgCpu = 20, .avgRamBytes = 200, .cpuMax = 30, .sampleCount = 2}));
    EXPECT_EQ(store().topProcesses(2, 1).size(), 1u);
    EXPECT_EQ(store().topProcesses(0, 12).size(), 2u);  // today alone
    // The largest number of days back must mean "everything stored" and not overflow the date
    // arithmetic; "old" from June 5 then comes in as the fourth name.
    EXPECT_EQ(store().topProcesses(std::numeric_limits<std::int64_t>::max(), 12).size(), 4u);
}

TEST_F(OpenStoreTest, TopProcessNamesOfAWindowAreThoseOfTheDaysItTouches)
{
    clock.setWall(unix(kJune9 - kDay + 600));
    store().accumulateTopProcesses({{"yesterday", 500, 1}});
    clock.setWall(unix(kJune9 + 600));
    store().accumulateTopProcesses({{"a", 10, 1}, {"b", 30, 1}, {"c", 20, 1}});

    // Totals are kept per day, not per hour: the rows written at 00:10 answer for a window from
    // 01:00 to 02:00. The limit of 2 keeps b (30) and c (20) and drops a (10).
    EXPECT_EQ(store().topProcessNames(unix(kJune9 + 3600), unix(kJune9 + 7200), 2),
              (std::vector<std::string>{"b", "c"}));
    // Two minutes around midnight touch both days, so both contribute, still ordered by CPU sum:
    // 500, 30, 20, 10.
    EXPECT_EQ(store().topProcessNames(unix(kJune9 - 60), unix(kJune9 + 60), 5),
              (std::vector<std::string>{"yesterday", "b", "c", "a"}));
}

TEST_F(OpenStoreTest, ApplicationsCacheHoldsExactlyTheLastScan)
{
    store().upsertApps({app("a", 10), app("b", 30), app("c", 20)});
    // The applications come back largest first, whatever order the scan gave them in.
    EXPECT_EQ(idsOf(store().fetchApps()), (std::vector<std::string>{"b", "c", "a"}));

    AppRecord updated = app("a", 50, "2.0");
    updated.lastUsed.reset();
    // The new list replaces the old one: "b" is not in it and goes. Of the two "c" entries the
    // later stays, so its size is 5 and not 20, while "a" takes its new size and version and loses
    // its last-use date.
    store().upsertApps({updated, app("c", 20), app("c", 5, "last wins")});
    const std::vector<AppRecord> apps = store().fetchApps();
    ASSERT_EQ(apps.size(), 2u);
    EXPECT_EQ(apps[0], updated);
    EXPECT_EQ(apps[1], app("c", 5, "last wins"));

    // An empty scan is a valid scan and clears the cache.
    store().upsertApps({});
    EXPECT_TRUE(store().fetchApps().empty());
}

TEST_F(OpenStoreTest, ApplicationWithoutVersionOrLastUseReadsWithTheDashAndNoDate)
{
    // Written by hand to get NULL into the version and last-use columns. The packages column is
    // not named at all and must read back as an empty string.
    folder.exec("INSERT INTO apps_cache (bundle_id, name, path, size_bytes, version, last_used, updated_at) "
                "VALUES ('x', 'X', '/opt/x', 7, NULL, NULL, 1717000000)");
    const std::vector<AppRecord> apps = store().fetchApps();
    ASSERT_EQ(apps.size(), 1u);
    EXPECT_EQ(apps[0], (AppRecord{.bundleID = "x",
                                  .name = "X",
                                  .path = "/opt/x",
                                  .sizeBytes = 7,
                                  .version = "—",
                                  .lastUsed = std::nullopt,
                                  .updatedAt = unix(1'717'000'000),
                                  .packages = ""}));
}

TEST_F(OpenStoreTest, FailedScanReplacementKeepsThePreviousCache)
{
    store().upsertApps({app("a", 10), app("b", 30)});
    folder.exec("CREATE TRIGGER refuse BEFORE INSERT ON apps_cache WHEN NEW.bundle_id = 'refused' "
                "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    // The replacement drops the old rows and writes "c" before "refused" fails. Both steps must
    // roll back together, or the cache would be left empty or half filled.
    EXPECT_THROW(store().upsertApps({app("c", 1), app("refused", 1)}), DbError);
    EXPECT_EQ(idsOf(store().fetchApps()), (std::vector<std::string>{"b", "a"}));
}

TEST_F(OpenStoreTest, CockpitSnapshotIsAbsentUnlessStoredAndFailsWhenItDoesNotDecode)
{
    // No stored row is an ordinary answer, told apart from the broken row below, which throws.
    EXPECT_EQ(store().fetchDevCockpitState(), std::nullopt);

    DevCockpitState state;
    state.dockerInstalled = true;
    state.updatedAt = unix(1'717'000'000);
    {
        // The column updated_at gets 0 while the payload holds 1,717,000,000. The comparison after
        // the block therefore also checks that the date returned is the payload's.
        Connection c = folder.raw();
        c.prepare("INSERT INTO dev_cockpit_state (key, payload, updated_at) VALUES ('current', ?, 0)")
            .bindBlob(1, StrictJson::encode(state).value())
            .run();
    }
    EXPECT_EQ(store().fetchDevCockpitState(), state);

    // "{}" is valid JSON but lacks the fields of the state. It must raise an error and not pass
    // for an absent or default snapshot.
    folder.exec("UPDATE dev_cockpit_state SET payload = CAST('{}' AS BLOB)");
    EXPECT_THROW(store().fetchDevCockpitState(), DbError);
}

TEST_F(OpenStoreTest, PruningDropsOnlySamplesOlderThanTheRetentionInExactSeconds)
{
    const double now = clock.wallNow().toUnix();
    store().insert(sampleAt(now - 30 * kDay + 3600));  // 29 days 23 hours ago
    store().insert(sampleAt(now - 30 * kDay - 1));     // 30 days and 1 second ago
    // Rolled up before the pruning, because the daily row has to outlive the samples it was made
    // from.
    store().rollupDay("2024-05-10");
    store().accumulateTopProcesses({{"kept", 1, 1}});

    // The limit is now - 30 * 86,400 s, not a midnight: two samples about an hour apart fall on
    // either side of it.
    store().pruneOlderThan(30);
    EXPECT_EQ(folder.count("SELECT COUNT(*) FROM metrics WHERE timestamp = " + std::to_string(now - 30 * kDay + 3600)),
              1);
    EXPECT_EQ(folder.count("SELECT COUNT(*) FROM metrics"), 1);
    EXPECT_EQ(folder.count("SELECT COUNT(*) FROM daily_aggregates WHERE day = '2024-05-10'"), 1);
    EXPECT_EQ(folder.count("SELECT COUNT(*) FROM proc_accum"), 1);
}

TEST_F(OpenStoreTest, EraseRemovesSamplesAndProcessTotalsFromTheFileAndKeepsRollups)
{
    const double now = clock.wallNow().toUnix();
    // One sample every 2 s over 6,000 s, ending 2 s short of a day ago. All 3,000 belong to June
    // 8, the day rolled up below, and they make the file large enough for the size check.
    for (int i = 0; i < 3000; ++i) {
        SystemMetrics sample = sampleAt(now - 6000 + 2 * i - kDay, i % 90);
        sample.cpu.frequencyMHz = 4321.987654;  // a figure to look for in the file's bytes
        store().insert(sample);
    }
    store().rollupDay("2024-06-08");
    store().accumulateTopProcesses({{"private-program-name", 10, 1}});
    store().upsertApps({app("a", 10)});
    const std::filesystem::path wal = folder.path().string() + "-wal";
    // Looks in the database file and in its write-ahead log, since committed pages can still sit
    // in the log alone.
    const auto occurs = [&](const std::string& text) {
        return bytesOf(folder.path()).find(text) != std::string::npos || bytesOf(wal).find(text) != std::string::npos;
    };
    const std::uintmax_t before = sizeOrZero(folder.path()) + sizeOrZero(wal);
    // Shows that the search can find both texts while the rows exist. Without this, the checks
    // after the erase would also pass if the values were stored in a form the search does not
    // match.
    ASSERT_TRUE(occurs("4321.987654"));
    ASSERT_TRUE(occurs("private-program-name"));

    store().eraseAll();
    EXPECT_EQ(folder.count("SELECT COUNT(*) FROM metrics"), 0);
    EXPECT_EQ(folder.count("SELECT COUNT(*) FROM proc_accum"), 0);
    EXPECT_EQ(folder.count("SELECT COUNT(*) FROM daily_aggregates"), 1);
    EXPECT_EQ(store().fetchApps().size(), 1u);
    EXPECT_EQ(sizeOrZero(wal), 0u);
    // Deleting rows only frees pages inside an SQLite file; the file must also shrink, here below
    // a twentieth of file and log together.
    EXPECT_LT(sizeOrZero(folder.path()) * 20, before) << "file did not give the space back";
    EXPECT_FALSE(occurs("4321.987654"));
    EXPECT_FALSE(occurs("private-program-name"));

    // The day of the erased samples still answers from its roll-up with all 3,000 counted. Today
    // has no samples, so no second entry follows.
    const std::vector<DailyMetricAggregate> days = store().dailyAggregates(7, clock.wallNow());
    ASSERT_EQ(days.size(), 1u);
    EXPECT_EQ(days[0].sampleCount, 3000);
}

TEST(MetricsStoreErase, ReaderHoldingTheOldDataMakesTheEraseFailUntilItLetsGo)
{
    const StoreFolder folder;
    const ManualClock clock{Date::fromUnix(1'717'927'200)};
    // The short busy timeout makes the blocked erase give up after about 20 ms, so the test does
    // not sit through a long wait.
    MetricsStore store(folder.path(), clock, Pool::Options{.busyTimeout = std::chrono::milliseconds(20)});
    store.insert(sampleAt(1'717'927'000));

    Connection reader = folder.raw();
    // A plain BEGIN takes no snapshot in SQLite; the first step of a read does. The step below is
    // therefore needed before the erase is tried.
    reader.exec("BEGIN");
    Statement pinned = reader.prepare("SELECT COUNT(*) FROM metrics");  // pins the snapshot that holds the sample
    ASSERT_TRUE(pinned.step());
    try {  // deleted, but still readable in the log: not reported done
        store.eraseAll();
        ADD_FAILURE() << "erase reported done while a reader still held the data";
    } catch (const DbError& error) {
        // The failing statement must be the checkpoint, which shows that the erase got past its
        // deletes and stopped at emptying the log.
        EXPECT_EQ(error.sql(), "PRAGMA wal_checkpoint(TRUNCATE)") << error.what();
    }

    // The statement is finished before COMMIT, because SQLite keeps the read snapshot while a read
    // is still in progress. The second eraseAll then finds the tables empty but still has to
    // truncate the log.
    pinned.run();
    reader.exec("COMMIT");
    store.eraseAll();
    EXPECT_EQ(std::filesystem::file_size(folder.path().string() + "-wal"), 0u);
    EXPECT_EQ(folder.count("SELECT COUNT(*) FROM metrics"), 0);
}

TEST_F(OpenStoreTest, ScanAndTicksWriteSideBySideWithoutLosingARow)
{
    constexpr int kRounds = 200;
    // Both threads add to this counter, so it is atomic. It is read for the verdict only after the
    // join.
    std::atomic<int> failures{0};
    std::thread scan([&] {
        for (int i = 0; i < kRounds; ++i) {
            // An exception leaving a thread function ends the whole program, so a database error
            // is counted here instead.
            try {
                // Each round writes two ids, "a" and one of b0, b1 or b2. A fetch must therefore
                // give exactly 2 rows; 3 would mean that the "b" of an earlier round stayed
                // behind.
                store().upsertApps({app("a", i), app("b" + std::to_string(i % 3), 1)});
                if (store().fetchApps().size() != 2) ++failures;
            } catch (const DbError&) {
                ++failures;
            }
        }
    });
    const double now = clock.wallNow().toUnix();
    for (int i = 0; i < kRounds; ++i) {
        // Caught here as well: unwinding past the running thread would destroy a joinable
        // std::thread, which terminates the program.
        try {
            store().insert(sampleAt(now - 1000 + i));
            // Only this loop inserts samples, and all lie within the last 1,000 s, so after round
            // i the one-hour history must hold i + 1 of them.
            if (store().history(1).size() != static_cast<std::size_t>(i + 1)) ++failures;
        } catch (const DbError&) {
            ++failures;
        }
    }
    scan.join();
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(folder.count("SELECT COUNT(*) FROM metrics"), kRounds);
}
