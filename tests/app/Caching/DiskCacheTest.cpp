// Stores are opened on throw-away folders with a hand-moved clock; the run's own store is checked once, under a
// temporary home. Lines are read from a LogCapture.

#include "Caching/DiskCache.h"

#include "CacheSample.h"
#include "ManualClock.h"
#include "OrvanelLog.h"
#include "TempHome.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

namespace {

// Runs DiskCache's stores against real files: a test saves a sample or writes an entry by hand,
// then looks at what load returns, what lies on disk and which lines were logged. A save can still
// be in flight when save returns, so waitForPendingSaves has to come before a test looks at what
// that save wrote or logged. In the fixture, a loaded entry's age is the manual clock's time less
// the entry's timestamp, with zero as its floor. The last two tests leave the fixture, one for the
// run's shared store and the other for a child process that is killed in mid-save.
constexpr std::string_view kKey = DiskCache::Key::storage;
constexpr const char* kFolderName = "com.orvanel.app";

std::vector<std::string> consoleLines(const LogCapture& log)
{
    std::vector<std::string> lines;
    // An entry logged under a named subsystem is dropped here, so an expectation of no lines
    // covers the entries without a subsystem and says nothing about the others.
    for (const LogEntry& entry : log.entries())
        if (entry.subsystem.empty()) lines.push_back(entry.text);
    return lines;
}

std::string readFile(const std::filesystem::path& path)
{
    // A file that cannot be opened reads as an empty string, not as a failure. Comparing two reads
    // therefore proves something only when the file is known to exist, which the tests establish
    // with a load.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const std::filesystem::path& path, const std::string& text)
{
    // The temporary stream is closed at the end of this statement, so the text is in the file
    // before a test loads it. The stream creates the file but not its folder, which is why tests
    // open the store before they write an entry by hand.
    std::ofstream(path, std::ios::binary) << text;
}

class DiskCacheStore : public testing::Test {
protected:
    std::filesystem::path folder() const { return home.cacheHome() / kFolderName; }
    std::filesystem::path entry() const { return folder() / "storage-v1.json"; }
    DiskCache::Store open() const { return DiskCache::Store::open(folder(), clock); }

    TempHome home;
    // Seconds since 1970, while the sample's date below counts from 2001. 757'000'000 since 2001
    // is 1'735'307'200 since 1970, about eight days before this clock, so the two counts cannot be
    // taken for one another in the saved file.
    ManualClock clock{Date::fromUnix(1'736'000'000)};
    const CacheSample sample = makeCacheSample(3, 4, 2048.5, Date(757'000'000));
};

TEST_F(DiskCacheStore, SavedEntryReadsBackWithItsAgeFromAPrivateFile)
{
    LogCapture log;
    const DiskCache::Store store = open();
    // The folder is private as soon as the store is open, before a first save.
    EXPECT_EQ(TempHome::fileMode(folder()), 0700u);
    store.save(sample, kKey);
    DiskCache::waitForPendingSaves();
    EXPECT_EQ(TempHome::fileMode(entry()), 0600u);

    // The clock moves after the save has landed. The entry keeps the earlier stamp, so its age is
    // exactly 90; both times are whole seconds that a double holds without rounding, hence the
    // plain equality.
    clock.advance(std::chrono::seconds(90));
    const auto loaded = store.load<CacheSample>(kKey);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->payload, sample);
    EXPECT_EQ(loaded->ageSeconds, 90.0);

    // The envelope: the save's time since 1970, the payload's own dates since 2001.
    const nlohmann::json file = nlohmann::json::parse(readFile(entry()));
    EXPECT_EQ(file.at("timestamp").get<double>(), 1'736'000'000.0);
    EXPECT_EQ(file.at("payload").at("scannedAt").get<double>(), 757'000'000.0);
    EXPECT_TRUE(consoleLines(log).empty());
}

TEST_F(DiskCacheStore, MissingEntryReadsAsNothingWithoutALine)
{
    LogCapture log;
    const DiskCache::Store store = open();
    EXPECT_FALSE(store.load<CacheSample>(kKey));
    EXPECT_TRUE(consoleLines(log).empty());
}

TEST_F(DiskCacheStore, UnreadableEntriesAreLoggedRemovedAndReadAsNothing)
{
    struct BadEntry {
        const char* name;
        std::string contents;
        std::string reason;
    };
    // The cases follow the checks from the outside in: JSON syntax, an object at the top, the
    // timestamp, then the payload. timestamp_as_text also has an empty payload, and the expected
    // reason names the timestamp, so the timestamp has to be judged first.
    const BadEntry cases[] = {
        {"invalid_json", R"({"timestamp": 1, "payload": )", "the data is not valid JSON"},
        {"empty_file", "", "the data is not valid JSON"},
        {"not_an_object", R"([1736000000, {}])", "the data is not a JSON object"},
        {"no_timestamp", R"({"payload": {"names": [], "sizeBytes": 1, "scannedAt": 2}})",
         "no value for key \"timestamp\""},
        {"timestamp_as_text", R"({"timestamp": "1736000000", "payload": {}})", "\"timestamp\" is not a number"},
        {"no_payload", R"({"timestamp": 1736000000})", "no value for key \"payload\""},
        {"earlier_payload_shape", R"({"timestamp": 1736000000, "payload": {"count": 3}})",
         "\"payload\" does not have the expected shape"},
        {"payload_field_of_wrong_type",
         R"({"timestamp": 1, "payload": {"names": "a", "sizeBytes": 1, "scannedAt": 2}})",
         "\"payload\" does not have the expected shape"},
    };
    const DiskCache::Store store = open();
    for (const BadEntry& c : cases) {
        writeFile(entry(), c.contents);
        // A new capture for each case keeps the line counts apart: one line after the first read,
        // and still one after the second.
        LogCapture log;
        EXPECT_FALSE(store.load<CacheSample>(kKey)) << c.name;
        EXPECT_EQ(consoleLines(log), std::vector<std::string>{"[Orvanel][DiskCache] decode failed for storage-v1: " +
                                                              c.reason + " — removing"})
            << c.name;
        EXPECT_FALSE(std::filesystem::exists(entry())) << c.name;
        EXPECT_FALSE(store.load<CacheSample>(kKey)) << c.name;
        EXPECT_EQ(consoleLines(log).size(), 1u) << c.name;  // the second read finds nothing, silently
    }
}

TEST_F(DiskCacheStore, MembersInAnyOrderAndUnknownOnesAreRead)
{
    const DiskCache::Store store = open();
    // The unknown members stand at both levels, "later" inside the payload and "extra" beside it,
    // and the payload comes before the timestamp. The age is 1736000000 - 1735999990.5 = 9.5 s.
    writeFile(entry(), R"({"payload":{"count":7,"later":true},"extra":null,"timestamp":1735999990.5})");
    const auto loaded = store.load<CacheSampleV0>(kKey);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->payload.count, 7);
    EXPECT_EQ(loaded->ageSeconds, 9.5);
}

TEST_F(DiskCacheStore, EntryStampedInTheFutureIsExactlyZeroSecondsOld)
{
    const DiskCache::Store store = open();
    // The stamp is 500 s ahead of the clock, so a plain difference would give -500.
    writeFile(entry(), R"({"timestamp": 1736000500, "payload": {"count": 1}})");
    const auto loaded = store.load<CacheSampleV0>(kKey);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->ageSeconds, 0.0);
}

TEST_F(DiskCacheStore, NonFiniteValueIsNotSavedAndThePreviousFileStays)
{
    const DiskCache::Store store = open();
    store.save(sample, kKey);
    DiskCache::waitForPendingSaves();
    // Kept as text, so the later comparison covers the whole file and not just the values that
    // load returns.
    const std::string before = readFile(entry());

    LogCapture log;
    // JSON has no notation for NaN or infinity. With the date below, three saves are refused, one
    // for each of the three equal lines expected.
    for (const double bad : {std::nan(""), std::numeric_limits<double>::infinity()}) {
        CacheSample broken = sample;
        broken.sizeBytes = bad;
        store.save(broken, kKey);
    }
    CacheSample badDate = sample;
    badDate.scannedAt = Date(-std::numeric_limits<double>::infinity());
    store.save(badDate, kKey);
    DiskCache::waitForPendingSaves();

    const std::string line = "[Orvanel][DiskCache] save failed for storage-v1: a value is not a finite number";
    EXPECT_EQ(consoleLines(log), (std::vector<std::string>{line, line, line}));
    EXPECT_EQ(readFile(entry()), before);
    const auto loaded = store.load<CacheSample>(kKey);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->payload, sample);
}

TEST_F(DiskCacheStore, RemoveDeletesTheEntryAndIgnoresAMissingOne)
{
    const DiskCache::Store store = open();
    store.save(sample, kKey);
    DiskCache::waitForPendingSaves();
    LogCapture log;
    store.remove(kKey);
    EXPECT_FALSE(std::filesystem::exists(entry()));
    store.remove(kKey);
    EXPECT_FALSE(store.load<CacheSample>(kKey));
    EXPECT_TRUE(consoleLines(log).empty());
}

TEST_F(DiskCacheStore, AnExistingFolderIsMadePrivate)
{
    std::filesystem::create_directories(folder());
    // Set explicitly, because the mode that create_directories gives depends on the process's
    // umask; 0755 makes sure that open has something to tighten.
    std::filesystem::permissions(folder(), std::filesystem::perms(0755));
    const DiskCache::Store store = open();
    EXPECT_EQ(store.folder(), folder());
    EXPECT_EQ(TempHome::fileMode(folder()), 0700u);
}

TEST_F(DiskCacheStore, AnOrdinaryFileAtTheFolderPathIsStillTheFolder)
{
    // An ordinary file now holds the folder's own path. Opening accepts it without a line, and the
    // failure shows up at the save, as one line; the load that follows adds none.
    writeFile(folder(), "not a folder");
    LogCapture log;
    const DiskCache::Store store = open();
    EXPECT_EQ(store.folder(), folder());
    EXPECT_TRUE(consoleLines(log).empty());

    store.save(sample, kKey);
    DiskCache::waitForPendingSaves();
    EXPECT_FALSE(store.load<CacheSample>(kKey));
    const std::vector<std::string> lines = consoleLines(log);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].starts_with("[Orvanel][DiskCache] save failed for storage-v1: ")) << lines[0];
    EXPECT_EQ(readFile(folder()), "not a folder");
}

// The folder removed under a running store (the user emptied his cache, or put it in the Trash): every save makes
// it again, private, and writes its entry; the caches are never left unsaved for the rest of the run.
TEST_F(DiskCacheStore, AFolderRemovedWhileTheStoreRunsIsMadeAgainAtEverySave)
{
    LogCapture log;
    const DiskCache::Store store = open();
    store.save(sample, kKey);
    DiskCache::waitForPendingSaves();
    for (int round = 0; round < 2; ++round) {
        std::filesystem::remove_all(folder());
        ASSERT_FALSE(std::filesystem::exists(folder()));
        EXPECT_FALSE(store.load<CacheSample>(kKey));
        // The sample differs from the first one and from round to round, so reading it back shows
        // that this round's save made the file.
        const CacheSample next = makeCacheSample(5 + round, 6, 1.5, Date(1'000 + round));
        store.save(next, kKey);
        DiskCache::waitForPendingSaves();
        EXPECT_EQ(TempHome::fileMode(folder()), 0700u) << round;
        EXPECT_EQ(TempHome::fileMode(entry()), 0600u) << round;
        const auto loaded = store.load<CacheSample>(kKey);
        ASSERT_TRUE(loaded) << round;
        EXPECT_EQ(loaded->payload, next);
    }
    EXPECT_TRUE(consoleLines(log).empty());
}

TEST_F(DiskCacheStore, AFolderThatCannotBeCreatedTurnsTheStoreOffAfterOneLine)
{
    writeFile(home.cacheHome() / "blocked", "a file where a parent folder should be");
    // The path runs through an ordinary file, so creating the folder fails whatever rights the
    // test runs with.
    const std::filesystem::path unreachable = home.cacheHome() / "blocked" / kFolderName;
    LogCapture log;
    const DiskCache::Store store = DiskCache::Store::open(unreachable, clock);
    EXPECT_EQ(store.folder(), std::nullopt);
    store.save(sample, kKey);
    DiskCache::waitForPendingSaves();
    EXPECT_FALSE(store.load<CacheSample>(kKey));
    store.remove(kKey);
    const std::vector<std::string> lines = consoleLines(log);
    // One line for the whole sequence: open reports the failure, and the save, load and remove
    // that follow stay silent.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].starts_with("[Orvanel][DiskCache] could not create " + unreachable.string() + ": "))
        << lines[0];
}

TEST_F(DiskCacheStore, LoadsDuringOverlappingSavesSeeWholeEntries)
{
    const DiskCache::Store store = open();
    std::vector<CacheSample> versions;
    // The first argument runs from 200 to 2300 in steps of 300, so the versions differ in size and
    // a mix of two saves would match none of them.
    for (int i = 0; i < 8; ++i) versions.push_back(makeCacheSample(200 + 300 * i, 30, i, Date(i)));
    store.save(versions[0], kKey);
    // The first entry has to be on disk before the loop, since each load below must find
    // something.
    DiskCache::waitForPendingSaves();

    LogCapture log;
    for (int round = 0; round < 10; ++round) {
        // Eight saves of one key are started without waiting, and the reads run beside them. Which
        // version a read gets is left open; it has to equal one of the eight.
        for (const CacheSample& version : versions) store.save(version, kKey);
        for (int read = 0; read < 20; ++read) {
            const auto loaded = store.load<CacheSample>(kKey);
            ASSERT_TRUE(loaded);
            EXPECT_NE(std::find(versions.begin(), versions.end(), loaded->payload), versions.end());
        }
    }
    // Without this wait the log could be checked before the last saves had a chance to report a
    // failure.
    DiskCache::waitForPendingSaves();
    EXPECT_TRUE(consoleLines(log).empty());
}

// The only test that touches the run's store: it is resolved once, under this test's home.
TEST(DiskCacheRun, TheRunStoreLivesInTheCacheHomeUnderTheApplicationName)
{
    // The temporary home has to stand before the first call of shared() in the process, because
    // the store keeps the folder it was resolved with.
    TempHome home;
    const DiskCache::Store& store = DiskCache::shared();
    EXPECT_EQ(store.folder(), home.cacheHome() / kFolderName);
    EXPECT_EQ(&store, &DiskCache::shared());
    EXPECT_EQ(TempHome::fileMode(home.cacheHome() / kFolderName), 0700u);

    DiskCache::save(CacheSampleV0{.count = 5}, DiskCache::Key::network);
    DiskCache::waitForPendingSaves();
    EXPECT_TRUE(std::filesystem::exists(home.cacheHome() / kFolderName / "network-v1.json"));
    const auto loaded = DiskCache::load<CacheSampleV0>(DiskCache::Key::network);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->payload.count, 5);
    DiskCache::remove(DiskCache::Key::network);
    EXPECT_FALSE(DiskCache::load<CacheSampleV0>(DiskCache::Key::network));
}

// A child saves in a loop and is killed at varying moments; every time, what is left on disk decodes whole.
TEST(DiskCacheKill, AChildKilledWhileSavingNeverLeavesATornEntry)
{
    TempHome home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The child resolves its own store from this variable, so it writes into the very folder that
    // the store below reads.
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), QString::fromStdString(home.cacheHome().string()));
    const DiskCache::Store store = DiskCache::Store::open(home.cacheHome() / kFolderName);
    LogCapture log;
    for (int round = 0; round < 100; ++round) {
        QProcess child;
        child.setProcessEnvironment(environment);
        child.start(QStringLiteral(ORVANEL_BIN_DIR "/DiskCacheSaveLoop"), {});
        ASSERT_TRUE(child.waitForStarted(10'000));
        // Let it finish 1 to 3 batches, then kill it wherever it is.
        int batches = 0;
        // Rounds 0, 1, 2 and 3 wait for 1, 2, 3 and 1 lines.
        while (batches < 1 + round % 3) {
            // Lines that have already arrived are taken first; waitForReadyRead waits for new data
            // and would ignore what is in the buffer.
            if (!child.canReadLine()) { ASSERT_TRUE(child.waitForReadyRead(10'000)) << "round " << round; }
            while (child.canReadLine()) {
                child.readLine();
                ++batches;
            }
        }
        child.kill();
        // Once the child has ended, none of its writes can run beside the load.
        ASSERT_TRUE(child.waitForFinished(10'000));
        // The child prints a line after a batch has landed, so a whole entry existed before the
        // kill and a load that finds nothing is a failure.
        const auto loaded = store.load<CacheSample>(kKey);
        ASSERT_TRUE(loaded) << "round " << round;
        // 500 is the smallest count the child saves, in its round 0.
        EXPECT_GE(loaded->payload.names.size(), 500u);
    }
    // An entry that failed to decode would have left a line here, besides being removed.
    EXPECT_TRUE(consoleLines(log).empty());
}

}  // namespace
