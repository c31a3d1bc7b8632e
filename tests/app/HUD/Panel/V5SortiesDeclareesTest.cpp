// The outgoing-connection ledger: pruning at 30 days and 500 rows, the stored JSON, unreadable stored values,
// appends that come from other threads (the model-repository client's download thread among them), and the
// summary sentence the account and settings pages show.

#include "Outgoing/V5SortiesDeclarees.h"

#include "Defaults/Defaults.h"
#include "LocalTime.h"
#include "LoopbackHttpServer.h"
#include "ManualClock.h"
#include "ModelRepositoryClient.h"
#include "Paths/ProductPaths.h"
#include "TempHome.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <deque>
#include <fstream>
#include <sstream>
#include <mutex>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

// Thirty of these make 2,592,000 seconds, the age limit the tests below step across by a single
// second. It is an absolute length, not a calendar day, which in Paris may last 23 or 25 hours.
constexpr double kJour = 86'400.0;

// Gives each reading the next instant of a script (the last one once the script is used up).
class ScriptedClock final : public Clock {
public:
    // The list must hold at least one instant, because wallNow() reads its front without checking.
    // Calling this after the ledger is built keeps the readings its constructor may make from
    // using up the script.
    void script(std::deque<Date> instants)
    {
        std::lock_guard lock(m_mutex);
        m_instants = std::move(instants);
    }
    Date wallNow() const override
    {
        std::lock_guard lock(m_mutex);
        // Every reading uses up an instant, so a script also fixes how many times the code under
        // test may look at the clock. With 5000, 3000, 9000, a second reading inside the first
        // append would date the next row 9000 instead of 3000.
        const Date next = m_instants.front();
        if (m_instants.size() > 1) m_instants.pop_front();
        return next;
    }
    std::chrono::steady_clock::time_point steadyNow() const override { return {}; }

private:
    // Both members are mutable because wallNow() is const in the interface and yet consumes the
    // script. The lock lets the script be set on one thread and read on another.
    mutable std::mutex m_mutex;
    mutable std::deque<Date> m_instants{Date(0)};
};

// The folder and the clock belong to the fixture, so they outlive the stores and ledgers that each
// test body creates. Within a body the store is declared before its ledger, since the ledger gets
// a bare pointer to it and must be destroyed first.
class V5SortiesDeclareesTest : public testing::Test {
protected:
    // Each call builds a separate Defaults on the same folder. Reading through a new one shows
    // what reached the file, not what the ledger's own store may hold in memory.
    std::unique_ptr<Defaults> store() const
    {
        return std::make_unique<Defaults>(Defaults::kOutgoingSuite, std::filesystem::path(folder.path().toStdString()));
    }
    // What a fresh reader of the suite's file finds under the ledger's key.
    std::optional<std::string> stored() const { return store()->stringValue(V5SortiesDeclarees::kCle); }
    // Comparing raw bytes also catches a rewrite that keeps the values but changes the layout,
    // which a comparison of parsed values would miss. A file that cannot be opened gives an empty
    // string.
    static std::string fileBytes(const Defaults& defaults)
    {
        std::ifstream in(defaults.filePath(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    // Runs the calls queued for this one ledger, on the calling thread. It must be called from the
    // thread the ledger lives on, and after the posting thread has been joined, or some appends
    // may not be queued yet.
    static void deliverAppends(V5SortiesDeclarees& ledger)
    {
        QCoreApplication::sendPostedEvents(&ledger, QEvent::MetaCall);
    }

    QTemporaryDir folder;
    // This Unix time is 721,692,800 seconds after the reference date (1,700,000,000 −
    // 978,307,200), which is the first "quand" in the stored JSON below.
    ManualClock clock{Date::fromUnix(1'700'000'000)};
};

}  // namespace

TEST_F(V5SortiesDeclareesTest, StoresTheWholeListAsOneJsonArrayInTheRowsFieldOrder)
{
    auto defaults = store();
    V5SortiesDeclarees ledger(defaults.get(), clock);
    int changes = 0;
    QObject::connect(&ledger, &V5SortiesDeclarees::lignesChanged, [&] { ++changes; });
    ledger.ajouter("orvanel", "orvanel.app", true);
    clock.advance(std::chrono::milliseconds(1500));
    ledger.ajouter("abc", "exemple.test", false);  // a motive this build does not know is kept as given

    EXPECT_EQ(changes, 2);
    // The exact text is compared, so field order matters: a default nlohmann object sorts its keys
    // and would put aAbouti first. The second instant is the first plus the 1.5 seconds the clock
    // advanced, which shows that fractions of a second are kept.
    EXPECT_EQ(stored(), R"([{"motif":"orvanel","hote":"orvanel.app","quand":721692800.0,"aAbouti":true},)"
                        R"({"motif":"abc","hote":"exemple.test","quand":721692801.5,"aAbouti":false}])");
    // A new ledger on the same suite reads back the same rows.
    const auto sameSuite = store();
    const V5SortiesDeclarees again(sameSuite.get(), clock);
    EXPECT_EQ(again.lignes(), ledger.lignes());
}

TEST_F(V5SortiesDeclareesTest, KeepsTheFiveHundredNewestRows)
{
    auto defaults = store();
    V5SortiesDeclarees ledger(defaults.get(), clock);
    // Rows are one second apart, so the whole run spans less than nine minutes. The age limit
    // cannot remove anything here and only the row count is at work.
    for (int i = 0; i < 500; ++i) {
        ledger.ajouter("meteo", "h" + std::to_string(i), true);
        clock.advance(std::chrono::seconds(1));
    }
    ASSERT_EQ(ledger.lignes().size(), 500u);  // exactly 500 stay as they are
    EXPECT_EQ(ledger.lignes().front().hote, "h0");

    // The 501st row pushes out the oldest one, h0, and the list then runs from h1 to h500.
    ledger.ajouter("meteo", "h500", true);
    ASSERT_EQ(ledger.lignes().size(), 500u);
    EXPECT_EQ(ledger.lignes().front().hote, "h1");
    EXPECT_EQ(ledger.lignes().back().hote, "h500");
    // The limit holds for the stored text as well as for the list in memory.
    EXPECT_EQ(V5SortiesDeclarees::decoder(stored().value_or(""))->size(), 500u);
}

// The limit is inclusive. With the first row at T and the second at T + 1 s, the last append
// happens at T + 1 s + 30 days: the first row is then 30 days and one second old and goes, while
// the second is exactly 30 days old and stays.
TEST_F(V5SortiesDeclareesTest, ARowExactlyThirtyDaysOldStaysAndOneASecondOlderGoes)
{
    auto defaults = store();
    V5SortiesDeclarees ledger(defaults.get(), clock);
    ledger.ajouter("moteur", "plus-vieux", true);
    clock.advance(std::chrono::seconds(1));
    ledger.ajouter("moteur", "pile-trente-jours", true);
    clock.advance(std::chrono::duration<double>(30 * kJour));
    ledger.ajouter("moteur", "maintenant", true);

    ASSERT_EQ(ledger.lignes().size(), 2u);
    EXPECT_EQ(ledger.lignes()[0].hote, "pile-trente-jours");
    EXPECT_EQ(ledger.lignes()[1].hote, "maintenant");
}

// With this "now" the oldest instant allowed is 1000, so x at 999 is dropped while a and b, right
// on the limit, stay. These two share an instant and must come out in the order they went in,
// which calls for a stable sort.
TEST(V5SortiesDeclareesPruning, SortsByInstantKeepingTheOrderOfEqualInstants)
{
    const Date now(1000.0 + 30 * kJour);
    const std::vector<V5SortieDeclaree> rows = {
        {"meteo", "c", Date(900.0 + 30 * kJour), true},
        {"meteo", "a", Date(1000.0), true},
        {"meteo", "b", Date(1000.0), false},
        {"meteo", "x", Date(999.0), true},
        {"meteo", "d", now, true},
    };
    std::vector<std::string> hosts;
    for (const auto& row : V5SortiesDeclarees::assainir(rows, now)) hosts.push_back(row.hote);
    EXPECT_EQ(hosts, (std::vector<std::string>{"a", "b", "c", "d"}));
}

TEST_F(V5SortiesDeclareesTest, LoadingPrunesInMemoryAndWritesNothingBack)
{
    auto defaults = store();
    // One row is 31 days old and the other one day old, both measured from the test clock, so
    // exactly one falls outside the limit whatever the clock's start.
    const std::string text = R"([{"motif":"meteo","hote":"vieux","quand":)" +
                             std::to_string(clock.wallNow().secondsSinceReference() - 31 * kJour) +
                             R"(,"aAbouti":true},{"motif":"meteo","hote":"recent","quand":)" +
                             std::to_string(clock.wallNow().secondsSinceReference() - kJour) + R"(,"aAbouti":true}])";
    // The text has to be in place before the ledger is built, because the stored rows are read at
    // construction.
    defaults->setString(V5SortiesDeclarees::kCle, text);
    V5SortiesDeclarees ledger(defaults.get(), clock);
    ASSERT_EQ(ledger.lignes().size(), 1u);
    EXPECT_EQ(ledger.lignes()[0].hote, "recent");
    // The old row is gone from the list but still in the file: reading the ledger is not a reason
    // to write.
    EXPECT_EQ(stored(), text);
}

TEST_F(V5SortiesDeclareesTest, AStoredValueThatIsNotAnArrayOfRowsLoadsEmptyAndTheFirstAppendReplacesIt)
{
    // The string literals become JSON strings holding that text and are not parsed here, so the
    // ledger meets them as it would a stored text. Only the values built with nlohmann::json are
    // stored as something other than text. Decoding is all or nothing: the array whose first row
    // is good and whose second element is 7 still loads as empty.
    const std::vector<std::pair<const char*, nlohmann::json>> cases = {
        {"an object", R"({"motif":"meteo","hote":"h","quand":1,"aAbouti":true})"},
        {"not JSON", "[{\"motif\":"},
        {"a row without aAbouti", R"([{"motif":"meteo","hote":"h","quand":1}])"},
        {"a date as text", R"([{"motif":"meteo","hote":"h","quand":"hier","aAbouti":true}])"},
        {"a number instead of a text", nlohmann::json(42)},
        {"an array instead of a text", nlohmann::json::array({1, 2})},
        {"a JSON text", R"("bonjour")"},
        {"a JSON number", "42"},
        {"an array holding a non-object", R"([{"motif":"meteo","hote":"h","quand":1,"aAbouti":true},7])"},
        {"a row without hote", R"([{"motif":"meteo","quand":1,"aAbouti":true}])"},
        {"aAbouti as 1", R"([{"motif":"meteo","hote":"h","quand":1,"aAbouti":1}])"},
        {"a Boolean instead of a text", nlohmann::json(true)},
    };
    for (const auto& [name, value] : cases) {
        SCOPED_TRACE(name);
        // All cases share the fixture's folder, so the file still holds the row appended in the
        // previous turn until setValue replaces it.
        auto defaults = store();
        defaults->setValue(V5SortiesDeclarees::kCle, value);
        // Taken after the bad value is written and before the ledger exists, so any write during
        // loading would show up as a difference.
        const std::string bytes = fileBytes(*defaults);
        V5SortiesDeclarees ledger(defaults.get(), clock);
        EXPECT_TRUE(ledger.lignes().empty());
        EXPECT_EQ(store()->value(V5SortiesDeclarees::kCle), value);  // loading left it alone
        EXPECT_EQ(fileBytes(*defaults), bytes);

        ledger.ajouter("orvanel", "orvanel.app", false);
        const auto rows = V5SortiesDeclarees::decoder(stored().value_or(""));
        ASSERT_TRUE(rows);
        EXPECT_EQ(*rows, ledger.lignes());
        // Nothing of the unreadable value is carried over: the new text holds the appended row
        // alone.
        EXPECT_EQ(rows->size(), 1u);
    }
}

TEST_F(V5SortiesDeclareesTest, ARowThatCannotBeEncodedStaysInMemoryAndLeavesStorageAsItWas)
{
    auto defaults = store();
    V5SortiesDeclarees ledger(defaults.get(), clock);
    ledger.ajouter("meteo", "avant", true);
    const auto before = stored();
    // The byte C3 opens a two-byte sequence, but 28 is a plain parenthesis and not a continuation
    // byte, so JSON encoding refuses the host. The explicit length takes in all four bytes.
    ledger.ajouter("meteo", std::string("h\xC3\x28t", 4), true);  // not UTF-8
    EXPECT_EQ(ledger.lignes().size(), 2u);
    // The rows are encoded together as one array, so a failure leaves the earlier text in place
    // and no partial list is written.
    EXPECT_EQ(stored(), before);
}

TEST_F(V5SortiesDeclareesTest, DeclarerWithALedgerLeavesTheSharedOneUntouched)
{
    TempHome home;  // where the shared ledger would write
    V5SortiesDeclarees& partage = V5SortiesDeclarees::partage();
    // Other tests in the same process may already have added rows to the shared ledger, so the
    // check is against its earlier content and not against an empty list.
    const auto sharedBefore = partage.lignes();
    auto defaults = store();
    V5SortiesDeclarees ledger(defaults.get(), clock);

    V5SortiesDeclarees::declarer(V5MotifDeSortie::orvanel, "orvanel.app", true, &ledger);
    EXPECT_TRUE(ledger.lignes().empty());  // the append runs later, not in the call
    // Called without a receiver, this runs the queued calls of all objects on this thread. An
    // append sent to the shared ledger by mistake would therefore be delivered too and seen by the
    // checks below, which deliverAppends(ledger) would not ensure.
    QCoreApplication::sendPostedEvents();

    ASSERT_EQ(ledger.lignes().size(), 1u);
    EXPECT_EQ(ledger.lignes()[0], (V5SortieDeclaree{"orvanel", "orvanel.app", clock.wallNow(), true}));
    EXPECT_EQ(partage.lignes(), sharedBefore);
    EXPECT_FALSE(std::filesystem::exists(ProductPaths::configFolder() / "com.orvanel.sorties.json"));
}

TEST_F(V5SortiesDeclareesTest, AppendsFromAnotherThreadLandInTheOrderOfTheirAppendInstants)
{
    // The default single instant, Date(0), answers any reading made while the ledger is built,
    // before the real script is set.
    ScriptedClock scripted;
    auto defaults = store();
    V5SortiesDeclarees ledger(defaults.get(), scripted);
    // The three appends run in call order, but the wall clock steps back before the second one.
    scripted.script({Date(5000.0), Date(3000.0), Date(9000.0)});
    // Both entry points are used from the thread, the member declare() and the static declarer()
    // with a ledger, to show that they share one queue and keep their call order.
    std::thread download([&] {
        ledger.declare("moteur", "premier", true);
        V5SortiesDeclarees::declarer(V5MotifDeSortie::meteo, "deuxieme", false, &ledger);
        ledger.declare("moteur", "troisieme", true);
    });
    download.join();
    // Even with the thread finished, nothing has been added: the appends wait until this thread
    // handles its events. That is why the clock is read at delivery and not when declare() is
    // called.
    EXPECT_TRUE(ledger.lignes().empty());
    deliverAppends(ledger);

    ASSERT_EQ(ledger.lignes().size(), 3u);
    // The row appended second is dated 3000 and so moves ahead of the one dated 5000. That one is
    // in the future at the moment of the second append, and it is kept.
    EXPECT_EQ(ledger.lignes()[0], (V5SortieDeclaree{"meteo", "deuxieme", Date(3000.0), false}));
    EXPECT_EQ(ledger.lignes()[1], (V5SortieDeclaree{"moteur", "premier", Date(5000.0), true}));
    EXPECT_EQ(ledger.lignes()[2], (V5SortieDeclaree{"moteur", "troisieme", Date(9000.0), true}));
}

// The fetch needs the file listing and then the file, both from the same host, yet the ledger must
// show a single row for the whole download.
TEST_F(V5SortiesDeclareesTest, ARepositoryDownloadReachesTheLedgerOnce)
{
    TempHome home;
    const std::string modelId = "org/tiny";
    const std::string config = R"({"model_type":"qwen3"})";
    LoopbackHttpServer repository([&](const LoopbackRequest& request) -> LoopbackResponse {
        if (request.target == "/api/models/" + modelId + "/tree/main") {
            // The nested braces make an array with one object. The size is taken from the body
            // served below, so the listing and the download agree.
            const nlohmann::json listing = {{{"type", "file"}, {"path", "config.json"}, {"size", config.size()}}};
            return {200, {{"Content-Type", "application/json"}}, listing.dump(), {}};
        }
        if (request.target == "/" + modelId + "/resolve/main/config.json") return {200, {}, config, {}};
        return {404, {}, "absent", {}};
    });
    auto defaults = store();
    V5SortiesDeclarees ledger(defaults.get(), clock);
    // The loopback server speaks plain HTTP, so the client has to be told to accept that. Its base
    // folder lies under the temporary home, which keeps the model's files out of the real one.
    ModelRepositoryClient client({.endpoint = repository.url(),
                                  .base = home.root() / "Orvanel",
                                  .plainHttpToLoopback = PlainHttpToLoopback::accepted},
                                 ledger);

    bool fetched = false;
    std::thread download([&] { fetched = static_cast<bool>(client.fetch(modelId)); });
    // Joining comes before the first ASSERT, because an ASSERT returns from the test and
    // destroying a thread that is still joinable ends the process. It also makes the plain bool
    // fit to read without a lock.
    download.join();
    ASSERT_TRUE(fetched);
    deliverAppends(ledger);

    ASSERT_EQ(ledger.lignes().size(), 1u);
    // The host is recorded without the server's port.
    EXPECT_EQ(ledger.lignes()[0], (V5SortieDeclaree{"moteur", "127.0.0.1", clock.wallNow(), true}));
}

TEST_F(V5SortiesDeclareesTest, AnUnknownStoredMotiveSurvivesASaveAndAReload)
{
    auto defaults = store();
    // One day old, so that the age limit does not remove the row before its motive can be checked.
    const double hier = clock.wallNow().secondsSinceReference() - kJour;
    defaults->setString(V5SortiesDeclarees::kCle,
                        R"([{"motif":"abc","hote":"h","quand":)" + std::to_string(hier) + R"(,"aAbouti":true}])");
    V5SortiesDeclarees ledger(defaults.get(), clock);
    ledger.ajouter("meteo", "api.meteo.test", true);

    // Reloading through a new store proves that the append wrote back the unknown motive with the
    // rest of the list, and did not just keep it in memory.
    const auto again = store();
    const V5SortiesDeclarees reloaded(again.get(), clock);
    ASSERT_EQ(reloaded.lignes().size(), 2u);
    EXPECT_EQ(reloaded.lignes()[0], (V5SortieDeclaree{"abc", "h", Date(hier), true}));
    EXPECT_EQ(reloaded.lignes()[1].motif, "meteo");
}

TEST_F(V5SortiesDeclareesTest, ASummaryPrunesItsOwnCopyAndLeavesTheLedgerAndItsFileAlone)
{
    auto defaults = store();
    V5SortiesDeclarees ledger(defaults.get(), clock);
    int changes = 0;
    QObject::connect(&ledger, &V5SortiesDeclarees::lignesChanged, [&] { ++changes; });
    ledger.ajouter("meteo", "vieux", true);
    clock.advance(std::chrono::seconds(1));
    ledger.ajouter("moteur", "pile-trente-jours", true);
    EXPECT_EQ(changes, 2);  // one notification per append
    // Rows, file bytes and the number of notifications are noted before the summaries, then
    // compared afterwards to show that resume() only reads.
    const auto rows = ledger.lignes();
    const std::string bytes = fileBytes(*defaults);

    // Thirty days after the second row: the first is a second too old for the summary.
    const Date later(clock.wallNow().secondsSinceReference() + 30 * kJour);
    const V5ResumeDesSorties summary = ledger.resume(later);
    EXPECT_EQ(summary.total, 1);
    ASSERT_TRUE(summary.derniere);
    EXPECT_EQ(summary.derniere->hote, "pile-trente-jours");
    EXPECT_EQ(summary.motifs, std::vector<std::string>{"moteur"});

    // One second later the remaining row passes the limit as well, and the result equals the empty
    // summary in every compared field. The ledger still holds both rows, since the instant passed
    // in is used only for the summary.
    EXPECT_EQ(ledger.resume(Date(later.secondsSinceReference() + 1)), V5ResumeDesSorties::vide);
    EXPECT_EQ(ledger.lignes(), rows);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(fileBytes(*defaults), bytes);
}

// The raw values are what declarer() puts in the rows and so what ends up in storage. Changing one
// would make rows already stored read as an unknown motive, shown by its raw text instead of its
// label.
TEST(V5SortiesDeclareesMotives, EachKnownMotiveHasItsRawValueAndFrenchLabel)
{
    const std::vector<std::tuple<V5MotifDeSortie, std::string_view, std::string_view>> cases = {
        {V5MotifDeSortie::meteo, "meteo", "Météo"},
        {V5MotifDeSortie::moteur, "moteur", "Moteur de réponses"},
        {V5MotifDeSortie::misesAJour, "misesAJour", "Mises à jour des applications"},
        {V5MotifDeSortie::orvanel, "orvanel", "Mises à jour d’Orvanel"},
    };
    for (const auto& [motif, raw, label] : cases) {
        SCOPED_TRACE(raw);
        EXPECT_EQ(V5MotifsDeSortie::rawValue(motif), raw);
        EXPECT_EQ(V5MotifsDeSortie::parse(raw), motif);
        EXPECT_EQ(V5MotifsDeSortie::libelle(motif), label);
    }
    // Matching is case-sensitive, and an unknown text gives no value instead of a default motive.
    EXPECT_EQ(V5MotifsDeSortie::parse("Meteo"), std::nullopt);
}

namespace {

// Subtracts absolute seconds, so a case can sit exactly on the thirty-day limit or one second
// beyond it.
Date avant(Date date, double secondes) { return Date(date.secondsSinceReference() - secondes); }

// Holds only what changes a summary's counts and sentence; the loop fills in the host and a
// successful outcome.
struct LigneDeCas {
    std::string motif;
    Date quand;
};

// The total counts rows within thirty days and aujourdhui those on the same local calendar day.
// Both motive lists go from the latest to the oldest, each motive once: weather at 8 and 9, the
// engine at 10 and weather at 11 give {"meteo", "moteur"}.
struct CasDeResume {
    const char* nom;
    std::vector<LigneDeCas> lignes;  // in time order
    Date maintenant;
    int total;
    int aujourdhui;
    std::vector<std::string> motifs;
    std::vector<std::string> motifsDuJour;
    std::string phrase;
};

}  // namespace

TEST(V5ResumeDesSortiesTest, CountsTheDayAndTheThirtyDaysAndSaysItInOneSentence)
{
    // Day boundaries depend on the time zone, so it is fixed for the test. Paris also supplies a
    // 23-hour day (29 March 2026) and a 25-hour one (25 October 2026), where counting back 24
    // hours would give a wrong "today".
    const ScopedTimeZone paris("Europe/Paris");
    const Date midi = localDate(2026, 6, 15, 12);
    const auto aMidi = [](int jour) { return localDate(2026, 6, jour, 12); };
    // The sentence has three forms: nothing in thirty days, nothing today but a thirty-day count,
    // or today's count with its motives. Labels have only their first letter lowered, so "Mises à
    // jour d’Orvanel" keeps its inner capital, and an unknown motive appears as stored.
    const std::vector<CasDeResume> cases = {
        {"nothing within thirty days",
         {{"meteo", aMidi(14)}},
         localDate(2026, 7, 20, 12),
         0,
         0,
         {},
         {},
         "Rien n’est sorti de cet ordinateur."},
        {"no row at all", {}, midi, 0, 0, {}, {}, "Rien n’est sorti de cet ordinateur."},
        {"weather then the engine today",
         {{"meteo", localDate(2026, 6, 15, 9)}, {"moteur", localDate(2026, 6, 15, 10)}},
         midi,
         2,
         2,
         {"moteur", "meteo"},
         {"moteur", "meteo"},
         "2 sorties aujourd’hui : moteur de réponses, météo."},
        {"one update check today beside older rows",
         {{"meteo", aMidi(2)}, {"moteur", aMidi(10)}, {"misesAJour", localDate(2026, 6, 15, 8)}},
         midi,
         3,
         1,
         {"misesAJour", "moteur", "meteo"},
         {"misesAJour"},
         "Une sortie aujourd’hui : mises à jour des applications."},
        {"three rows on earlier days",
         {{"meteo", aMidi(1)}, {"meteo", aMidi(5)}, {"moteur", aMidi(14)}},
         midi,
         3,
         0,
         {"moteur", "meteo"},
         {},
         "Rien n’est sorti aujourd’hui. 3 sorties sur trente jours."},
        {"one row on an earlier day",
         {{"orvanel", aMidi(14)}},
         midi,
         1,
         0,
         {"orvanel"},
         {},
         "Rien n’est sorti aujourd’hui. 1 sortie sur trente jours."},
        {"repeated motives today",
         {{"meteo", localDate(2026, 6, 15, 8)},
          {"meteo", localDate(2026, 6, 15, 9)},
          {"moteur", localDate(2026, 6, 15, 10)},
          {"meteo", localDate(2026, 6, 15, 11)}},
         midi,
         4,
         4,
         {"meteo", "moteur"},
         {"meteo", "moteur"},
         "4 sorties aujourd’hui : météo, moteur de réponses."},
        {"an unknown motive today",
         {{"abc", localDate(2026, 6, 15, 8)}},
         midi,
         1,
         1,
         {"abc"},
         {"abc"},
         "Une sortie aujourd’hui : abc."},
        {"the application's own update check today",
         {{"orvanel", localDate(2026, 6, 15, 8)}},
         midi,
         1,
         1,
         {"orvanel"},
         {"orvanel"},
         "Une sortie aujourd’hui : mises à jour d’Orvanel."},
        {"23:59 yesterday at 00:01",
         {{"meteo", localDate(2026, 6, 14, 23, 59)}},
         localDate(2026, 6, 15, 0, 1),
         1,
         0,
         {"meteo"},
         {},
         "Rien n’est sorti aujourd’hui. 1 sortie sur trente jours."},
        {"23:59 yesterday at 00:01, the short day behind",
         {{"meteo", localDate(2026, 3, 29, 23, 59)}},
         localDate(2026, 3, 30, 0, 1),
         1,
         0,
         {"meteo"},
         {},
         "Rien n’est sorti aujourd’hui. 1 sortie sur trente jours."},
        {"23:59 yesterday at 00:01, the long day behind",
         {{"meteo", localDate(2026, 10, 25, 23, 59)}},
         localDate(2026, 10, 26, 0, 1),
         1,
         0,
         {"meteo"},
         {},
         "Rien n’est sorti aujourd’hui. 1 sortie sur trente jours."},
        // The long day lasts 25 hours: a row at its first minute is still today at its last one.
        {"the same calendar day more than 24 hours apart",
         {{"moteur", localDate(2026, 10, 25, 0, 1)}},
         localDate(2026, 10, 25, 23, 59),
         1,
         1,
         {"moteur"},
         {"moteur"},
         "Une sortie aujourd’hui : moteur de réponses."},
        {"exactly thirty days old",
         {{"meteo", avant(midi, 30 * kJour)}},
         midi,
         1,
         0,
         {"meteo"},
         {},
         "Rien n’est sorti aujourd’hui. 1 sortie sur trente jours."},
        {"a second more than thirty days old",
         {{"meteo", avant(midi, 30 * kJour + 1)}},
         midi,
         0,
         0,
         {},
         {},
         "Rien n’est sorti de cet ordinateur."},
        // The clock went back: a row dated tomorrow stays and counts by its date.
        {"a row dated tomorrow",
         {{"meteo", localDate(2026, 6, 15, 9)}, {"moteur", aMidi(16)}},
         midi,
         2,
         1,
         {"moteur", "meteo"},
         {"meteo"},
         "Une sortie aujourd’hui : météo."},
    };
    for (const CasDeResume& cas : cases) {
        SCOPED_TRACE(cas.nom);
        std::vector<V5SortieDeclaree> rows;
        // Numbered hosts make each row distinct, so the check on the latest row below cannot pass
        // with another row of the same motive.
        for (std::size_t i = 0; i < cas.lignes.size(); ++i)
            rows.push_back({cas.lignes[i].motif, "h" + std::to_string(i), cas.lignes[i].quand, true});
        // The rows go in unpruned, so depuis() has to apply the thirty-day limit itself.
        const V5ResumeDesSorties summary = V5ResumeDesSorties::depuis(rows, cas.maintenant);
        EXPECT_EQ(summary.total, cas.total);
        EXPECT_EQ(summary.aujourdhui, cas.aujourdhui);
        EXPECT_EQ(summary.motifs, cas.motifs);
        EXPECT_EQ(summary.motifsDuJour, cas.motifsDuJour);
        EXPECT_EQ(summary.phrase(), cas.phrase);
        if (cas.total == 0) {
            EXPECT_EQ(summary, V5ResumeDesSorties::vide);
        } else {
            ASSERT_TRUE(summary.derniere);
            // This relies on each case listing its rows in time order, which makes the last one
            // the latest, even when it is dated tomorrow.
            EXPECT_EQ(*summary.derniere, rows.back());
        }
    }
}

// The ledger motive by motive, as the first generation's account and settings pages list it: a day of failed model
// downloads, an update check of last week and a motive this build does not know.
TEST(V5FluxDeSortieTest, EachMotiveWithItsCountsLatestHostAndOutcome)
{
    const ScopedTimeZone paris("Europe/Paris");
    const Date maintenant = localDate(2026, 6, 15, 16);
    std::vector<V5SortieDeclaree> rows{
        {"orvanel", "maj.orvanel.app", localDate(2026, 6, 8, 10), true},
        {"abc", "ailleurs.test", localDate(2026, 6, 9, 10), true},
        {"meteo", "vieux.test", localDate(2026, 5, 1, 10), true},  // beyond thirty days
    };
    // Six failed downloads, one an hour from 9 to 14. Only the last has a different host, so the
    // test can tell whether the host shown comes from the latest row.
    for (int heure = 9; heure <= 14; ++heure)
        rows.push_back({"moteur", heure == 14 ? "huggingface.co" : "cdn.test", localDate(2026, 6, 15, heure), false});

    const std::vector<V5FluxDeSortie> flux = V5FluxDeSortie::depuis(rows, maintenant);
    // Four motives go in and three come out, because the weather row of 1 May is 45 days old. The
    // order follows each motive's latest row: 15 June, then 9 June, then 8 June.
    ASSERT_EQ(flux.size(), 3u);
    EXPECT_EQ(flux[0], (V5FluxDeSortie{.motif = "moteur",
                                       .libelle = "Moteur de réponses",
                                       .hote = "huggingface.co",
                                       .total = 6,
                                       .aujourdhui = 6,
                                       .derniere = localDate(2026, 6, 15, 14),
                                       .aAbouti = false}));
    EXPECT_EQ(flux[0].frequence(), u"6 sorties aujourd’hui, la dernière à 14 h 00"_s);
    EXPECT_EQ(flux[1].libelle, "abc") << "an unknown motive reads as stored";
    EXPECT_EQ(flux[2].motif, "orvanel");
    // With no row today, the text falls back to the thirty-day count and gives a date; the
    // engine's text above gives today's count and a time.
    EXPECT_EQ(flux[2].frequence(), u"1 sortie sur trente jours, la dernière le 8 juin"_s);
    EXPECT_TRUE(V5FluxDeSortie::depuis({}, maintenant).empty());
    // The sentence of the same rows counts the same day.
    EXPECT_EQ(V5ResumeDesSorties::depuis(rows, maintenant).aujourdhui, flux[0].aujourdhui);
}
