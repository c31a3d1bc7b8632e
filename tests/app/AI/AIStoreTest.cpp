// The conversation store on temporary files, with a hand-moved clock in Paris time: the day's session, messages
// and their reading rules, retention, erasing, older files, failures handed on and two stores on one file.

#include "AI/AIStore.h"
#include "Database/SqlConnection.h"
#include "LocalTime.h"
#include "ManualClock.h"
#include "TempHome.h"

#include <QCoreApplication>
#include <QTest>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <chrono>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace {

// Runs the conversation store against real SQLite files in a temporary home. The store answers
// through callbacks, so await turns each operation into a plain result by running the event loop
// until the answer comes, and the fixture's helpers build on it. Tests set the time by moving the
// fixture's clock, and reach the file through a second connection when they need rows the store
// would not write or want to see what was really stored. Pending work of a dropped store must end
// before the fixture's folder goes, which TearDown sees to.
constexpr std::int64_t kDay = 86'400;

// Runs one store operation and waits, on this (main) thread's event loop, for its answer.
template <class T, class Call> AIStoreResult<T> await(Call call)
{
    QObject receiver;
    // Empty means no answer yet, which keeps waiting apart from an answer that is itself an error.
    std::optional<AIStoreResult<T>> answer;
    call(&receiver, [&answer](AIStoreResult<T> result) { answer.emplace(std::move(result)); });
    // Waiting processes events, which lets the callback run on this thread. After 20 seconds the
    // caller gets an ordinary error, so a silent store fails its test instead of hanging it.
    if (!QTest::qWaitFor([&] { return answer.has_value(); }, 20'000)) return AIStoreError{.message = "no answer"};
    return std::move(*answer);
}

class AIStoreTest : public testing::Test {
protected:
    // Runs after the test's local stores are destroyed but before the fixture's members are, so
    // the folder and the clock still exist while the last queued work ends.
    void TearDown() override
    {
        QThreadPool::globalInstance()->waitForDone();  // stores dropped above finish their queues there
    }

    std::filesystem::path file() const { return home.dataHome() / "Orvanel/ai.sqlite"; }

    // The folder is created first because opening a store does not create a missing parent. A
    // failure is recorded here and gives null, so a test that cannot go on asserts the pointer.
    std::unique_ptr<AIStore> open(std::chrono::milliseconds busyTimeout = AIStore::kBusyTimeout)
    {
        std::filesystem::create_directories(file().parent_path());
        auto store = AIStore::open(file(), clock, busyTimeout);
        EXPECT_TRUE(store) << (store ? "" : store.error().message);
        if (!store) return nullptr;
        return *std::move(store);
    }

    // A failed call is recorded as a test failure and gives a default session, so the test runs on
    // to its other checks.
    AISession session(AIStore& store)
    {
        auto result = await<AISession>([&](QObject* r, auto done) { store.fetchOrCreateCurrentSession(r, done); });
        EXPECT_TRUE(result) << (result ? "" : result.error().message);
        return result ? *result : AISession{};
    }
    std::vector<AIMessage> messages(AIStore& store, const QString& sessionID)
    {
        auto result =
            await<std::vector<AIMessage>>([&](QObject* r, auto done) { store.fetchMessages(sessionID, r, done); });
        EXPECT_TRUE(result) << (result ? "" : result.error().message);
        return result ? *result : std::vector<AIMessage>{};
    }
    AIStoreResult<AIStoreDone> insert(AIStore& store, const AIMessage& message)
    {
        return await<AIStoreDone>([&](QObject* r, auto done) { store.insertMessage(message, r, done); });
    }
    std::int64_t count(AIStore& store)
    {
        auto result = await<std::int64_t>([&](QObject* r, auto done) { store.sessionCount(r, done); });
        EXPECT_TRUE(result);
        // No real count is negative, so a failed call cannot pass for an expected number.
        return result ? *result : -1;
    }
    // Counts through its own read-only connection, so it sees what is committed in the file and
    // not what the store reports. The table name is joined into the text because SQL parameters
    // stand for values, not for names.
    std::int64_t rows(const char* table)
    {
        Connection db = Connection::open(file(), OpenMode::readOnly, 1s);
        Statement count = db.prepare(std::string("SELECT COUNT(*) FROM ") + table);
        count.step();
        return count.columnInt64(0);
    }

    // The content follows from the id ("A" gives "texte A"), so messages with different ids also
    // differ in content.
    static AIMessage message(const QString& id, const QString& sessionID, Date createdAt, AIRole role = AIRole::user)
    {
        return AIMessage{.id = id,
                         .sessionID = sessionID,
                         .role = role,
                         .content = u"texte "_s + id,
                         .createdAt = createdAt,
                         .isAlert = false,
                         .citations = {}};
    }

    TempHome home;
    // Must stay above the clock: members are initialised in order, and the clock's local date is
    // built in this zone. It starts thirty seconds after midnight in Paris.
    ScopedTimeZone paris{"Europe/Paris"};
    ManualClock clock{localDate(2024, 6, 10, 0, 0, 30)};
};

TEST_F(AIStoreTest, EmptyStoreThenOneSessionAllDay)
{
    auto store = open();
    ASSERT_TRUE(store);
    EXPECT_FALSE(store->estInerte());
    EXPECT_EQ(TempHome::fileMode(file()), 0600u);
    EXPECT_EQ(count(*store), 0);
    // A session id that is not stored reads as an empty list, not as an error.
    EXPECT_TRUE(messages(*store, u"ANY"_s).empty());

    const AISession first = session(*store);
    // 32 hex digits and 4 hyphens.
    EXPECT_EQ(first.id.size(), 36);
    EXPECT_EQ(first.startedAt, clock.wallNow());
    EXPECT_EQ(first.title, std::nullopt);

    // 23 hours, 59 minutes and 29 seconds later, still the same local day: the stored session
    // comes back and no second row is made.
    clock.setWall(localDate(2024, 6, 10, 23, 59, 59));
    EXPECT_EQ(session(*store), first);
    EXPECT_EQ(count(*store), 1);

    // Title: stored once named, and an unknown id changes nothing and is no error.
    EXPECT_TRUE(await<AIStoreDone>([&](QObject* r, auto d) { store->updateSessionTitle(first.id, u"Wi-Fi"_s, r, d); }));
    EXPECT_TRUE(await<AIStoreDone>([&](QObject* r, auto d) { store->updateSessionTitle(u"NONE"_s, u"x"_s, r, d); }));
    // Asking for the day's session again reads the title back, and shows that the update for the
    // unknown id did not touch this row.
    EXPECT_EQ(session(*store).title, u"Wi-Fi"_s);
}

struct DayCase {
    const char* name;
    Date started;  // when the earlier session was created
    Date now;      // when the day's session is asked for
    bool isSame;
};
// Joins the store fixture with the table parameter, so each case gets its own folder and clock.
class AIStoreDays : public AIStoreTest, public testing::WithParamInterface<DayCase> {};
TEST_P(AIStoreDays, SessionOfTheDayFollowsLocalMidnight)
{
    const ScopedTimeZone zone("Europe/Paris");  // the cases' dates are read in Paris
    auto store = open();
    clock.setWall(GetParam().started);
    const AISession earlier = session(*store);
    clock.setWall(GetParam().now);
    const AISession current = session(*store);
    EXPECT_EQ(current.id == earlier.id, GetParam().isSame);
    // The count tells a reused session from a new one, and shows that the earlier day's session is
    // kept: 2 rows after a change of day, not 1.
    EXPECT_EQ(count(*store), GetParam().isSame ? 1 : 2);
}
// Dates are built in Paris time once the fixture has set the zone; the table holds wall times.
struct WallCase {
    const char* name;
    // Days of June 2024: 9, 23, 59 is 23:59 on 9 June.
    int startedDay, startedHour, startedMinute;
    int nowDay, nowHour, nowMinute;
    bool isSame;
};
// The first and last rows together rule out elapsed time as the test: two minutes across midnight
// make two sessions, while almost 24 hours within one date make one.
const WallCase kWallCases[] = {
    {"two_minutes_after_23_59_yesterday_is_a_new_day", 9, 23, 59, 10, 0, 1, false},
    {"midnight_itself_starts_the_day", 9, 23, 59, 10, 0, 0, false},
    {"morning_and_late_evening_share_the_day", 10, 0, 1, 10, 23, 59, true},
};
std::vector<DayCase> dayCases()
{
    // The cases are built before any fixture exists, so the zone has to be set here as well;
    // without it the wall times would be read in the machine's own zone.
    const ScopedTimeZone zone("Europe/Paris");
    std::vector<DayCase> cases;
    for (const WallCase& c : kWallCases)
        cases.push_back({c.name, localDate(2024, 6, c.startedDay, c.startedHour, c.startedMinute),
                         localDate(2024, 6, c.nowDay, c.nowHour, c.nowMinute), c.isSame});
    // The spring-forward day has 23 hours: its clocks jump from 02:00 to 03:00.
    cases.push_back({"spring_forward_day_starts_at_its_midnight", localDate(2024, 3, 30, 23, 30),
                     localDate(2024, 3, 31, 0, 10), false});
    // The clocks show 3 h 20 between the two moments, but only 2 h 20 pass.
    cases.push_back({"spring_forward_day_is_one_session_across_the_jump", localDate(2024, 3, 31, 0, 10),
                     localDate(2024, 3, 31, 3, 30), true});
    // This day has 25 hours. From 00:10 to 23:50 there are 24 h 40 of real time, so a session
    // limited to 24 hours would be split here.
    cases.push_back({"fall_back_day_is_one_session_across_both_one_oclocks", localDate(2024, 10, 27, 0, 10),
                     localDate(2024, 10, 27, 23, 50), true});
    return cases;
}
INSTANTIATE_TEST_SUITE_P(ParisDays, AIStoreDays, testing::ValuesIn(dayCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AIStoreTest, MessagesRoundTripOnceAndOnlyIntoAStoredSession)
{
    auto store = open();
    const AISession day = session(*store);
    // An eighth of a second is exact in a double, so the date can be compared for equality after
    // its trip through the database.
    AIMessage reply = message(u"A"_s, day.id, Date(750'000'000.125), AIRole::assistant);
    reply.isAlert = true;
    reply.citations = {{u"CPU"_s, u"12 %"_s}, {u"Mémoire"_s, u"8,2 Go"_s}};
    const AIMessage plain = message(u"B"_s, day.id, Date(750'000'001));

    ASSERT_TRUE(insert(*store, reply));
    ASSERT_TRUE(insert(*store, plain));
    AIMessage again = reply;
    again.content = u"autre"_s;
    EXPECT_TRUE(insert(*store, again));  // same id: ignored, not an error
    // The first version of A is still there: a repeated id does not overwrite the content.
    EXPECT_EQ(messages(*store, day.id), (std::vector<AIMessage>{reply, plain}));

    // Needs foreign keys enforced on the store's connection, since SQLite leaves them off by
    // default. The extended result code is checked, not the general constraint code.
    const auto orphan = insert(*store, message(u"C"_s, u"NO-SUCH-SESSION"_s, Date(1)));
    ASSERT_FALSE(orphan);
    EXPECT_EQ(orphan.error().sqliteCode, SQLITE_CONSTRAINT_FOREIGNKEY);
    EXPECT_EQ(rows("ai_messages"), 2);  // the failed write left nothing behind

    // An empty citation list is stored as NULL.
    Connection db = Connection::open(file(), OpenMode::readOnly, 1s);
    Statement nulls = db.prepare("SELECT id FROM ai_messages WHERE citations IS NULL");
    ASSERT_TRUE(nulls.step());
    EXPECT_EQ(nulls.columnText(0), "B");
}

TEST_F(AIStoreTest, MessagesReadOldestFirstAndTiesKeepTheirInsertionOrder)
{
    auto store = open();
    const AISession day = session(*store);
    // "late" is written first and "early" third, so plain insertion order would fail. The three
    // messages at 200 then test the rule for equal dates.
    const std::vector<std::pair<const char16_t*, double>> written = {
        {u"late", 300}, {u"tie-1", 200}, {u"early", 100}, {u"tie-2", 200}, {u"tie-3", 200}};
    for (const auto& [id, at] : written) ASSERT_TRUE(insert(*store, message(QString::fromUtf16(id), day.id, Date(at))));
    QStringList order;
    for (const AIMessage& m : messages(*store, day.id)) order << m.id;
    EXPECT_EQ(order, (QStringList{u"early"_s, u"tie-1"_s, u"tie-2"_s, u"tie-3"_s, u"late"_s}));
}

TEST_F(AIStoreTest, StoredValuesOutsideTheRulesReadAsTheirDefaultsOrAreSkipped)
{
    auto store = open();
    const AISession day = session(*store);
    {
        // Written past the store, because an AIMessage cannot hold an unknown role or broken
        // citation text. The block closes this connection before the store reads.
        Connection db = Connection::open(file(), OpenMode::readWrite, 1s);
        const std::string s = day.id.toStdString();
        // A null citations pointer is bound as SQL NULL; any other text goes in unchecked.
        const auto row = [&](const char* id, const char* role, double at, std::int64_t alert, const char* citations) {
            db.prepare("INSERT INTO ai_messages (id, session_id, role, content, created_at, is_alert, citations) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?)")
                .bindAll(id, s, role, "c", at, alert, citations ? std::optional<std::string>(citations) : std::nullopt)
                .run();
        };
        // Dates 1 to 5 fix the reading order, so read[0] is this row and read[4] is "object".
        row("role", "moderator", 1, 0, nullptr);
        row("alert-2", "user", 2, 2, nullptr);
        row("not-json", "user", 3, 1, "pas du JSON");
        row("half-object", "user", 4, 0, R"([{"label":"CPU"}])");
        row("object", "user", 5, 0, R"({"label":"CPU","value":"1 %"})");
        // SQLite does not convert a blob for a TEXT column, so the content really is stored as a
        // blob.
        db.exec("INSERT INTO ai_messages (id, session_id, role, content, created_at) "
                "VALUES ('blob-content', '" +
                s + "', 'user', X'00FF', 6)");
        // "hier" does not look like a number, so even a REAL column keeps it as text.
        db.exec("INSERT INTO ai_messages (id, session_id, role, content, created_at) "
                "VALUES ('text-date', '" +
                s + "', 'user', 'c', 'hier')");
    }
    const std::vector<AIMessage> read = messages(*store, day.id);
    ASSERT_EQ(read.size(), 5u);  // the blob content and the date that is not a number are skipped
    // An unknown role becomes assistant and the message is kept.
    EXPECT_EQ(read[0].role, AIRole::assistant);
    // 2 does not count as true, while the 1 of the next row does. That row also shows that broken
    // citations leave the alert mark alone.
    EXPECT_FALSE(read[1].isAlert);
    EXPECT_TRUE(read[2].isAlert);
    // Citations are read whole or not at all: bad JSON, an object missing its value and a lone
    // object outside an array each give an empty list.
    for (const AIMessage& m : read) EXPECT_TRUE(m.citations.empty()) << m.id.toStdString();
}

TEST_F(AIStoreTest, RecentAlertsAreTheAlertsSinceTheDateNewestFirst)
{
    auto store = open();
    const AISession day = session(*store);
    // "edge" falls exactly on the limit asked for and must be included. "note" is the newest of
    // all but is no alert, so it must not appear.
    for (const auto& [id, at, alert] :
         {std::tuple{"old", 99.0, true}, {"edge", 100.0, true}, {"new", 150.0, true}, {"note", 160.0, false}}) {
        AIMessage m = message(QString::fromLatin1(id), day.id, Date(at));
        m.isAlert = alert;
        ASSERT_TRUE(insert(*store, m));
    }
    auto alerts =
        await<std::vector<AIMessage>>([&](QObject* r, auto done) { store->fetchRecentAlerts(Date(100), r, done); });
    ASSERT_TRUE(alerts);
    QStringList ids;
    for (const AIMessage& m : *alerts) ids << m.id;
    EXPECT_EQ(ids, (QStringList{u"new"_s, u"edge"_s}));
}

TEST_F(AIStoreTest, PruneKeepsNinetyDaysOfPlainSeconds)
{
    auto store = open();
    const Date now = clock.wallNow();
    // Subtracts plain seconds. Ninety days before 00:00:30 on 10 June is 23:00:30 on 11 March,
    // because the clocks went forward in between; counting calendar days would give 00:00:30 on 12
    // March and move the limit by an hour.
    const auto ago = [&](std::int64_t seconds) { return Date(now.secondsSinceReference() - seconds); };
    {
        Connection db = Connection::open(file(), OpenMode::readWrite, 1s);
        // Inserts sessions directly to choose their ids and ages; the column holds Unix seconds,
        // hence toUnix.
        const auto add = [&](const char* id, Date startedAt) {
            db.prepare("INSERT INTO ai_sessions (id, started_at) VALUES (?, ?)").bindAll(id, startedAt.toUnix()).run();
        };
        // The four sessions cover the rule: an old one stays while a message in it survives, goes
        // when it is empty or loses its last message, and a recent one stays even when empty.
        add("OLD-WITH-RECENT", ago(100 * kDay));
        add("OLD-EMPTY", ago(100 * kDay));
        add("OLD-EXPIRED", ago(95 * kDay));
        add("RECENT-EMPTY", ago(10 * kDay));
    }
    // The limit is 90 * 86,400 = 7,776,000 seconds. This message is 7,776,001 seconds old and
    // goes; the next is 7,775,999 seconds old and stays.
    ASSERT_TRUE(insert(*store, message(u"90d+1s"_s, u"OLD-WITH-RECENT"_s, ago(90 * kDay + 1))));
    ASSERT_TRUE(insert(*store, message(u"90d-1s"_s, u"OLD-WITH-RECENT"_s, ago(90 * kDay - 1))));
    ASSERT_TRUE(insert(*store, message(u"89d"_s, u"OLD-WITH-RECENT"_s, ago(89 * kDay))));
    ASSERT_TRUE(insert(*store, message(u"95d"_s, u"OLD-EXPIRED"_s, ago(95 * kDay))));

    ASSERT_TRUE(await<AIStoreDone>([&](QObject* r, auto d) { store->pruneOlderThan(90, r, d); }));

    QStringList kept;
    for (const AIMessage& m : messages(*store, u"OLD-WITH-RECENT"_s)) kept << m.id;
    EXPECT_EQ(kept, (QStringList{u"90d-1s"_s, u"89d"_s}));
    EXPECT_TRUE(messages(*store, u"OLD-EXPIRED"_s).empty());
    Connection db = Connection::open(file(), OpenMode::readOnly, 1s);
    // An empty message list does not show whether a session still exists, so the table itself is
    // read.
    Statement sessions = db.prepare("SELECT id FROM ai_sessions ORDER BY id");
    QStringList left;
    while (sessions.step()) left << QString::fromStdString(std::string(sessions.columnText(0)));
    EXPECT_EQ(left, (QStringList{u"OLD-WITH-RECENT"_s, u"RECENT-EMPTY"_s}));
}

TEST_F(AIStoreTest, EraseEmptiesBothTablesAndShrinksTheFile)
{
    auto store = open();
    const AISession day = session(*store);
    const QString bulky(40'000, u'x');
    // Forty messages of 40,000 characters make about 1.6 MB, far more than the empty tables take,
    // so the size check has a wide margin.
    for (int i = 0; i < 40; ++i) {
        AIMessage m = message(QString::number(i), day.id, Date(i));
        m.content = bulky;
        ASSERT_TRUE(insert(*store, m));
    }
    const auto before = std::filesystem::file_size(file());
    ASSERT_TRUE(await<AIStoreDone>([&](QObject* r, auto d) { store->eraseAll(r, d); }));
    EXPECT_EQ(rows("ai_messages"), 0);
    EXPECT_EQ(rows("ai_sessions"), 0);
    // Deleting rows alone would not pass: SQLite normally keeps freed pages in the file until it
    // is vacuumed.
    EXPECT_LT(std::filesystem::file_size(file()), before / 10);
}

TEST_F(AIStoreTest, InertStoreRefusesEveryOperation)
{
    const std::unique_ptr<AIStore> store = AIStore::inert();
    EXPECT_TRUE(store->estInerte());
    const QString text = u"Le stockage des conversations est inaccessible sur cet ordinateur."_s;
    const auto check = [&](const AIStoreError& error) {
        EXPECT_EQ(error.kind, AIStoreError::Kind::unavailable);
        EXPECT_EQ(error.description(), text);
    };
    // Even without a database each operation answers through its callback, with an error; a store
    // that stayed silent would run into the time limit of await.
    const auto erase = await<AIStoreDone>([&](QObject* r, auto d) { store->eraseAll(r, d); });
    ASSERT_FALSE(erase);
    check(erase.error());
    const auto opened = await<AISession>([&](QObject* r, auto d) { store->fetchOrCreateCurrentSession(r, d); });
    ASSERT_FALSE(opened);
    check(opened.error());
    const auto counted = await<std::int64_t>([&](QObject* r, auto d) { store->sessionCount(r, d); });
    ASSERT_FALSE(counted);
    check(counted.error());
    const auto pruned = await<AIStoreDone>([&](QObject* r, auto d) { store->pruneOlderThan(90, r, d); });
    ASSERT_FALSE(pruned);
    check(pruned.error());
}

TEST_F(AIStoreTest, AFileWithoutCitationsGainsTheColumnAndReadsEmptyLists)
{
    std::filesystem::create_directories(file().parent_path());
    {
        // Builds a store file whose messages table has no citations column. The block closes the
        // connection before the store opens the file.
        Connection db = Connection::open(file(), OpenMode::readWriteCreate, 1s);
        db.exec("CREATE TABLE ai_sessions (id TEXT PRIMARY KEY, started_at REAL NOT NULL, title TEXT);"
                "CREATE TABLE ai_messages (id TEXT PRIMARY KEY, session_id TEXT NOT NULL REFERENCES ai_sessions(id),"
                " role TEXT NOT NULL, content TEXT NOT NULL, created_at REAL NOT NULL,"
                " is_alert INTEGER NOT NULL DEFAULT 0);"
                "INSERT INTO ai_sessions VALUES ('S', 1, 'Ancienne');"
                "INSERT INTO ai_messages VALUES ('M', 'S', 'user', 'Bonjour', 2, 0)");
    }
    auto store = open();
    ASSERT_TRUE(store);
    const std::vector<AIMessage> read = messages(*store, u"S"_s);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].content, u"Bonjour"_s);
    EXPECT_TRUE(read[0].citations.empty());
    AIMessage cited = message(u"N"_s, u"S"_s, Date(3));
    cited.citations = {{u"CPU"_s, u"1 %"_s}};
    ASSERT_TRUE(insert(*store, cited));
    // Reading back the new message with its citation proves that the added column is written too,
    // not merely tolerated. Date 3 places it after the existing message at 2.
    EXPECT_EQ(messages(*store, u"S"_s).back(), cited);
}

TEST_F(AIStoreTest, OpeningFailsOnWhatIsNotAStoreFile)
{
    std::filesystem::create_directories(file().parent_path());
    // 4,096 bytes without the SQLite header, so the file exists and can be read but is no
    // database.
    home.write("data/junk.sqlite", std::string(4096, 'j'));
    const std::filesystem::path junk = home.root() / "data/junk.sqlite";
    EXPECT_FALSE(AIStore::open(junk, clock));
    EXPECT_EQ(std::filesystem::file_size(junk), 4096u);  // left as it was

    std::filesystem::create_directories(file());  // a folder in the file's place
    EXPECT_FALSE(AIStore::open(file(), clock));
    EXPECT_FALSE(AIStore::open(home.root() / "missing/ai.sqlite", clock));
    // A failed opening must not leave a new folder behind.
    EXPECT_FALSE(std::filesystem::exists(home.root() / "missing"));
}

TEST_F(AIStoreTest, MemoryStoresArePrivateAndStartEmpty)
{
    auto first = AIStore::open(AIStore::kMemoryPath, clock);
    auto second = AIStore::open(AIStore::kMemoryPath, clock);
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    // Only the first store gets a session; if both shared one database, the second would count 1.
    session(*first->get());
    EXPECT_EQ(count(*first->get()), 1);
    EXPECT_EQ(count(*second->get()), 0);
    EXPECT_FALSE(std::filesystem::exists(AIStore::kMemoryPath));
}

TEST_F(AIStoreTest, DefaultPathIsInThePrivateDataFolder)
{
    EXPECT_EQ(AIStore::defaultPath(), home.dataHome() / "Orvanel/ai.sqlite");
    // The test makes no folder itself, so it must be there, open to its owner alone, once the path
    // has been asked for.
    EXPECT_EQ(TempHome::fileMode(home.dataHome() / "Orvanel"), 0700u);
    EXPECT_FALSE(std::filesystem::exists(AIStore::defaultPath()));  // the file waits for its opening
}

TEST_F(AIStoreTest, TwoStoresOnOneFileBothWrite)
{
    auto engine = open();
    auto shortLived = open();
    const AISession day = session(*engine);
    constexpr int kEach = 40;
    // Plain integers are enough, since the answers arrive on this thread while it waits below.
    int answered = 0;
    int failed = 0;
    QObject receiver;
    for (int i = 0; i < kEach; ++i) {
        for (AIStore* store : {engine.get(), shortLived.get()}) {
            // The letter keeps the ids of the two stores apart (E0 and S0). A shared id would be
            // ignored without an error and leave the row count short.
            const QString id = (store == engine.get() ? u"E"_s : u"S"_s) + QString::number(i);
            // Queued without waiting for an answer, so that the two stores' writes can overlap.
            store->insertMessage(message(id, day.id, Date(i)), &receiver, [&](AIStoreResult<AIStoreDone> result) {
                ++answered;
                if (!result) ++failed;
            });
        }
    }
    // The rows are counted only after all 80 answers; earlier, some writes could still be queued.
    ASSERT_TRUE(QTest::qWaitFor([&] { return answered == 2 * kEach; }, 60'000));
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(rows("ai_messages"), 2 * kEach);
}

TEST_F(AIStoreTest, ABusyFileIsAnErrorHandedOnNotALostWrite)
{
    // With no waiting time a locked file is reported at once, and the test does not sit through
    // the usual delay.
    auto store = open(0ms);
    // Creating the session is a write as well, so it has to happen before the lock is taken.
    const AISession day = session(*store);
    Connection other = Connection::open(file(), OpenMode::readWrite, 0ms);
    // IMMEDIATE takes the write lock right away; a plain BEGIN would take none until the first
    // statement.
    other.exec("BEGIN IMMEDIATE");  // another store in the middle of its write
    const auto blocked = insert(*store, message(u"M"_s, day.id, Date(1)));
    ASSERT_FALSE(blocked);
    EXPECT_TRUE(blocked.error().isBusy());
    other.exec("COMMIT");
    // The refused write is not tried again later by itself. The caller has to repeat it, and the
    // same message then goes in.
    EXPECT_EQ(rows("ai_messages"), 0);
    EXPECT_TRUE(insert(*store, message(u"M"_s, day.id, Date(1))));
    EXPECT_EQ(rows("ai_messages"), 1);
}

TEST_F(AIStoreTest, WritesHandedOverStillLandWhenTheStoreIsDropped)
{
    auto store = open();
    const AISession day = session(*store);
    // With no receiver and no callback nobody hears of the outcome, so only the rows in the file
    // can show it.
    for (int i = 0; i < 20; ++i) store->insertMessage(message(QString::number(i), day.id, Date(i)), nullptr, {});
    store.reset();  // returns at once; the queue finishes on the pool
    QThreadPool::globalInstance()->waitForDone();
    EXPECT_EQ(rows("ai_messages"), 20);
}

}  // namespace
