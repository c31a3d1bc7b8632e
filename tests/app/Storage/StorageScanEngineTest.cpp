/*
 * Drives a StorageScanEngine through single scans, batches, cache restores and silent refreshes,
 * then checks category states, the JSON entry on disk and the log lines. The fixture gives the
 * engine a stepped measure, a manual clock and a temporary cache folder. A typical test releases
 * an outcome for a kind, starts a scan and runs the event loop until the completion callback
 * fires. Restoring happens while the engine is constructed, so an entry file has to be written
 * before the engine is created. Saves land in the background, so tests wait for pending saves
 * before they look at the file. The last two tests swap the stepped measure for file scanners over
 * planted folders.
 */
#include "Storage/StorageScanEngine.h"

#include "Overview/V5OverviewFrame.h"
#include "Storage/StorageBackgroundTasks.h"
#include "Storage/Views/V5StoragePresentation.h"
#include "Storage/Views/V5StorageReview.h"

#include "FakeCommandRunner.h"
#include "ManualClock.h"
#include "OrvanelLog.h"
#include "SteppedCategoryMeasure.h"

#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;
using Kind = StorageCategoryKind;
using State = ScanState::Case;

namespace {
// Wall time of the manual clock, in seconds since 1970. Payload dates count from 2001, so the same
// instant reads 721,692,800 there.
constexpr double kNowUnix = 1'700'000'000;
// The entry's file name is this key plus ".json". entryFile() and the expected "decode failed" log
// text spell the key out again, so change them together.
constexpr const char* kKey = "storage-v1";

// Splits the bytes evenly by integer division: result(300, 3) gives three items of 100, while a
// remainder would be lost from the items but stay in the total. With itemCount 0 the loop never
// runs, so nothing is divided by zero and the result has a size without items.
StorageScanResult result(std::int64_t bytes, int itemCount = 1)
{
    StorageScanResult r{.bytes = bytes};
    for (int i = 0; i < itemCount; ++i)
        r.items.push_back(StorageItem{.url = "/item" + std::to_string(i), .sizeBytes = bytes / itemCount});
    return r;
}

// A file that cannot be opened reads as empty text; the JSON parse in the callers then throws, so
// a missing entry fails the test instead of passing unnoticed.
std::string readText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// An engine over a stepped measure and a cache folder of its own.
class StorageEngineTest : public testing::Test {
public:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    void TearDown() override
    {
        // The order matters. The engine goes first so that late results find no receiver, then the
        // gates open so that held measurements can end, and only then does settle() wait for the
        // workers. The folder is removed last, when no save can still be writing into it.
        m_engine.reset();
        m_measure->openAll();
        settle();
        // QTemporaryDir cannot remove a name that is not UTF-8; some fixtures plant one.
        std::error_code ignored;
        // The error_code overload reports a failure instead of throwing, so a leftover folder does
        // not fail a test that passed.
        fs::remove_all(m_dir.path().toStdString(), ignored);
    }
    // Lets every worker end and delivers what they posted.
    static void settle()
    {
        // Each step can feed the next: a worker posts its result as it ends, delivering that
        // result may start a save, and the save is then waited for. In another order something
        // could still be pending on return.
        StorageBackgroundTasks::waitForIdle();
        QCoreApplication::processEvents();
        DiskCache::waitForPendingSaves();
    }

    fs::path cacheFolder() const { return fs::path(m_dir.path().toStdString()) / "cache"; }
    // Families on an empty fixture machine, so that no test walks this machine's folders.
    StorageFamilyPlaces familyPlaces() const
    {
        // Lies beside the cache folder, not around it, so the engine's own entry is never part of
        // the families. Creating folders that exist already is no error, which lets one test build
        // several engines.
        const std::string machine = m_dir.path().toStdString() + "/families";
        fs::create_directories(machine + "/home/Downloads");
        return StorageFamilyPlaces::standard(machine + "/home", machine);
    }
    fs::path entryFile() const { return cacheFolder() / "storage-v1.json"; }
    // Opens a new store on each call, over the same folder. That is how a second engine finds what
    // the first one saved.
    DiskCache::Store store() const { return DiskCache::Store::open(cacheFolder(), m_clock); }

    // The first call creates the engine and thereby reads the cache. state() and measured() come
    // through here too, so a test that needs an entry calls writeEntry() before any of them.
    StorageScanEngine& engine()
    {
        if (!m_engine) makeEngine();
        return *m_engine;
    }
    void makeEngine()
    {
        m_engine = std::make_unique<StorageScanEngine>(kKey, StorageEngineSetup{.measure = m_measure->measure(),
                                                                                .cache = store(),
                                                                                .clock = &m_clock,
                                                                                .familyPlaces = familyPlaces()});
    }
    // Writes an entry file as an earlier run would have, stamped `ageSeconds` ago.
    void writeEntry(const std::string& payload, double ageSeconds = 120) const
    {
        // The payload is spliced in as raw text, which lets a test plant broken JSON. A negative
        // age puts the stamp in the future: -500 gives now plus 500 seconds.
        fs::create_directories(cacheFolder());
        // The stream is a temporary, closed at the end of the statement, so the whole entry is on
        // disk before an engine can read it. Opening it truncates, so a second call replaces the
        // entry.
        std::ofstream(entryFile()) << R"({"timestamp":)" << std::to_string(m_clock.wallNow().toUnix() - ageSeconds)
                                   << R"(,"payload":)" << payload << "}";
    }
    nlohmann::json writtenPayload() const
    {
        // Saves run in the background; reading without this wait could find no file or the
        // previous entry.
        DiskCache::waitForPendingSaves();
        const nlohmann::json document = nlohmann::json::parse(readText(entryFile()));
        return document.at("payload");
    }

    // Gives the bare case, without the text an error carries. Tests that care about the text
    // compare the whole ScanState.
    State state(Kind kind) { return engine().category(kind).state.value(); }
    // Scans `kind` with `outcome` and waits until it is applied.
    void measured(Kind kind, StorageMeasureOutcome outcome)
    {
        // Released before the scan starts, so the measurement finds its outcome waiting and does
        // not block. The scan alone writes no cache entry; tests that want one call persistCache()
        // or run a batch.
        m_measure->release(kind, std::move(outcome));
        bool done = false;
        engine().scan(kind, [&done] { done = true; });
        ASSERT_TRUE(runUntil([&] { return done; }));
    }

    // Members are destroyed in reverse order, so the engine, declared last, goes before the clock
    // it points to and before the folder it caches in.
    QTemporaryDir m_dir;
    ManualClock m_clock{Date::fromUnix(kNowUnix)};
    std::shared_ptr<SteppedCategoryMeasure> m_measure = SteppedCategoryMeasure::create();
    std::unique_ptr<StorageScanEngine> m_engine;
};

// ---- creation

TEST_F(StorageEngineTest, WithoutCacheStartsWithFourteenIdleCategoriesAndSaysNothing)
{
    // Capturing starts before the first engine() call, because creation is the moment at which a
    // restore would log. The fourteen kinds are the ten of the fast batch plus the four deep ones.
    const LogCapture log;
    EXPECT_EQ(engine().categories().size(), 14u);
    for (const auto& [kind, category] : engine().categories()) {
        EXPECT_EQ(category.kind, kind);
        EXPECT_EQ(category.state, ScanState::idle());
        EXPECT_FALSE(category.sizeBytes);
    }
    EXPECT_FALSE(engine().lastScanDate());
    EXPECT_TRUE(engine().families().empty());
    EXPECT_FALSE(engine().familiesAreComplete());
    EXPECT_FALSE(engine().isScanning());
    EXPECT_TRUE(log.entries().empty());
    EXPECT_EQ(m_measure->startedTotal(), 0);
}

// ---- scan(_:) and its queue-once rule

class QueuedRequests : public StorageEngineTest, public testing::WithParamInterface<int> {};

// Requests made while a kind is being measured do not add up: they leave a single replay behind.
// With one or five extra callers, trash ends at two measurements.
TEST_P(QueuedRequests, DuringAMeasurementGiveExactlyOneMore)
{
    std::vector<std::pair<State, std::optional<std::int64_t>>> seen;
    QObject::connect(&engine(), &StorageScanEngine::categoriesChanged, [&] {
        // The signal carries no kind here, so trash is sampled on changes of other kinds too. The
        // downloads scan below can therefore record the same trash pair twice, which is why
        // repeats are collapsed before comparing.
        const StorageCategory& trash = engine().category(Kind::trash);
        seen.emplace_back(trash.state.value(), trash.sizeBytes);
    });

    bool firstDone = false;
    engine().scan(Kind::trash, [&] { firstDone = true; });
    int laterDone = 0;
    for (int i = 0; i < GetParam(); ++i) engine().scan(Kind::trash, [&] { ++laterDone; });
    EXPECT_EQ(laterDone, GetParam());  // the queued callers are answered at once

    // Another kind measured meanwhile has its own measurement and its own end.
    bool otherDone = false;
    // Trash is still held at this point, so downloads finishing shows that a waiting kind does not
    // block another one.
    m_measure->release(Kind::downloads, result(7));
    engine().scan(Kind::downloads, [&] { otherDone = true; });
    ASSERT_TRUE(runUntil([&] { return otherDone; }));
    EXPECT_EQ(engine().category(Kind::downloads).sizeBytes, 7);
    EXPECT_EQ(m_measure->started(Kind::downloads), 1);

    m_measure->release(Kind::trash, result(100));
    // The count rises on a worker, so it is awaited. Reaching 2 without another scan() call means
    // the engine started the replay by itself.
    ASSERT_TRUE(runUntil([&] { return m_measure->started(Kind::trash) == 2; }));
    EXPECT_FALSE(firstDone);  // the first caller waits for the replay
    EXPECT_EQ(state(Kind::trash), State::scanning);

    m_measure->release(Kind::trash, result(200));
    ASSERT_TRUE(runUntil([&] { return firstDone; }));
    EXPECT_EQ(m_measure->started(Kind::trash), 2);
    EXPECT_EQ(engine().category(Kind::trash).sizeBytes, 200);

    // Observers saw the first result, then scanning again, then the second.
    using Seen = std::pair<State, std::optional<std::int64_t>>;
    // Drops a pair equal to the one just before it, and keeps a pair that returns later after a
    // different one.
    const std::vector<Seen> trashSteps = [&] {
        std::vector<Seen> steps;
        for (const Seen& s : seen)
            if (steps.empty() || steps.back() != s) steps.push_back(s);
        return steps;
    }();
    // The third step still carries 100: a new scan of a measured kind leaves the old size visible
    // until the next result replaces it.
    EXPECT_EQ(trashSteps,
              (std::vector<Seen>{
                  {State::scanning, std::nullopt}, {State::done, 100}, {State::scanning, 100}, {State::done, 200}}));
}
// One request is the smallest case; five would give six measurements if requests were queued one
// by one.
INSTANTIATE_TEST_SUITE_P(OneOrFive, QueuedRequests, testing::Values(1, 5));

TEST_F(StorageEngineTest, NotApplicableKeepsWhatWasShownAndHidesTheKind)
{
    // A size of -1 stands for "not applicable". It turns the category hidden but does not
    // overwrite the 100 bytes and two items measured before.
    measured(Kind::trash, result(100, 2));
    measured(Kind::trash, StorageScanResult{.bytes = -1});
    const StorageCategory& trash = engine().category(Kind::trash);
    EXPECT_EQ(trash.state, ScanState::hidden());
    EXPECT_EQ(trash.sizeBytes, 100);
    EXPECT_EQ(trash.items.size(), 2u);

    // Fast batches leave it out from then on; scanAll still measures it.
    m_measure->openAll(result(5));
    bool batchDone = false;
    engine().scanFastCategories([&] { batchDone = true; });
    ASSERT_TRUE(runUntil([&] { return batchDone; }));
    // Still the two measurements from measured() above, whereas downloads, idle until now, got its
    // first from the batch.
    EXPECT_EQ(m_measure->started(Kind::trash), 2);
    EXPECT_EQ(m_measure->started(Kind::downloads), 1);

    bool allDone = false;
    engine().scanAll([&] { allDone = true; });
    ASSERT_TRUE(runUntil([&] { return allDone; }));
    // The full scan brings the count from 2 to 3, and its valid result lifts the category from
    // hidden back to done.
    EXPECT_EQ(m_measure->started(Kind::trash), 3);
    EXPECT_EQ(state(Kind::trash), State::done);
}

TEST_F(StorageEngineTest, FailureKeepsSizeAndItemsAndCarriesItsText)
{
    // The outcome's type decides: a StorageScanResult is a success, a QString a failure with its
    // text. The second scan changes the state alone, so 300 bytes and three items remain.
    measured(Kind::downloads, result(300, 3));
    measured(Kind::downloads, QStringLiteral("Permission non accordée"));
    const StorageCategory& downloads = engine().category(Kind::downloads);
    EXPECT_EQ(downloads.state, ScanState::error(QStringLiteral("Permission non accordée")));
    EXPECT_EQ(downloads.sizeBytes, 300);
    EXPECT_EQ(downloads.items.size(), 3u);
}

TEST_F(StorageEngineTest, ResultArrivingAfterTheEngineIsGoneIsDropped)
{
    bool done = false;
    engine().scan(Kind::trash, [&] { done = true; });
    // Waiting for the start makes sure a measurement is under way when the engine goes. Otherwise
    // the test could pass without a late result ever existing.
    ASSERT_TRUE(runUntil([&] { return m_measure->started(Kind::trash) == 1; }));
    m_engine.reset();
    m_measure->release(Kind::trash, result(1));
    settle();  // the result reaches the main thread and finds no engine
    EXPECT_FALSE(done);
}

// ---- scanFastCategories()

struct FastCase {
    const char* name;
    std::function<void(StorageEngineTest&)> setUp;  // brings trash to the row's state
    // Whether the batch is expected to start a measurement of trash, given the state setUp left it
    // in.
    bool measured;
};
class FastBatch : public StorageEngineTest, public testing::WithParamInterface<FastCase> {};
// GoogleTest finds this overload by argument type and prints the row's name instead of the raw
// bytes of the struct.
void PrintTo(const FastCase& c, std::ostream* os) { *os << c.name; }

TEST_P(FastBatch, MeasuresWhatHasNoItemsOfThisRun)
{
    // Gives the other fast kinds a result with items, so that trash is the one kind whose state
    // can make the batch measure something.
    for (const Kind kind : StorageScanEngine::fastCategories)
        if (kind != Kind::trash) measured(kind, result(10));
    const int trashBeforeSetUp = m_measure->started(Kind::trash);
    GetParam().setUp(*this);
    if (state(Kind::trash) == State::scanning) {  // its measure starts on a pool thread: count it before the batch
        ASSERT_TRUE(runUntil([&] { return m_measure->started(Kind::trash) > trashBeforeSetUp; }));
    }
    // Counted after setUp, so the checks below compare differences and the set-up's own
    // measurements do not matter.
    const int trashBefore = m_measure->started(Kind::trash);
    const int totalBefore = m_measure->startedTotal();
    const std::optional<Date> dateBefore = engine().lastScanDate();

    bool done = false;
    engine().scanFastCategories([&] { done = true; });
    // Released just for the rows that expect a measurement. In the scanning row trash stays held,
    // so the batch reaching its end shows that it does not wait for a scan begun outside it.
    if (GetParam().measured) m_measure->release(Kind::trash, result(50));
    ASSERT_TRUE(runUntil([&] { return done; }));

    EXPECT_EQ(m_measure->started(Kind::trash) - trashBefore, GetParam().measured ? 1 : 0);
    EXPECT_EQ(m_measure->startedTotal() - totalBefore, GetParam().measured ? 1 : 0);  // nothing else is stale
    DiskCache::waitForPendingSaves();
    if (GetParam().measured) {
        EXPECT_EQ(engine().lastScanDate(), m_clock.wallNow());
        EXPECT_TRUE(fs::exists(entryFile()));
    } else {
        // Nothing to do: no date, no write.
        EXPECT_EQ(engine().lastScanDate(), dateBefore);
        // The file never existed at all: the single scans of the set-up write no entry, and a
        // batch with nothing to measure adds none.
        EXPECT_FALSE(fs::exists(entryFile()));
    }
}
// A done kind counts as fresh only when it has items, so result(0, 0) is measured again. A
// category restored from the cache is in that same state, with a size but no items. The names use
// underscores because GoogleTest accepts only letters, digits and underscores in them.
INSTANTIATE_TEST_SUITE_P(
    TrashStates, FastBatch,
    testing::Values(
        FastCase{"idle_is_measured", [](StorageEngineTest&) {}, true},
        FastCase{"error_is_measured",
                 [](StorageEngineTest& t) { t.measured(Kind::trash, QStringLiteral("illisible")); }, true},
        FastCase{"done_without_items_is_measured", [](StorageEngineTest& t) { t.measured(Kind::trash, result(0, 0)); },
                 true},
        FastCase{"done_with_items_is_left_out", [](StorageEngineTest& t) { t.measured(Kind::trash, result(10)); },
                 false},
        FastCase{"hidden_is_left_out",
                 [](StorageEngineTest& t) { t.measured(Kind::trash, StorageScanResult{.bytes = -1}); }, false},
        FastCase{"scanning_is_left_out", [](StorageEngineTest& t) { t.engine().scan(Kind::trash); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StorageEngineTest, FastBatchNeverMeasuresTheDeepCategories)
{
    // Opened for all kinds, so a deep kind started by mistake would also finish and show up in the
    // total of 10.
    m_measure->openAll(result(1));
    bool done = false;
    engine().scanFastCategories([&] { done = true; });
    ASSERT_TRUE(runUntil([&] { return done; }));
    EXPECT_EQ(m_measure->startedTotal(), 10);
    for (const Kind kind : {Kind::largeFiles, Kind::oldFiles, Kind::duplicates, Kind::nodeModules})
        EXPECT_EQ(state(kind), State::idle);
}

// ---- scanAll()

TEST_F(StorageEngineTest, ScanAllKeepsScanningUpUntilTheCacheIsWrittenEvenWhenEverythingFails)
{
    // Records each value of the flag. Exactly one rise and one fall means it does not flicker
    // between the fourteen categories.
    std::vector<bool> flags;
    bool writtenWhenLowered = false;
    QObject::connect(&engine(), &StorageScanEngine::isScanningChanged, [&] {
        flags.push_back(engine().isScanning());
        if (!engine().isScanning()) {
            // Looks at the disk from inside the handler, at the moment the flag falls. The wait
            // covers a save already requested; if the engine asked for it after lowering the flag,
            // the file would be absent here.
            DiskCache::waitForPendingSaves();
            writtenWhenLowered = fs::exists(entryFile()) && engine().lastScanDate().has_value();
        }
    });
    m_measure->openAll(QStringLiteral("échec"));
    bool done = false;
    engine().scanAll([&] { done = true; });
    // The flag is up as soon as scanAll() returns, before the event loop has run.
    EXPECT_TRUE(engine().isScanning());
    ASSERT_TRUE(runUntil([&] { return done; }));
    EXPECT_EQ(flags, (std::vector<bool>{true, false}));
    EXPECT_TRUE(writtenWhenLowered);
    EXPECT_EQ(m_measure->startedTotal(), 14);
    for (const auto& [kind, category] : engine().categories())
        EXPECT_EQ(category.state, ScanState::error(QStringLiteral("échec")));
    // Failed kinds are not written, so the array is empty, yet the entry itself exists and the
    // scan date is set.
    EXPECT_EQ(writtenPayload().at("categories"), nlohmann::json::array());
}

// ---- the cache entry

TEST_F(StorageEngineTest, WritesOnlyDoneAndHiddenCategoriesInDeclarationOrder)
{
    // Docker is measured before trash on purpose: the expected array lists trash first, so its
    // order cannot come from the order of measurement. The failed downloads is missing from it,
    // and the hidden kind, which never had a size, is written with 0.
    measured(Kind::dockerImages, StorageScanResult{.bytes = -1});
    measured(Kind::trash, result(1234));
    measured(Kind::downloads, QStringLiteral("illisible"));
    engine().persistCache();
    const nlohmann::json payload = writtenPayload();
    EXPECT_EQ(payload.at("categories"), nlohmann::json::parse(R"([{"kind":"trash","sizeBytes":1234,"hidden":false},
                                                                  {"kind":"dockerImages","sizeBytes":0,"hidden":true}])"));
    // Absent optionals are left out, never null.
    for (const char* key : {"lastScanDate", "families", "familyParts", "familyKinds", "familiesDate"})
        EXPECT_FALSE(payload.contains(key)) << key;
}

TEST_F(StorageEngineTest, EnvelopeCountsFrom1970AndPayloadDatesFrom2001)
{
    m_measure->openAll(result(1));
    bool done = false;
    engine().scanFastCategories([&] { done = true; });
    ASSERT_TRUE(runUntil([&] { return done; }));
    DiskCache::waitForPendingSaves();
    const nlohmann::json document = nlohmann::json::parse(readText(entryFile()));
    EXPECT_DOUBLE_EQ(document.at("timestamp").get<double>(), kNowUnix);
    // 978,307,200 seconds lie between the start of 1970 and the start of 2001. The envelope thus
    // holds 1,700,000,000 and the payload 721,692,800 for one and the same instant.
    EXPECT_DOUBLE_EQ(document.at("payload").at("lastScanDate").get<double>(), kNowUnix - 978'307'200);
}

TEST_F(StorageEngineTest, RestoresSizesHiddenFlagsAndDatesAndCountsEveryElement)
{
    // Each element tests one rule. "Trash" matches no kind and is skipped without rejecting the
    // entry, so its 99 does not replace 1234. Duplicates that are not hidden come back idle and
    // without a size. A hidden kind comes back hidden, its stored 0 not shown as a size.
    writeEntry(R"({"categories":[
        {"kind":"trash","sizeBytes":1234,"hidden":false},
        {"kind":"Trash","sizeBytes":99,"hidden":false},
        {"kind":"duplicates","sizeBytes":5000000,"hidden":false},
        {"kind":"largeFiles","sizeBytes":7,"hidden":false},
        {"kind":"dockerImages","sizeBytes":0,"hidden":true}],
      "lastScanDate":700000000.5,
      "families":{"apps":10,"docs":20},
      "familyParts":{"apps":[{"name":"A.app","bytes":10,"path":"/Applications/A.app","isDirectory":true}]},
      "familiesDate":699999000})",
               /*ageSeconds=*/120.4);
    const LogCapture log;
    makeEngine();

    const StorageCategory& trash = engine().category(Kind::trash);
    EXPECT_EQ(trash.state, ScanState::done());
    EXPECT_EQ(trash.sizeBytes, 1234);
    EXPECT_TRUE(trash.items.empty());
    EXPECT_EQ(engine().category(Kind::largeFiles).sizeBytes, 7);
    EXPECT_EQ(engine().category(Kind::duplicates).state, ScanState::idle());
    EXPECT_FALSE(engine().category(Kind::duplicates).sizeBytes);
    EXPECT_EQ(engine().category(Kind::dockerImages).state, ScanState::hidden());
    EXPECT_FALSE(engine().category(Kind::dockerImages).sizeBytes);
    EXPECT_EQ(state(Kind::appCaches), State::idle);
    // The half second survives, and the number is taken as seconds since 2001 without conversion.
    EXPECT_EQ(engine().lastScanDate(), Date(700000000.5));
    EXPECT_EQ(engine().familiesDate(), Date(699999000));
    EXPECT_TRUE(engine().familiesAreComplete());
    EXPECT_EQ(engine().families(), (std::map<std::string, std::int64_t>{{"apps", 10}, {"docs", 20}}));
    ASSERT_EQ(engine().familyParts().at("apps").size(), 1u);
    EXPECT_EQ(engine().familyParts().at("apps")[0].path, "/Applications/A.app");
    EXPECT_TRUE(engine().familyKinds().empty());
    EXPECT_EQ(m_measure->startedTotal(), 0);

    ASSERT_EQ(log.entries().size(), 1u);
    // The count is that of the array's elements, the unknown "Trash" and the dropped duplicates
    // included, not of the three categories restored. An age of 120.4 seconds is logged as 120s.
    EXPECT_EQ(log.entries()[0].text, "[Orvanel][Storage] hydrated 5 categories from cache (age: 120s)");
}

TEST_F(StorageEngineTest, DuplicatesCachedHiddenComeBackHidden)
{
    // Being hidden outweighs the rule that duplicates come back idle; the same element with
    // "hidden" false would not be restored.
    writeEntry(R"({"categories":[{"kind":"duplicates","sizeBytes":5000000,"hidden":true}]})");
    makeEngine();
    EXPECT_EQ(engine().category(Kind::duplicates).state, ScanState::hidden());
    EXPECT_FALSE(engine().familiesAreComplete());  // no "families"
    EXPECT_TRUE(engine().families().empty());
    EXPECT_FALSE(engine().lastScanDate());
}

TEST_F(StorageEngineTest, EntryStampedInTheFutureHasAgeZero)
{
    // The stamp lies 500 seconds ahead, which would make the age -500; it is raised to 0. An empty
    // category list is still a valid entry and is logged as a restore of 0.
    writeEntry(R"({"categories":[]})", -500);
    const LogCapture log;
    makeEngine();
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].text, "[Orvanel][Storage] hydrated 0 categories from cache (age: 0s)");
}

// The payload goes through writeEntry() unchanged, so a row may hold text that is not JSON.
struct CorruptCase {
    const char* name;
    const char* payload;
};
class CorruptEntry : public StorageEngineTest, public testing::WithParamInterface<CorruptCase> {};
void PrintTo(const CorruptCase& c, std::ostream* os) { *os << c.name; }

TEST_P(CorruptEntry, IsDeletedAndTheEngineStartsIdle)
{
    writeEntry(GetParam().payload);
    const LogCapture log;
    makeEngine();
    // Decoding is all or nothing: one bad element discards the whole entry, even when the rest of
    // it could be read.
    for (const auto& [kind, category] : engine().categories()) EXPECT_EQ(category.state, ScanState::idle());
    EXPECT_FALSE(engine().familiesAreComplete());
    EXPECT_FALSE(fs::exists(entryFile()));
    ASSERT_EQ(log.entries().size(), 1u);
    // rfind with position 0 tests for a prefix. The decoder's own message follows and differs
    // between rows, so it is left out of the comparison.
    EXPECT_EQ(log.entries()[0].text.rfind("[Orvanel][DiskCache] decode failed for storage-v1: ", 0), 0u);
}
// An unknown category kind is skipped on restore, but an unknown kind inside "familyKinds" rejects
// the entry, as do a missing "hidden", a missing "categories" and a fractional size. The last row
// becomes unparsable once writeEntry() adds its closing brace after the open bracket.
INSTANTIATE_TEST_SUITE_P(
    Payloads, CorruptEntry,
    testing::Values(CorruptCase{"category_without_hidden", R"({"categories":[{"kind":"trash","sizeBytes":1}]})"},
                    CorruptCase{"no_categories", R"({"lastScanDate":1})"},
                    CorruptCase{"unknown_tally_kind",
                                R"({"categories":[],"families":{"apps":1},
                                    "familyKinds":{"apps":[{"kind":"sculpture","bytes":1,"count":1}]}})"},
                    CorruptCase{"fractional_size",
                                R"({"categories":[{"kind":"trash","sizeBytes":1.5,"hidden":false}]})"},
                    CorruptCase{"not_json", R"({"categories":[)"}),
    [](const auto& info) { return std::string(info.param.name); });

// The write merges with the entry on disk at that time, not with what was read at creation.
// Without that, an engine that never measured families would erase those another write had saved.
TEST_F(StorageEngineTest, WriteWithoutCompleteFamiliesKeepsThePreviousFamilyFields)
{
    makeEngine();  // no entry: families incomplete
    // An entry written since, by another write of this run.
    const char* previous = R"({"categories":[],
        "families":{"apps":10},
        "familyParts":{"apps":[{"name":"A.app","bytes":10,"path":"/Applications/A.app","isDirectory":true}]},
        "familyKinds":{"apps":[{"kind":"application","bytes":10,"count":3}]},
        "familiesDate":650000000})";
    // Planted after creation, so the engine does not know these families; they can reach the new
    // entry only by being read back during the write.
    writeEntry(previous);
    measured(Kind::trash, result(5));
    engine().persistCache();
    const nlohmann::json payload = writtenPayload();
    const nlohmann::json before = nlohmann::json::parse(previous);
    for (const char* key : {"families", "familyParts", "familyKinds", "familiesDate"})
        EXPECT_EQ(payload.at(key), before.at(key)) << key;
}

// Each family field is settled on its own: a filled one comes from the engine, an empty one from
// the entry on disk.
TEST_F(StorageEngineTest, EmptyFamilyMapOfCompleteFamiliesTakesThePreviousOne)
{
    // Complete families without kinds, restored from an entry that had none.
    writeEntry(R"({"categories":[],"families":{"apps":10,"odd \"id\"":4},"familiesDate":650000000})");
    makeEngine();
    // The checks below rest on this: with incomplete families the write would keep the fields of
    // the entry on disk, and "apps" would be 99.
    ASSERT_TRUE(engine().familiesAreComplete());
    // The entry has kinds by now.
    writeEntry(R"({"categories":[],"families":{"apps":99},
        "familyKinds":{"apps":[{"kind":"application","bytes":10,"count":3}]},"familiesDate":1})");
    engine().persistCache();
    const nlohmann::json payload = writtenPayload();
    // The engine's 10 wins over the 99 on disk. The quotes within the key also check that names
    // are escaped on writing.
    EXPECT_EQ(payload.at("families"), nlohmann::json::parse(R"({"apps":10,"odd \"id\"":4})"));
    EXPECT_EQ(payload.at("familyKinds"),
              nlohmann::json::parse(R"({"apps":[{"kind":"application","bytes":10,"count":3}]})"));
    // Empty in the engine and absent on disk, so the field stays absent instead of becoming an
    // empty object.
    EXPECT_FALSE(payload.contains("familyParts"));
    EXPECT_EQ(payload.at("familiesDate"), 650000000);
}

// ---- silentRefreshIfStale()

TEST_F(StorageEngineTest, RefreshWithoutEntryDoesNothingAtAll)
{
    // With no entry there is no age to judge, so the refresh gives up at once. The callback fires
    // before the call returns, which is why nothing runs the event loop here.
    makeEngine();
    const LogCapture log;
    bool done = false;
    engine().silentRefreshIfStale([&] { done = true; });
    EXPECT_TRUE(done);
    EXPECT_FALSE(engine().familiesProgress());
    EXPECT_TRUE(log.entries().empty());
    DiskCache::waitForPendingSaves();
    EXPECT_FALSE(fs::exists(entryFile()));
    EXPECT_EQ(m_measure->startedTotal(), 0);
}

struct RefreshCase {
    const char* name;
    double ageSeconds;
    bool refreshed;
};
class RefreshAge : public StorageEngineTest, public testing::WithParamInterface<RefreshCase> {};
void PrintTo(const RefreshCase& c, std::ostream* os) { *os << c.name; }

// The limit is strict: at 3,600 seconds nothing happens, at 3,601 the refresh runs. The entry has
// no "lastScanDate", so a date afterwards can only come from the refresh.
TEST_P(RefreshAge, RescansTheDoneKindsOnlyPastAnHour)
{
    // Families dated now: no probe in either case.
    writeEntry(R"({"categories":[{"kind":"trash","sizeBytes":1,"hidden":false},
                                 {"kind":"largeFiles","sizeBytes":2,"hidden":false},
                                 {"kind":"duplicates","sizeBytes":3,"hidden":false},
                                 {"kind":"dockerImages","sizeBytes":0,"hidden":true}],
                  "families":{"apps":1},"familiesDate":)" +
                   std::to_string(m_clock.wallNow().secondsSinceReference()) + "}",
               GetParam().ageSeconds);
    // Created before the log capture, so that the restore message is not counted among the
    // refresh's own lines.
    makeEngine();
    m_measure->openAll(result(40));
    const LogCapture log;
    bool done = false;
    engine().silentRefreshIfStale([&] { done = true; });
    ASSERT_TRUE(runUntil([&] { return done; }));
    EXPECT_FALSE(engine().familiesProgress());

    if (!GetParam().refreshed) {
        EXPECT_TRUE(log.entries().empty());
        EXPECT_EQ(m_measure->startedTotal(), 0);
        EXPECT_FALSE(engine().lastScanDate());
        return;
    }
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].text, "[Orvanel][Storage] silent refresh — cache age 3601s");
    // The restored done kinds, deep ones included; never the duplicates (restored idle) nor a hidden kind.
    EXPECT_EQ(m_measure->started(Kind::trash), 1);
    EXPECT_EQ(m_measure->started(Kind::largeFiles), 1);
    EXPECT_EQ(m_measure->startedTotal(), 2);
    EXPECT_EQ(state(Kind::duplicates), State::idle);
    EXPECT_EQ(engine().category(Kind::largeFiles).sizeBytes, 40);
    EXPECT_EQ(engine().lastScanDate(), m_clock.wallNow());
    DiskCache::waitForPendingSaves();
    const nlohmann::json document = nlohmann::json::parse(readText(entryFile()));
    // The entry is stamped anew with the current time, so its age starts again from zero.
    EXPECT_DOUBLE_EQ(document.at("timestamp").get<double>(), kNowUnix);
}
INSTANTIATE_TEST_SUITE_P(Ages, RefreshAge,
                         testing::Values(RefreshCase{"one_hour_exactly", 3'600, false},
                                         RefreshCase{"one_second_more", 3'601, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct FamiliesAgeCase {
    const char* name;
    // Age of the families alone. It is independent of the age of the entry, which is the same for
    // each row.
    std::optional<double> familiesAgeSeconds;  // none: undated
    bool familiesCached;
    bool probes;
};
class RefreshFamilies : public StorageEngineTest, public testing::WithParamInterface<FamiliesAgeCase> {};
void PrintTo(const FamiliesAgeCase& c, std::ostream* os) { *os << c.name; }

TEST_P(RefreshFamilies, ProbeStartsOnlyForOldOrUndatedFamilies)
{
    // The entry is 4,000 seconds old, past the hour, so the refresh goes ahead in each row and the
    // families alone decide about the probe. With no categories there is nothing to rescan, hence
    // the stepped measure is never opened.
    std::string payload = R"({"categories":[])";
    if (GetParam().familiesCached) payload += R"(,"families":{"apps":1})";
    if (GetParam().familiesAgeSeconds)
        payload += R"(,"familiesDate":)" +
                   std::to_string(m_clock.wallNow().secondsSinceReference() - *GetParam().familiesAgeSeconds);
    writeEntry(payload + "}", 4'000);
    makeEngine();
    bool done = false;
    engine().silentRefreshIfStale([&] { done = true; });
    // A probe, when one starts, is under way as soon as the refresh has returned.
    EXPECT_EQ(engine().familiesProgress().has_value(), GetParam().probes);
    // Waits for the callback and for the end of the probe separately, because one need not imply
    // the other.
    ASSERT_TRUE(runUntil([&] { return done && !engine().familiesProgress(); }));
    if (GetParam().probes) {
        EXPECT_TRUE(engine().familiesAreComplete());
        EXPECT_EQ(engine().familiesDate(), m_clock.wallNow());
    }
}
// This limit is strict too: 86,400 seconds is still fresh, 86,401 is not. In the last row there
// are no families to find complete, so the unforced probe does run.
INSTANTIATE_TEST_SUITE_P(
    Dates, RefreshFamilies,
    testing::Values(FamiliesAgeCase{"one_day_exactly", 86'400, true, false},
                    FamiliesAgeCase{"older_forces_a_probe", 86'401, true, true},
                    // Undated but restored: a probe without force finds them complete and does nothing.
                    FamiliesAgeCase{"undated_probe_is_not_forced", std::nullopt, true, false},
                    FamiliesAgeCase{"undated_and_never_measured", std::nullopt, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- end to end, with the real scanners on a fixture home

TEST_F(StorageEngineTest, SecondEngineShowsTheFirstOnesSizesBeforeMeasuring)
{
    const fs::path root = fs::path(m_dir.path().toStdString()) / "machine";
    const fs::path home = root / "home";
    // Sizes used below are multiples of 4096, so counting bytes and counting whole 4 KiB blocks
    // give the same figure.
    const auto file = [](const fs::path& path, std::size_t bytes) {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << std::string(bytes, 'x');
    };
    file(home / ".cache/com.example.app/blob", 8192);
    file(root / "var/log/syslog", 4096);
    file(home / "Downloads/setup.iso", 12288);
    file(home / ".local/share/Trash/files/old.txt", 4096);
    fs::create_directories(root / "tmp");
    fs::create_directories(root / "var/log");

    // Declared before the scanners that are built on it, so it outlives them. No file is planted
    // at the docker path given below, and the docker category comes out hidden.
    FakeCommandRunner runner;
    const auto scanners = std::make_shared<const StorageCategoryScanners>(
        StorageScanPlaces{.home = home,
                          .temporaryFolders = {{root / "tmp", std::chrono::hours(240)}},
                          .systemLogFolder = root / "var/log",
                          .downloads = home / "Downloads",
                          .trashFolders = {home / ".local/share/Trash/files"},
                          .containerTools = {root / "usr/local/bin/docker"}},
        m_clock, runner);
    // Atomic because measurements run on pool threads, and shared because the lambda keeps its own
    // copy of the pointer.
    auto calls = std::make_shared<std::atomic<int>>(0);
    const auto measure =
        std::make_shared<const StorageCategoryMeasure>([scanners, calls](Kind kind) -> StorageMeasureOutcome {
            ++*calls;
            return scanners->performScan(kind);
        });
    const auto setup = [&] {
        return StorageEngineSetup{
            .measure = measure, .cache = store(), .clock = &m_clock, .familyPlaces = familyPlaces()};
    };

    std::map<Kind, StorageCategory> first;
    {
        // The inner scope destroys the first engine, so the categories are copied out before it
        // ends.
        StorageScanEngine engine(kKey, setup());
        bool done = false;
        engine.scanFastCategories([&] { done = true; });
        ASSERT_TRUE(runUntil([&] { return done; }));
        first = engine.categories();
    }
    // The second engine reads the file when it is created, so the first one's save must have
    // landed by now.
    DiskCache::waitForPendingSaves();
    EXPECT_EQ(*calls, 10);
    EXPECT_EQ(first.at(Kind::trash).sizeBytes, 4096);
    EXPECT_EQ(first.at(Kind::downloads).sizeBytes, 12288);
    EXPECT_EQ(first.at(Kind::appCaches).sizeBytes, 8192);
    EXPECT_EQ(first.at(Kind::dockerImages).state, ScanState::hidden());

    StorageScanEngine second(kKey, setup());
    EXPECT_EQ(*calls, 10);  // nothing measured
    for (const Kind kind : StorageScanEngine::fastCategories) {
        const StorageCategory& restored = second.category(kind);
        EXPECT_EQ(restored.state, first.at(kind).state) << toString(kind);
        // A hidden category is restored without a size, so sizes are compared for done ones only.
        if (restored.state == ScanState::done()) { EXPECT_EQ(restored.sizeBytes, first.at(kind).sizeBytes); }
        // Items are not part of the entry; they come back only with a new measurement.
        EXPECT_TRUE(restored.items.empty());
    }
    EXPECT_EQ(second.lastScanDate(), m_clock.wallNow());
}

}  // namespace

// Root's cache lies outside its home, as XDG_CACHE_HOME may put it. The figures count what the review accepts: the
// mover's own cache entry, never an entry the review refuses (a name that is not UTF-8, or a cache the mover is not
// told is its own).
TEST_F(StorageEngineTest, TheRecoverableFigureIsWhatTheReviewAccepts)
{
    const fs::path root = fs::path(m_dir.path().toStdString()) / "machine";
    const fs::path home = root / "root";
    const fs::path cacheHome = root / "work/.cache";
    // Creates the parent folders on the way, so each call plants one complete cache entry.
    const auto file = [](const fs::path& path, std::size_t bytes) {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << std::string(bytes, 'x');
    };
    file(cacheHome / "ccache/0/blob", 8192);
    // The hex escape ends at the slash. Were the next character a digit or a letter from a to f,
    // the compiler would read it as part of the escape.
    file(cacheHome / "caf\xE9/blob", 4096);  // Latin-1, no UTF-8
    fs::create_directories(home);

    FakeCommandRunner runner;
    const auto scanners = std::make_shared<const StorageCategoryScanners>(
        StorageScanPlaces{.home = home, .cacheHome = cacheHome}, m_clock, runner);
    const auto measure = std::make_shared<const StorageCategoryMeasure>(
        [scanners](Kind kind) -> StorageMeasureOutcome { return scanners->performScan(kind); });
    // The uid is that of the test process, which also owns the planted files, so ownership is no
    // reason for the review to refuse them.
    const StorageMover told{.uid = static_cast<std::uint32_t>(::getuid()),
                            .isSystemAccount = true,
                            .home = home,
                            .ownFolders = {cacheHome, root / "work/.local/share", root / "work/.config"}};
    // Differs from the other mover in this one field, so a different figure can come only from the
    // list of own folders.
    StorageMover untold = told;
    untold.ownFolders.clear();

    const struct {
        const char* name;
        StorageMover mover;
        std::int64_t accepted;
    } cases[] = {{"xdg_cache_is_its_own", told, 8192}, {"cache_outside_its_own_places", untold, 0}};
    for (const auto& c : cases) {
        // No cache store is given, so neither case can restore what the other measured.
        StorageScanEngine engine(kKey, StorageEngineSetup{.measure = measure,
                                                          .clock = &m_clock,
                                                          .familyPlaces = familyPlaces(),
                                                          .mover = c.mover,
                                                          .writable = systemWritableProbe()});
        bool done = false;
        engine.scan(Kind::appCaches, [&] { done = true; });
        ASSERT_TRUE(runUntil([&] { return done; })) << c.name;
        const StorageCategory& caches = engine.category(Kind::appCaches);
        // The scan lists and counts both entries, 12,288 bytes in all. What may be moved is
        // decided later, so the category's size and the recoverable figure differ on purpose.
        ASSERT_EQ(caches.items.size(), 2u) << c.name;
        ASSERT_EQ(caches.sizeBytes, 8192 + 4096) << c.name;

        // The review serves as the reference: the bytes of its movable rows are summed, and the
        // three figures shown elsewhere must match that sum.
        const V5StorageReview review({.kind = Kind::appCaches, .items = caches.items},
                                     QString::fromStdString(home.string()), systemWritableProbe(), c.mover);
        std::int64_t reviewed = 0;
        for (const StorageItem& item : review.movableRows()) reviewed += item.sizeBytes;
        EXPECT_EQ(reviewed, c.accepted) << c.name;
        EXPECT_EQ(StorageRecoverable::totals(engine.categories()).bytes, c.accepted) << c.name;
        EXPECT_EQ(V5OverviewFrame::recoverableBytes(engine.categories()), c.accepted) << c.name;

        // The page gets its own copy of the categories, so it does not depend on the engine's map.
        const V5StoragePresentation page(
            {.categories = std::make_shared<const V5StoragePresentation::Categories>(engine.categories()),
             .now = m_clock.wallNow()});
        EXPECT_EQ(page.recoverableBytes(), c.accepted) << c.name;
        // The headline is checked both ways: with 8,192 bytes it names the size, and with 0 it
        // must not speak of recoverable space at all.
        if (c.accepted > 0)
            EXPECT_EQ(page.headline(), v5StorageSize(c.accepted) + QStringLiteral(" récupérables sans risque"))
                << c.name;
        else
            EXPECT_FALSE(page.headline().contains(QStringLiteral("récupérables"))) << page.headline().toStdString();
    }
}
