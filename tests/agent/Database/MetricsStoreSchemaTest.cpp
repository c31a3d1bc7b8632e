// Opening the metrics database: location and permissions, the named migrations from a fresh file and from every
// earlier layout of the schema, a newer program's schema, and the filling of summary columns of old rows.

#include "StoreTestSupport.h"

#include "DamagedDatabase.h"
#include "Database/SqlError.h"

#include "Json/Json.h"
#include "OrvanelLog.h"
#include "TempHome.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include <sys/stat.h>

namespace {

// ALTER TABLE ADD COLUMN appends, so this order is the order in which the migrations add the
// columns: the baseline ends at score, the next one at bat_pct, then temp_max, then
// thermal_pressure. The tests compare whole vectors, so a new column goes at the end.
const std::vector<std::string> kMetricsColumns = {"id",        "timestamp",    "payload",         "cpu_pct",  "ram_pct",
                                                  "score",     "disk_free",    "disk_total",      "net_down", "net_up",
                                                  "bat_pct",   "gpu_pct",      "temp_avg",        "temp_max", "fan_rpm",
                                                  "swap_used", "mem_pressure", "thermal_pressure"};
const std::vector<std::string> kAggregateColumns = {
    "day",        "cpu_avg",      "cpu_max",    "ram_avg", "ram_max", "score_avg", "sample_count", "disk_free_avg",
    "disk_total", "net_down_avg", "net_up_avg", "bat_avg", "gpu_avg", "temp_avg",  "temp_max"};
// packages comes last because it is not in the baseline table of kStageSql: one of the migrations
// after the first five adds it.
const std::vector<std::string> kAppsColumns = {"bundle_id", "name",      "path",       "size_bytes",
                                               "version",   "last_used", "updated_at", "packages"};
// The names in the order they run. The first five entries pair by index with kStageSql, so an
// entry put among them would record the wrong name for a stage; the last two are left for the
// opening to run in each earlier-schema case.
const std::vector<std::string> kMigrations = {"v1_baseline",     "v6_historize_all",    "v7_thermal",
                                              "v8_proc_accum",   "v9_sensors_forensic", "v10_backfill_index",
                                              "v11_app_packages"};

// Sorting by rowid gives the order of recording. Sorting by name would not: "v10_backfill_index"
// comes before "v1_baseline", since '0' sorts before '_'.
std::vector<std::string> recordedMigrations(const StoreFolder& folder)
{
    Connection c = folder.raw();
    std::vector<std::string> names;
    Statement select = c.prepare("SELECT name FROM schema_migrations ORDER BY rowid");
    while (select.step()) names.emplace_back(select.columnText(0));
    return names;
}

// An index that exists counts 1 and an absent one 0. The name is spliced into the SQL text, so it
// must not contain a quote.
bool hasIndex(const StoreFolder& folder, const std::string& name)
{
    return folder.count("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name = '" + name + "'") == 1;
}

// Rows planted with this text carry their figures in the payload alone, which is where the opening
// has to read cpu_pct, ram_pct and score from.
std::string payloadOf(const SystemMetrics& sample) { return StrictJson::encode(sample).value(); }

// Stores a row the way an old program did: timestamp and payload only.
void insertLegacyRow(const StoreFolder& folder, double unixSeconds, const std::string& payload)
{
    Connection c = folder.raw();
    // The summary columns are not named, so they stay NULL where the table has them. That makes
    // the statement fit the three-column table as well as the full one, and cpu_pct IS NULL then
    // marks a row still to be filled.
    c.prepare("INSERT INTO metrics (timestamp, payload) VALUES (?, ?)").bind(1, unixSeconds).bindBlob(2, payload).run();
}

}  // namespace

TEST_F(StoreTest, FreshFileGetsTheWholeSchemaInOrderPrivatelyAndInWalMode)
{
    open();
    EXPECT_EQ(folder.columnsOf("metrics"), kMetricsColumns);
    EXPECT_EQ(folder.columnsOf("daily_aggregates"), kAggregateColumns);
    EXPECT_EQ(folder.columnsOf("proc_accum"),
              (std::vector<std::string>{"day", "name", "sample_count", "cpu_sum", "ram_sum", "cpu_max"}));
    EXPECT_EQ(folder.columnsOf("apps_cache"), kAppsColumns);
    EXPECT_EQ(folder.columnsOf("dev_cockpit_state"), (std::vector<std::string>{"key", "payload", "updated_at"}));
    EXPECT_TRUE(hasIndex(folder, "idx_metrics_timestamp"));
    EXPECT_TRUE(hasIndex(folder, "idx_metrics_backfill"));
    EXPECT_EQ(recordedMigrations(folder), kMigrations);
    EXPECT_EQ(MetricsStore::migrationNames(), kMigrations);

    // A write while the store is open gives the -wal file something to hold. SQLite deletes that
    // file when the last connection closes, so its mode has to be read before the store goes away.
    store().insert(sampleAt(1'717'927'000));
    EXPECT_EQ(TempHome::fileMode(folder.path()), 0600u);
    EXPECT_EQ(TempHome::fileMode(folder.path().string() + "-wal"), 0600u);
    // WAL mode is recorded in the database file, so a connection outside the store sees it too.
    EXPECT_EQ(folder.raw().queryText("PRAGMA journal_mode"), "wal");
}

TEST_F(StoreTest, ReopeningAnUpToDateFileRunsNothingAndKeepsTheRows)
{
    open().insert(sampleAt(1'717'927'000));
    close();
    open();
    // Comparing the whole list shows a migration recorded twice as well as one that went missing.
    EXPECT_EQ(recordedMigrations(folder), kMigrations);
    EXPECT_EQ(folder.count("SELECT COUNT(*) FROM metrics"), 1);
}

TEST_F(StoreTest, ExistingFileIsNarrowedToOwnerOnly)
{
    // The file exists before the store first sees it, and chmod then gives it a known mode
    // whatever the umask of the test run. The store has to narrow a file it did not create.
    folder.exec("CREATE TABLE unrelated (x)");
    ::chmod(folder.path().c_str(), 0644);
    open();
    EXPECT_EQ(TempHome::fileMode(folder.path()), 0600u);
}

// Each earlier schema is the schema after the first `stages` migrations, as the old program left it.
struct EarlierSchema {
    const char* name;
    // How many entries of kStageSql to run, from 1 to 5. With 3, the baseline, historize and
    // thermal steps are in place and the opening has four migrations left, from v8_proc_accum on.
    int stages;
};
// Entry i is the script recorded as kMigrations[i]. The entries build on one another and must run
// from 0 up: entry 1 alters tables that entry 0 creates. Adjacent literals join into one script
// and a comma ends a stage, so a lost comma would merge two stages and pair the later ones with
// the wrong names.
const char* const kStageSql[] = {
    "CREATE TABLE metrics (id INTEGER PRIMARY KEY AUTOINCREMENT, timestamp REAL NOT NULL, payload BLOB NOT NULL, "
    "cpu_pct REAL, ram_pct REAL, score INTEGER);"
    "CREATE INDEX idx_metrics_timestamp ON metrics(timestamp);"
    "CREATE TABLE daily_aggregates (day TEXT PRIMARY KEY, cpu_avg REAL, cpu_max REAL, ram_avg REAL, ram_max REAL, "
    "score_avg REAL, sample_count INTEGER);"
    "CREATE TABLE apps_cache (bundle_id TEXT PRIMARY KEY, name TEXT NOT NULL, path TEXT NOT NULL, "
    "size_bytes INTEGER NOT NULL, version TEXT, last_used REAL, updated_at REAL NOT NULL);"
    "CREATE TABLE dev_cockpit_state (key TEXT PRIMARY KEY, payload BLOB NOT NULL, updated_at REAL NOT NULL);",
    "ALTER TABLE metrics ADD COLUMN disk_free REAL; ALTER TABLE metrics ADD COLUMN disk_total REAL;"
    "ALTER TABLE metrics ADD COLUMN net_down REAL; ALTER TABLE metrics ADD COLUMN net_up REAL;"
    "ALTER TABLE metrics ADD COLUMN bat_pct REAL;"
    "ALTER TABLE daily_aggregates ADD COLUMN disk_free_avg REAL; ALTER TABLE daily_aggregates ADD COLUMN disk_total "
    "REAL;"
    "ALTER TABLE daily_aggregates ADD COLUMN net_down_avg REAL; ALTER TABLE daily_aggregates ADD COLUMN net_up_avg "
    "REAL;"
    "ALTER TABLE daily_aggregates ADD COLUMN bat_avg REAL;",
    "ALTER TABLE metrics ADD COLUMN gpu_pct REAL; ALTER TABLE metrics ADD COLUMN temp_avg REAL;"
    "ALTER TABLE metrics ADD COLUMN temp_max REAL; ALTER TABLE daily_aggregates ADD COLUMN gpu_avg REAL;"
    "ALTER TABLE daily_aggregates ADD COLUMN temp_avg REAL; ALTER TABLE daily_aggregates ADD COLUMN temp_max REAL;",
    "CREATE TABLE proc_accum (day TEXT NOT NULL, name TEXT NOT NULL, sample_count INTEGER NOT NULL DEFAULT 0, "
    "cpu_sum REAL NOT NULL DEFAULT 0, ram_sum REAL NOT NULL DEFAULT 0, cpu_max REAL NOT NULL DEFAULT 0, "
    "PRIMARY KEY (day, name));",
    "ALTER TABLE metrics ADD COLUMN fan_rpm REAL; ALTER TABLE metrics ADD COLUMN swap_used REAL;"
    "ALTER TABLE metrics ADD COLUMN mem_pressure INTEGER; ALTER TABLE metrics ADD COLUMN thermal_pressure INTEGER;",
};
constexpr EarlierSchema kEarlierSchemas[] = {
    {"baseline", 1}, {"historize_all", 2}, {"thermal", 3}, {"proc_accum", 4}, {"sensors_forensic", 5}};

// GoogleTest finds this by argument type and prints the name in a failure instead of the raw bytes
// of the struct.
void PrintTo(const EarlierSchema& c, std::ostream* os) { *os << c.name; }

// The fixture is built anew for each parameter, so every earlier layout starts in an empty folder
// of its own.
class FromEarlierSchema : public StoreTest, public testing::WithParamInterface<EarlierSchema> {};

TEST_P(FromEarlierSchema, ReachesTheFullSchemaKeepsRowsAndFillsTheirBaseColumns)
{
    const int stages = GetParam().stages;
    {
        // The block closes this connection before the store opens the file.
        Connection c = folder.raw();
        // kStageSql does not create the bookkeeping table, so it is made here. Without its rows
        // the opening would take the file for one with no recorded migration, which is a different
        // case, tested further down.
        c.exec("CREATE TABLE schema_migrations (name TEXT PRIMARY KEY NOT NULL)");
        for (int i = 0; i < stages; ++i) {
            c.exec(kStageSql[i]);
            c.prepare("INSERT INTO schema_migrations (name) VALUES (?)").bindAll(kMigrations[i]).run();
        }
    }
    // Planted after the stages, when metrics exists, and before the opening, which is what fills
    // the row.
    insertLegacyRow(folder, 1'717'920'000, payloadOf(sampleAt(1'717'920'000, 80)));

    open();
    EXPECT_EQ(folder.columnsOf("metrics"), kMetricsColumns);
    EXPECT_EQ(folder.columnsOf("daily_aggregates"), kAggregateColumns);
    EXPECT_EQ(folder.columnsOf("apps_cache"), kAppsColumns);
    EXPECT_EQ(recordedMigrations(folder), kMigrations);
    EXPECT_TRUE(hasIndex(folder, "idx_metrics_backfill"));
    // 80 % processor: 100 - 1.5 x 10 = 85, the worst mark; 4 of 16 GiB used.
    EXPECT_EQ(folder.count("SELECT COUNT(*) FROM metrics WHERE cpu_pct = 80 AND ram_pct = 25 AND score = 85 "
                           "AND disk_free IS NULL AND temp_max IS NULL"),
              1);
}

// The generated test names come from the name field, so each must be unique and made of letters,
// digits and underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(MetricsSchema, FromEarlierSchema, testing::ValuesIn(kEarlierSchemas),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreTest, ThreeColumnTableWithoutBookkeepingMigratesAndIsBackfilled)
{
    // Even cpu_pct, ram_pct and score are absent here and no migration is recorded, so the
    // baseline itself has to add columns to a table it finds already made.
    folder.exec("CREATE TABLE metrics (id INTEGER PRIMARY KEY AUTOINCREMENT, timestamp REAL NOT NULL, "
                "payload BLOB NOT NULL)");
    insertLegacyRow(folder, 1'717'920'000, payloadOf(sampleAt(1'717'920'000, 100)));

    open();
    EXPECT_EQ(folder.columnsOf("metrics"), kMetricsColumns);
    EXPECT_EQ(recordedMigrations(folder), kMigrations);
    // 100 % processor: 100 - 1.5 x 30 = 55, the worst mark and so the score; 4 of 16 GiB used
    // gives 25.
    EXPECT_EQ(folder.count("SELECT COUNT(*) FROM metrics WHERE cpu_pct = 100 AND ram_pct = 25 AND score = 55"), 1);
}

TEST_F(StoreTest, ColumnOfALaterMigrationAlreadyThereIsSkippedAndTheOthersAdded)
{
    // The two extra columns belong to two different migrations, v7_thermal and
    // v9_sensors_forensic. Each of these must pass over its one column and still add the rest.
    folder.exec("CREATE TABLE metrics (id INTEGER PRIMARY KEY AUTOINCREMENT, timestamp REAL NOT NULL, "
                "payload BLOB NOT NULL, temp_max REAL, fan_rpm REAL)");
    open();
    std::vector<std::string> columns = folder.columnsOf("metrics");
    std::vector<std::string> expected = kMetricsColumns;
    // temp_max and fan_rpm already stand right after payload, so the order differs from a fresh
    // file; sorting both lists compares the names alone.
    std::sort(columns.begin(), columns.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(columns, expected);
}

TEST_F(StoreTest, NewerProgramsSchemaIsLeftAsItIsAndStillServes)
{
    open();
    close();
    // v11_power_events shares its number with the known v11_app_packages. Names are compared
    // whole, so the foreign one neither stands for the known one nor stops the opening.
    folder.exec("ALTER TABLE metrics ADD COLUMN power_w REAL;"
                "CREATE TABLE battery_events (at REAL);"
                "INSERT INTO schema_migrations (name) VALUES ('v11_power_events');");

    open().insert(sampleAt(1'717'927'000, 30));
    const std::vector<SystemMetrics> history = store().history(1);
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history[0].cpu.overallPercent, 30);
    EXPECT_EQ(folder.count("SELECT COUNT(*) FROM schema_migrations WHERE name = 'v11_power_events'"), 1);
    // NULL in power_w shows that the insert names its columns; one that relied on their number
    // would fail on the wider table.
    EXPECT_EQ(folder.count("SELECT COUNT(*) FROM metrics WHERE power_w IS NULL"), 1);
}

TEST_F(StoreTest, FailingMigrationKeepsTheEarlierOnesAndRollsItselfBack)
{
    // A view where a table is expected: the baseline accepts it, adding the historize columns to it fails.
    folder.exec("CREATE VIEW daily_aggregates AS SELECT 'x' AS day");
    EXPECT_THROW(open(), DbError);
    // A migration and its name are kept or dropped together, so the list ends at the last
    // migration that went through and a later opening can tell where to go on.
    EXPECT_EQ(recordedMigrations(folder), std::vector<std::string>{"v1_baseline"});
    const std::vector<std::string> columns = folder.columnsOf("metrics");
    EXPECT_EQ(std::count(columns.begin(), columns.end(), "disk_free"), 0);  // added before the failure, rolled back
}

TEST_F(StoreTest, FileThatCannotBeOpenedFailsTheOpening)
{
    // folder.path() is the path of the database file, not of its folder, so two levels of folders
    // are missing here. SQLite can create a file but no folders.
    EXPECT_THROW(MetricsStore(folder.path() / "missing-folder" / "metrics.sqlite", clock), DbError);
}

// A file that is no database the store can read is renamed beside itself with the date, with its log, and a new
// store starts in its place; a second one set aside in the same second gets a number.
TEST_F(StoreTest, UnreadableFileIsSetAsideWithItsDateAndANewStoreStarts)
{
    const std::filesystem::path path = folder.path();
    const std::filesystem::path elsewhere = path.parent_path() / "elsewhere.txt";
    struct Case {
        const char* name;
        // Puts something unreadable at path. It must leave no store open on it, since the loop
        // opens one right afterwards.
        std::function<void()> plant;
        // Looks at what was renamed; it runs while the new store is open at path.
        std::function<void(const std::filesystem::path& aside)> check;
    };
    // Reads every byte, white space included. A file that cannot be opened gives an empty string,
    // which matches none of the contents expected here.
    const auto bytesOf = [](const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::vector<Case> cases = {
        {"not_a_database", [&] { std::ofstream(path, std::ios::binary) << std::string(8192, 'x'); },
         [&](const std::filesystem::path& aside) { EXPECT_EQ(bytesOf(aside), std::string(8192, 'x')); }},
        {"cut_short",
         [&] {
             open().insert(sampleAt(1'717'927'000));
             close();
             // 1000 bytes keep SQLite's 100-byte header but not a whole page of the default 4096
             // bytes.
             std::filesystem::resize_file(path, 1000);
             // A log left beside the file could give SQLite the lost pages back. Removing one that
             // is already gone is no error.
             std::filesystem::remove(path.string() + "-wal");
         },
         [&](const std::filesystem::path& aside) { EXPECT_EQ(std::filesystem::file_size(aside), 1000u); }},
        {"a_folder_in_its_place", [&] { std::filesystem::create_directory(path); },
         [&](const std::filesystem::path& aside) { EXPECT_TRUE(std::filesystem::is_directory(aside)); }},
        {"a_link_in_its_place",
         [&] {
             std::ofstream(elsewhere) << "not the store's";
             std::filesystem::create_symlink(elsewhere, path);
         },
         [&](const std::filesystem::path& aside) {
             // is_symlink looks at the link itself, so this holds only if the link was renamed and
             // not the file it names.
             EXPECT_TRUE(std::filesystem::is_symlink(aside));
             EXPECT_EQ(bytesOf(elsewhere), "not the store's") << "what the link named is left alone";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.plant();
        // Started after the planting, so that anything logged by the store that cut_short opens
        // does not count among the entries checked below.
        LogCapture log;
        const std::unique_ptr<MetricsStore> store = MetricsStore::openSettingAsideUnreadable(path, clock);
        store->insert(sampleAt(clock.wallNow().toUnix()));
        EXPECT_EQ(store->history(1).size(), 1u);
        // The clock stands at 1,717,927,200, which is 10:00 UTC and 12:00 in Paris: the date in
        // the name is local time.
        const std::filesystem::path aside = path.string() + ".illisible-20240609-120000";
        c.check(aside);
        // Exactly one entry: the insert and the read on the new store must log nothing more.
        ASSERT_EQ(log.entries().size(), 1u);
        EXPECT_EQ(log.entries().front().level, LogLevel::error);
        EXPECT_EQ(log.entries().front().category, "db");
        EXPECT_TRUE(log.entries().front().text.starts_with("Base illisible (")) << log.entries().front().text;
        EXPECT_NE(log.entries().front().text.find("metrics.sqlite.illisible-20240609-120000"), std::string::npos);
        // Each case expects the plain dated name, and the clock does not move between them; a file
        // left here would push the next one to a numbered name. The thing set aside may be a
        // folder, hence remove_all.
        std::filesystem::remove_all(aside);
        for (const char* file : {"", "-wal", "-shm"}) std::filesystem::remove(path.string() + file);
    }

    std::ofstream(path, std::ios::binary) << "garbage";
    (void)MetricsStore::openSettingAsideUnreadable(path, clock);
    // The store returned above is destroyed at once, so its file is closed before this stream
    // truncates it. The plain name is now taken for this second, and the next file set aside ends
    // in -2.
    std::ofstream(path, std::ios::binary) << "garbage again";
    (void)MetricsStore::openSettingAsideUnreadable(path, clock);
    EXPECT_EQ(bytesOf(path.string() + ".illisible-20240609-120000-2"), "garbage again");
}

// A database another program holds locked is fine, only busy: it is neither set aside nor replaced.
TEST_F(StoreTest, BusyFileIsNotSetAside)
{
    folder.exec("CREATE TABLE unrelated (x)");
    {
        Connection holder = folder.raw();
        // EXCLUSIVE takes the lock at once instead of at the first write, so the file is already
        // busy when the store tries it.
        holder.exec("BEGIN EXCLUSIVE");
        // The short timeout keeps the test from waiting long for a lock that cannot be released
        // before this call returns.
        EXPECT_THROW((void)MetricsStore::openSettingAsideUnreadable(
                         folder.path(), clock, Pool::Options{.busyTimeout = std::chrono::milliseconds(50)}),
                     DbError);
        holder.exec("COMMIT");
    }
    for (const auto& entry : std::filesystem::directory_iterator(folder.path().parent_path()))
        EXPECT_EQ(entry.path().filename().string().find("illisible"), std::string::npos) << entry.path();
    // The table made at the start is still there, so the file at path is the first one and not a
    // new one in its place.
    EXPECT_EQ(folder.count("SELECT COUNT(*) FROM sqlite_master WHERE name = 'unrelated'"), 1);
}

// Pages damaged inside a file whose header is whole: SQLite opens it without a word. The check at opening finds
// them, and the file goes aside as an unreadable one does.
TEST_F(StoreTest, InnerPagesDamagedBehindAWholeHeaderAreFoundAtOpening)
{
    const std::filesystem::path path = folder.path();
    open();
    close();
    // The store made the schema and is closed by now. Enough rows are added for the file to have
    // many pages behind the first.
    DamagedDatabase::fillWithSamples(path, 3000, clock.wallNow().toUnix() - 60);
    // The first 100 bytes are SQLite's file header. A shorter file would leave zero bytes at the
    // end of the string.
    const auto headerOf = [](const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::string header(100, '\0');
        in.read(header.data(), static_cast<std::streamsize>(header.size()));
        return header;
    };
    const std::string header = headerOf(path);
    DamagedDatabase::damageInnerPages(path, 40);
    // If the damage reached the header, this would be the unreadable file of the earlier test and
    // not the case meant here.
    ASSERT_EQ(headerOf(path), header);
    {
        Connection c = Connection::open(path, OpenMode::readOnly, std::chrono::seconds(5));
        // The first row reads "ok" for a sound file and describes a fault otherwise. The assertion
        // stops the test on a sound file, where the rest would prove nothing. The block closes
        // this connection before the store takes over.
        Statement check = c.prepare("PRAGMA integrity_check");
        ASSERT_TRUE(check.step());
        ASSERT_NE(check.columnText(0), "ok") << "the fixture is not damaged";
    }

    LogCapture log;
    const std::unique_ptr<MetricsStore> store = MetricsStore::openSettingAsideUnreadable(path, clock);
    EXPECT_TRUE(store->history(3).empty()) << "a new file";
    store->insert(sampleAt(clock.wallNow().toUnix()));
    EXPECT_EQ(store->history(3).size(), 1u);
    const std::filesystem::path aside = path.string() + ".illisible-20240609-120000";
    EXPECT_EQ(headerOf(aside), header) << "the damaged file itself is set aside";
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries().front().level, LogLevel::error);
    // quick_check in the text shows that the check at opening found the damage, not a later read.
    EXPECT_TRUE(log.entries().front().text.starts_with("Base illisible (quick_check")) << log.entries().front().text;
    EXPECT_NE(log.entries().front().text.find("metrics.sqlite.illisible-20240609-120000"), std::string::npos);
}

// Damage that comes while the store is open is found by the first read that meets it: that read fails, the file
// goes aside with the same line, and the samples stored from then on are kept and read back.
TEST_F(StoreTest, DamageMetWhileOpenSetsTheFileAsideAndTheNextSamplesAreKept)
{
    const std::filesystem::path path = folder.path();
    open();
    close();
    const double now = clock.wallNow().toUnix();
    DamagedDatabase::fillWithSamples(path, 3000, now - 60);
    MetricsStore& opened = open();  // sound: the check at opening passes
    // The damage comes after the opening has checked the file, so nothing has noticed it before
    // the read below.
    DamagedDatabase::damageInnerPages(path, 40);

    LogCapture log;
    // One call does both: it reports the failure to its caller and sets the file aside, as the
    // next line finds.
    EXPECT_THROW((void)opened.history(3), DbError);
    EXPECT_TRUE(std::filesystem::exists(path.string() + ".illisible-20240609-120000"));
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries().front().level, LogLevel::error);
    EXPECT_TRUE(log.entries().front().text.starts_with("Base illisible (")) << log.entries().front().text;
    EXPECT_NE(log.entries().front().text.find("mise de côté sous metrics.sqlite.illisible-20240609-120000"),
              std::string::npos);

    // The same object goes on with a new file; the caller does not have to open the store again.
    opened.insert(sampleAt(now, 55));
    const std::vector<SystemMetrics> history = opened.history(3);
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history.front().cpu.overallPercent, 55);
    const std::vector<DailyMetricAggregate> days = opened.dailyAggregates(1, clock.wallNow());
    ASSERT_FALSE(days.empty());
    // One sample with a highest processor figure of 55: none of the 3000 rows of the damaged file
    // is counted.
    EXPECT_EQ(days.back().sampleCount, 1);
    EXPECT_EQ(days.back().cpuMax, 55);
    EXPECT_EQ(log.entries().size(), 1u) << "one line for one damage";
}

TEST_F(StoreTest, BackfillFillsFiftyThousandRowsPerOpening)
{
    open();
    close();
    {
        Connection c = folder.raw();
        const std::string payload = payloadOf(sampleAt(1'717'920'000, 40));
        // One transaction for all the rows; otherwise each of the 60,000 inserts would commit on
        // its own, which is far slower.
        c.exec("BEGIN");
        for (int i = 0; i < 60'000; ++i)
            c.prepare("INSERT INTO metrics (timestamp, payload) VALUES (?, ?)")
                .bind(1, 1'717'920'000.0 + i)
                .bindBlob(2, payload)
                .run();
        c.exec("COMMIT");
    }
    open();
    // The first opening fills 50,000 of the 60,000 rows and leaves 10,000, which the second
    // opening finishes. The limit bounds the work of one opening, so a large old file is filled
    // over several.
    EXPECT_EQ(folder.count("SELECT COUNT(*) FROM metrics WHERE cpu_pct IS NULL"), 10'000);
    open();
    EXPECT_EQ(folder.count("SELECT COUNT(*) FROM metrics WHERE cpu_pct IS NULL"), 0);
    // At 40 % the processor costs no points, so the score is 100.
    EXPECT_EQ(folder.count("SELECT COUNT(*) FROM metrics WHERE cpu_pct = 40 AND score = 100"), 60'000);
}

TEST_F(StoreTest, UndecodableLegacyRowStaysEmptyWithoutStoppingTheOthers)
{
    open();
    close();
    const double day = 1'717'884'000;  // 2024-06-09 00:00 in Paris
    SystemMetrics noMemoryTotal = sampleAt(day + 60, 10);
    // A total of 0 leaves no share to compute. The row must still be filled, with ram_pct 0, and
    // not be treated like the undecodable one.
    noMemoryTotal.memory.totalBytes = 0;
    // Valid JSON of the wrong shape: cpu is a text where the sample has an object.
    insertLegacyRow(folder, day + 30, R"({"cpu":"not a sample"})");
    insertLegacyRow(folder, day + 60, payloadOf(noMemoryTotal));
    insertLegacyRow(folder, day + 90, payloadOf(sampleAt(day + 90, 30)));

    open();
    EXPECT_EQ(
        folder.count("SELECT COUNT(*) FROM metrics WHERE cpu_pct IS NULL AND timestamp = " + std::to_string(day + 30)),
        1);
    EXPECT_EQ(folder.count("SELECT COUNT(*) FROM metrics WHERE ram_pct = 0 AND cpu_pct = 10"), 1);

    store().rollupDay("2024-06-09");
    // Two of the day's three rows: the one left without figures is not counted as a sample.
    EXPECT_EQ(folder.count("SELECT sample_count FROM daily_aggregates WHERE day = '2024-06-09'"), 2);
    // (10 + 30) / 2 = 20. Had the undecodable row counted as 0, the average would be 40 / 3, about
    // 13.
    EXPECT_EQ(folder.count("SELECT cpu_avg FROM daily_aggregates WHERE day = '2024-06-09'"), 20);
}

TEST(MetricsStorePath, DataFolderIsMadePrivateAndHoldsTheFile)
{
    const QTemporaryDir dir;
    const std::filesystem::path data = std::filesystem::path(dir.path().toStdString()) / "share/Orvanel";
    std::filesystem::create_directories(data);
    ::chmod(data.c_str(), 0755);

    // A data folder is given, so the runtime folder plays no part and need not exist. The folder
    // already stood there with mode 0755 and is narrowed, not merely created private.
    EXPECT_EQ(MetricsStore::pathIn(data, "/nonexistent-runtime"), data / "metrics.sqlite");
    EXPECT_EQ(TempHome::fileMode(data), 0700u);
}

TEST(MetricsStorePath, WithoutADataHomeThePrivateRuntimeFolderIsUsedNeverTheSharedTemporaryOne)
{
    const QTemporaryDir dir;
    const std::filesystem::path runtime(dir.path().toStdString());

    // An empty data path selects the runtime folder, and "Orvanel" is added and created under it.
    // A data path that is given is used as the final folder, with nothing added.
    const std::filesystem::path path = MetricsStore::pathIn({}, runtime);
    EXPECT_EQ(path, runtime / "Orvanel" / "metrics.sqlite");
    EXPECT_EQ(TempHome::fileMode(runtime / "Orvanel"), 0700u);
}

TEST(MetricsStorePath, FolderThatCannotBeMadeIsLoggedAndThePathStillGiven)
{
    const QTemporaryDir dir;
    // A regular file stands where a parent folder is needed, so creating a folder below it fails
    // whatever rights the test runs with.
    const std::filesystem::path blocker = std::filesystem::path(dir.path().toStdString()) / "share";
    {
        std::ofstream(blocker) << "a file where a folder should be";
    }
    const LogCapture log;

    EXPECT_EQ(MetricsStore::pathIn(blocker / "Orvanel", {}), blocker / "Orvanel" / "metrics.sqlite");
    const std::vector<LogEntry> entries = log.entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].level, LogLevel::error);
    EXPECT_EQ(entries[0].category, "db");
    // A search from position 0 backwards can match only at the start, so a result of 0 means the
    // text begins with this prefix. What follows it is left open.
    EXPECT_EQ(entries[0].text.rfind("Échec création du dossier de données : ", 0), 0u) << entries[0].text;
}

TEST(MetricsStorePath, DefaultPathFollowsTheDataHome)
{
    // Must stand before the call: defaultPath() then follows the data home of this throw-away
    // home.
    const TempHome home;
    EXPECT_EQ(MetricsStore::defaultPath(), home.dataHome() / "Orvanel" / "metrics.sqlite");
}
