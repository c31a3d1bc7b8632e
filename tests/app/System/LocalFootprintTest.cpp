/*
 * Checks how much disk space the app's history and models take, how a size is worded in French, on
 * how many local days the app was used and how many conversations its store holds. The tests write
 * files or settings into a temporary home owned by FootprintTest, then ask LocalFootprint, which
 * finds the same folders by itself. A nullopt answer means there is nothing to report and is kept
 * apart from zero throughout. conversationCount answers later through the event loop, so its tests
 * have to wait, whereas ConversationStoreCounter answers directly for one given file.
 */
#include "AI/AIStore.h"
#include "Database/SqlConnection.h"
#include "Defaults/Defaults.h"
#include "LocalTime.h"
#include "ManualClock.h"
#include "System/LocalFootprint.h"
#include "TempHome.h"

#include <QCoreApplication>
#include <QTest>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <fstream>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

// No byte count goes with no text at all, whereas zero bytes do have a text.
struct SizeCase {
    const char* name;
    std::optional<std::int64_t> bytes;
    std::optional<QString> text;
};
// Units are decimal and the unit is chosen from the exact bytes, before rounding: 999,600,000 is
// below a gigabyte, so it becomes 1000 Mo and not 1,0 Go. Megabytes are whole numbers; gigabytes
// have one decimal after a comma.
const SizeCase kSizeCases[] = {
    {"nothing", std::nullopt, std::nullopt},
    {"zero", 0, u"moins d'1 Mo"_s},
    {"just_under_a_megabyte", 999'999, u"moins d'1 Mo"_s},
    {"one_megabyte", 1'000'000, u"1 Mo"_s},
    {"half_megabyte_rounds_up", 1'500'000, u"2 Mo"_s},
    {"rounded_below_the_gigabyte", 999'600'000, u"1000 Mo"_s},
    {"one_gigabyte", 1'000'000'000, u"1,0 Go"_s},
    {"one_and_a_half_gigabytes", 1'500'000'000, u"1,5 Go"_s},
};
class Formatted : public testing::TestWithParam<SizeCase> {};
TEST_P(Formatted, DecimalFrenchSizeText) { EXPECT_EQ(LocalFootprint::formatted(GetParam().bytes), GetParam().text); }
INSTANTIATE_TEST_SUITE_P(LocalFootprint, Formatted, testing::ValuesIn(kSizeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Gives the space taken on disk, not the file's length, so the expected sums hold whatever the
// file system's block size. Linux counts st_blocks in units of 512 bytes: a 5,000-byte file on
// 4,096-byte blocks has 16 of them, or 8,192 bytes.
std::int64_t allocated(const std::filesystem::path& file)
{
    struct stat info {};
    EXPECT_EQ(::stat(file.c_str(), &info), 0) << file;
    return static_cast<std::int64_t>(info.st_blocks) * 512;
}

class FootprintTest : public testing::Test {
protected:
    // Only names the folder; the first test needs it not to exist.
    std::filesystem::path data() const { return home.dataHome() / "Orvanel"; }
    std::filesystem::path write(const std::filesystem::path& path, std::size_t bytes) const
    {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << std::string(bytes, 'x');
        return path;
    }
    // The second place where models are looked for, outside the data folder.
    std::filesystem::path formerModelFolder() const
    {
        return home.home() / "Documents/huggingface/models/mlx-community/Qwen3-4B-Instruct-2507-4bit-DWQ-2510";
    }
    TempHome home;
};

TEST_F(FootprintTest, DataFolderIsLocatedNeverCreated)
{
    EXPECT_EQ(LocalFootprint::dataDirectory(), data());
    EXPECT_EQ(LocalFootprint::historyBytes(), std::nullopt);
    EXPECT_EQ(LocalFootprint::formatted(LocalFootprint::historyBytes()), std::nullopt);
    // Checked after the size calls, since those are what might have created the folder.
    EXPECT_FALSE(std::filesystem::exists(data()));
    EXPECT_EQ(LocalFootprint::engineDirectories(),
              (std::vector<std::filesystem::path>{data() / "models", formerModelFolder()}));
}

TEST_F(FootprintTest, HiddenFilesAndEmptyFoldersWeighNothingNotZero)
{
    write(data() / ".lock", 4096);
    // The file's own name is not hidden; its folder's is, and that is enough to leave it out.
    write(data() / ".cache/entry.json", 4096);
    std::filesystem::create_directories(data() / "empty");
    EXPECT_EQ(LocalFootprint::historyBytes(), std::nullopt);
}

TEST_F(FootprintTest, HistoryLeavesOutEverythingWhosePathBeginsWithModels)
{
    const auto database = write(data() / "metrics.sqlite", 50'000);
    const auto notes = write(data() / "ecran/2024-06-10.json", 5'000);
    write(data() / "models/qwen/model.safetensors", 200'000);
    // Left out although it is not the models folder itself, because the rule looks at how the path
    // begins. Such a file counts neither as history nor as a model.
    write(data() / "models-old/model.safetensors", 200'000);
    write(data() / ".hidden/big.bin", 200'000);
    const std::int64_t expected = allocated(database) + allocated(notes);
    ASSERT_GT(expected, 0);
    EXPECT_EQ(LocalFootprint::historyBytes(), expected);
}

TEST_F(FootprintTest, ModelsAreSummedOverBothFoldersAndNothingWithoutAny)
{
    write(data() / "models-old/model.safetensors", 200'000);  // not a model folder
    EXPECT_EQ(LocalFootprint::modelBytes(), std::nullopt);

    const auto former = write(formerModelFolder() / "model.safetensors", 120'000);
    EXPECT_EQ(LocalFootprint::modelBytes(), allocated(former));

    const auto current = write(data() / "models/qwen/model.safetensors", 80'000);
    EXPECT_EQ(LocalFootprint::modelBytes(), allocated(former) + allocated(current));
}

TEST_F(FootprintTest, UsageDaysCountLocalDaysInParis)
{
    const ScopedTimeZone paris("Europe/Paris");
    Defaults defaults(Defaults::kStandardSuite, home.configHome() / "Orvanel");
    EXPECT_EQ(LocalFootprint::usageDays(defaults), 0);

    // 00:30 and 23:30 in Paris are one local day, though 22:30 the evening before in UTC.
    EXPECT_EQ(LocalFootprint::recordUsageToday(localDate(2024, 6, 10, 0, 30), defaults), 1);
    const auto stored = defaults.stringArrayValue(LocalFootprint::kUsageDaysKey);
    EXPECT_EQ(stored, (std::vector<std::string>{"2024-06-10"}));
    // The same local day a second time: the count stays at 1 and the list gets no duplicate.
    EXPECT_EQ(LocalFootprint::recordUsageToday(localDate(2024, 6, 10, 23, 30), defaults), 1);
    EXPECT_EQ(defaults.stringArrayValue(LocalFootprint::kUsageDaysKey), stored);
    EXPECT_EQ(LocalFootprint::usageDays(defaults), 1);

    // One minute after midnight is a new day.
    EXPECT_EQ(LocalFootprint::recordUsageToday(localDate(2024, 6, 10, 23, 59), defaults), 1);
    EXPECT_EQ(LocalFootprint::recordUsageToday(localDate(2024, 6, 11, 0, 1), defaults), 2);
    EXPECT_EQ(LocalFootprint::usageDays(defaults), 2);
}

TEST_F(FootprintTest, UsageDaysOfAValueThatIsNotAListStartAgain)
{
    Defaults defaults(Defaults::kStandardSuite, home.configHome() / "Orvanel");
    // A plain string where a list is expected reads as no days at all. Recording then starts a new
    // list, hence 1 and not 2.
    defaults.setString(LocalFootprint::kUsageDaysKey, "2024-06-10");
    EXPECT_EQ(LocalFootprint::usageDays(defaults), 0);
    EXPECT_EQ(LocalFootprint::recordUsageToday(Date::now(), defaults), 1);
}

// Sessions written as the conversation store writes them: its own schema, one row per session.
void createConversations(const std::filesystem::path& path, int count)
{
    std::filesystem::create_directories(path.parent_path());
    {
        ManualClock clock;
        auto store = AIStore::open(path, clock);
        ASSERT_TRUE(store) << store.error().message;
    }
    // The store is closed at the end of the block above, and the pool is drained before the file
    // is opened again: with a timeout of 0 ms, a lock still held would make the next connection
    // fail at once.
    QThreadPool::globalInstance()->waitForDone();
    Connection db = Connection::open(path, OpenMode::readWrite, std::chrono::milliseconds(0));
    for (int i = 0; i < count; ++i)
        db.prepare("INSERT INTO ai_sessions (id, started_at) VALUES (?, 1.7e9)").bind(1, std::to_string(i)).run();
    // One message, for session 0 only: sessions without messages must count too. With a count of 0
    // it belongs to no session row, and the expected answer stays 0.
    db.exec("INSERT INTO ai_messages (id, session_id, role, content, created_at) VALUES ('m', '0', 'user', '', 0)");
}

TEST_F(FootprintTest, ConversationCountReadsTheStoreFileOffTheMainThread)
{
    createConversations(data() / "ai.sqlite", 3);
    QObject receiver;
    // Two levels: the outer one tells whether the answer has come, the inner one is the answer,
    // which may itself be nothing.
    std::optional<std::optional<std::int64_t>> answer;
    LocalFootprint::conversationCount(&receiver, [&](std::optional<std::int64_t> count) { answer = count; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 5000));
    EXPECT_EQ(*answer, 3);
}

TEST_F(FootprintTest, ConversationCountOfFilesTheStoreCannotOpenIsNothing)
{
    // A run of the letter x has no SQLite header.
    write(data() / "not-a-database.sqlite", 3000);
    EXPECT_EQ(ConversationStoreCounter(data() / "not-a-database.sqlite").sessionCount(), std::nullopt);

    std::filesystem::create_directories(data() / "folder.sqlite");
    EXPECT_EQ(ConversationStoreCounter(data() / "folder.sqlite").sessionCount(), std::nullopt);

    // A table of that name with another shape cannot take the store's indexes.
    Connection::open(data() / "other.sqlite", OpenMode::readWriteCreate, std::chrono::milliseconds(0))
        .exec("CREATE TABLE ai_messages (v)");
    EXPECT_EQ(ConversationStoreCounter(data() / "other.sqlite").sessionCount(), std::nullopt);

    // Here the parent folder is missing too, and the answer is nothing, not zero.
    EXPECT_EQ(ConversationStoreCounter(data() / "missing/ai.sqlite").sessionCount(), std::nullopt);
}

TEST_F(FootprintTest, ConversationCountOfANewStoreIsZeroAndCreatesItPrivately)
{
    // Counting goes through the store, which creates and migrates its database as any opening does.
    QObject receiver;
    std::optional<std::optional<std::int64_t>> answer;
    LocalFootprint::conversationCount(&receiver, [&](std::optional<std::int64_t> count) { answer = count; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 5000));
    EXPECT_EQ(*answer, 0);
    // Folder and database are open to their owner only.
    EXPECT_EQ(TempHome::fileMode(data()), 0700u);
    EXPECT_EQ(TempHome::fileMode(data() / "ai.sqlite"), 0600u);
    createConversations(data() / "empty.sqlite", 0);
    EXPECT_EQ(ConversationStoreCounter(data() / "empty.sqlite").sessionCount(), 0);
}

TEST_F(FootprintTest, ConversationCountIsNotDeliveredToAReceiverThatIsGone)
{
    createConversations(data() / "ai.sqlite", 3);
    bool called = false;
    {
        // The receiver goes out of scope right after the request, perhaps before the count has
        // begun.
        QObject receiver;
        LocalFootprint::conversationCount(&receiver, [&](std::optional<std::int64_t>) { called = true; });
    }
    // The order matters: the worker has to finish first, and then the events are processed, so
    // that an answer posted by mistake would be delivered and set `called`.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    EXPECT_FALSE(called);
}

}  // namespace
