/*
 * Checks the account cards' texts and rules as plain functions, then the confirmed erase of the
 * page state. The erase fixture keeps settings, profile, clock, ledger and conversation store in a
 * temporary home and hands pointers to them to V5CompteState through sources. An erase has two
 * independent halves: the measurement history goes through the agent connection and the
 * conversations through the store file, so either can fail while the other succeeds. Callbacks and
 * signals arrive through the event loop, which is why the tests wait with qWaitFor before they
 * compare.
 */
#include "AI/AIStore.h"
#include "Account/Views/V5CompteCartes.h"
#include "Account/Views/V5CompteState.h"
#include "Design/V5/V5Format.h"
#include "AgentServerRunner.h"
#include "Defaults/Defaults.h"
#include "FakeFileChooser.h"
#include "Outgoing/V5SortiesDeclarees.h"
#include "ManualClock.h"
#include "ScriptedAgentService.h"
#include "System/LocalFootprint.h"
#include "System/V5Profile.h"
#include "TempHome.h"
#include "XPC/AgentConnection.h"
#include "Ipc/AgentEndpoint.h"

#include <QDateTime>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
namespace C = V5CompteCartes;

namespace {

QString valueOf(const std::vector<C::Fait>& facts, const QString& label)
{
    for (const C::Fait& fact : facts)
        if (fact.label == label) return fact.value;
    // Differs from the "—" of an unread value, so a fact that is missing altogether cannot pass
    // for one that could not be read.
    return u"(absent)"_s;
}

TEST(V5CompteCartes, MachineFacts)
{
    // The members not named here keep their defaults. Unread values must still give all eight
    // facts, in the same order, with a dash in place of each figure.
    const C::Machine unreadable{.modelName = u"Ordinateur"_s,
                                .osVersion = u"Debian GNU/Linux 12 bookworm"_s,
                                .timeZoneId = u"America/Argentina/Buenos_Aires"_s};
    const std::vector<C::Fait> facts = C::faitsMachine(unreadable);
    // Stops the test on a wrong size, as the loop below indexes eight entries.
    ASSERT_EQ(facts.size(), 8u);
    const QStringList labels{u"Modèle"_s,  u"Processeur"_s,    u"Mémoire"_s,         u"Disque"_s,
                             u"Système"_s, u"Allumé depuis"_s, u"Langue · fuseau"_s, u"Numéro de série"_s};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(facts[i].label, labels[i]);
    EXPECT_EQ(valueOf(facts, u"Modèle"_s), u"Ordinateur"_s);
    EXPECT_EQ(valueOf(facts, u"Processeur"_s), u"—"_s);
    EXPECT_EQ(valueOf(facts, u"Mémoire"_s), u"—"_s);
    EXPECT_EQ(valueOf(facts, u"Disque"_s), u"—"_s);
    EXPECT_EQ(valueOf(facts, u"Système"_s), u"Debian GNU/Linux 12 bookworm"_s);  // whole
    // Only the last part of the zone is shown, with its underscore turned into a space; the unread
    // language keeps its place as a dash.
    EXPECT_EQ(valueOf(facts, u"Langue · fuseau"_s), u"— · Buenos Aires"_s);
    EXPECT_EQ(valueOf(facts, u"Numéro de série"_s), u"—"_s);

    const C::Machine read{.modelName = u"ThinkPad"_s,
                          .processorBrand = u"Intel(R) Core(TM) i7"_s,
                          .physicalCores = 4,
                          .memoryBytes = 17'179'869'184,
                          .diskGB = 512,
                          .osVersion = u"Debian GNU/Linux 12 bookworm"_s,
                          .uptime = u"2 jours"_s,
                          .language = u"Français"_s,
                          .timeZoneId = u"UTC"_s,
                          .serialNumber = u"PF-123"_s};
    const std::vector<C::Fait> full = C::faitsMachine(read);
    EXPECT_EQ(valueOf(full, u"Processeur"_s), u"Intel(R) Core(TM) i7 · 4 cœurs"_s);
    // Memory is counted in units of 2^30: 17,179,869,184 / 1,073,741,824 = 16. Units of 10^9 would
    // show 17.
    EXPECT_EQ(valueOf(full, u"Mémoire"_s), u"16 Go"_s);
    // A MemTotal of 24,678,064 KiB is 23.5 units of 2^30: 24 Go here as on the overview, never the decimal 25.
    C::Machine desktop = read;
    desktop.memoryBytes = 24'678'064ull * 1024;
    // Compared with the shared formatter and then with a literal, so neither a drift between the
    // two pages nor a change in the formatter goes unnoticed.
    EXPECT_EQ(valueOf(C::faitsMachine(desktop), u"Mémoire"_s), V5Format::memoryFigure(24'678'064ull * 1024) + u" Go"_s);
    EXPECT_EQ(valueOf(C::faitsMachine(desktop), u"Mémoire"_s), u"24 Go"_s);
    EXPECT_EQ(valueOf(full, u"Disque"_s), u"512 Go"_s);
    EXPECT_EQ(valueOf(full, u"Langue · fuseau"_s), u"Français · UTC"_s);  // a zone without "/" whole
    EXPECT_EQ(C::pucEtCoeurs(u"Intel"_s, std::nullopt), u"Intel"_s);      // no topology: the brand alone
    // Zero cores is treated like an unread count and is not printed as "0 cœurs".
    EXPECT_EQ(C::pucEtCoeurs(u"Intel"_s, 0), u"Intel"_s);
    EXPECT_EQ(C::pucEtCoeurs(std::nullopt, 4), u"4 cœurs"_s);  // the brand unread: the cores alone
    EXPECT_EQ(C::zonePlace(u"Europe/Paris"_s), u"Paris"_s);
}

TEST(V5CompteCartes, SizeFigures)
{
    // The unit follows the raw byte count and not the rounded figure: 999,500,000 rounds to 1000
    // but stays in Mo, and Go begins at 1,000,000,000. 400,000 bytes would round to 0, so it reads
    // "< 1", as does 0 itself. 1,250,000,000 gives "1,2" and not "1,3".
    const std::tuple<std::int64_t, const char16_t*, const char16_t*> cases[] = {
        {999'499'999, u"999", u"Mo"}, {999'500'000, u"1000", u"Mo"},  {1'000'000'000, u"1,0", u"Go"},
        {400'000, u"< 1", u"Mo"},     {1'250'000'000, u"1,2", u"Go"}, {0, u"< 1", u"Mo"},
    };
    for (const auto& [bytes, figure, unit] : cases) {
        SCOPED_TRACE(bytes);
        const C::Taille t = C::taille(bytes);
        EXPECT_TRUE(t.isMeasured);
        EXPECT_EQ(t.figure, QString::fromUtf16(figure));
        EXPECT_EQ(t.unit, QString::fromUtf16(unit));
    }
    // No size at all is not the same as a size of 0, which the last case above treats as measured.
    EXPECT_FALSE(C::taille(std::nullopt).isMeasured);
    EXPECT_EQ(C::tailleLegende(C::taille(5'000'000)), u"Mo d’historique local"_s);
}

TEST(V5CompteCartes, EraseRuleAndSubject)
{
    // The first argument is the history's size and the second the number of conversations. A known
    // size permits the erase even at 0, while a count must be above 0 to permit it alone.
    EXPECT_FALSE(C::peutEffacer(std::nullopt, std::nullopt));
    EXPECT_FALSE(C::peutEffacer(std::nullopt, 0));
    EXPECT_TRUE(C::peutEffacer(std::nullopt, 3));
    EXPECT_TRUE(C::peutEffacer(0, std::nullopt));
    // Known parts are joined with a middle dot and a count of 0 is left out, so 12,000,000 bytes
    // with no conversation reads "12 Mo". With neither part known, the subject falls back to the
    // whole history.
    EXPECT_EQ(C::sujetEffacement(std::nullopt, std::nullopt), u"Tout l’historique local"_s);
    EXPECT_EQ(C::sujetEffacement(std::nullopt, 3), u"3 conversations"_s);
    EXPECT_EQ(C::sujetEffacement(12'000'000, 1), u"12 Mo · 1 conversation"_s);
    EXPECT_EQ(C::sujetEffacement(12'000'000, 0), u"12 Mo"_s);
    EXPECT_EQ(C::texteEchec({}), u""_s);
    // One sentence covers whatever failed: the second subject is joined with "ni", and an empty
    // list gives an empty text.
    EXPECT_EQ(C::texteEchec({QString::fromUtf16(C::kEchecHistorique)}),
              u"Rien n’a été effacé pour l’historique de mesures."_s);
    EXPECT_EQ(C::texteEchec({QString::fromUtf16(C::kEchecHistorique), QString::fromUtf16(C::kEchecConversations)}),
              u"Rien n’a été effacé pour l’historique de mesures ni les conversations."_s);
}

TEST(V5CompteCartes, RetentionAndDataFacts)
{
    // The setting is an index that is clamped at both ends: -1 gives the same 7 days as 0, and 5
    // gives the longest period, 90.
    EXPECT_EQ(C::retentionDays(5), 90);
    EXPECT_EQ(C::retentionDays(-1), 7);
    EXPECT_EQ(C::retentionDays(1), 30);
    const auto facts = C::faitsDonnees(0, std::nullopt);
    EXPECT_EQ(valueOf(facts, u"Conservation"_s), u"7 jours"_s);
    EXPECT_EQ(valueOf(facts, u"Conversations"_s), u"—"_s);
    EXPECT_EQ(valueOf(C::faitsDonnees(2, 3), u"Conversations"_s), u"3"_s);
}

TEST(V5CompteCartes, EngineNameAndWeight)
{
    // Takes what follows the last "/" and keeps its first two non-empty pieces between dashes.
    // "org//--a--b-c" leaves "--a--b-c", whose pieces are a, b and c, hence "a-b".
    EXPECT_EQ(C::modelShortName(), u"Qwen3-4B"_s);
    EXPECT_EQ(C::modelShortName(u"Qwen3-4B-Instruct"_s), u"Qwen3-4B"_s);  // without "/"
    EXPECT_EQ(C::modelShortName(u"org/Modele"_s), u"Modele"_s);           // one part
    EXPECT_EQ(C::modelShortName(u"org//--a--b-c"_s), u"a-b"_s);
    EXPECT_EQ(C::modelShortName(u""_s), u""_s);
    // One byte short of 1,000,000, so the text avoids showing a zero. An absent weight is worded
    // as a download still to come, not as a size.
    EXPECT_EQ(C::poidsMoteur(999'999), u"moins d'1 Mo"_s);
    EXPECT_EQ(C::poidsMoteur(std::nullopt), u"pas encore téléchargé"_s);
    EXPECT_EQ(valueOf(C::faitsApplication(2'300'000'000), u"Moteur"_s), u"Qwen3-4B · processeur"_s);
    EXPECT_EQ(valueOf(C::faitsApplication(2'300'000'000), u"Poids du moteur"_s), u"2,3 Go"_s);
}

// The page state over throw-away stores, a scripted agent and a ledger of its own.
class CompteEraseTest : public testing::Test {
protected:
    // Plants things that an erase must leave alone: a model file, a first name and a theme.
    // Creating the models folder also creates the parent folder of storePath.
    CompteEraseTest()
    {
        std::filesystem::create_directories(models);
        std::ofstream(models / "weights.safetensors") << "weights";
        profile.setFirstName(u"Jeanne"_s);
        defaults.setWholeNumber("orvanel.theme", 2);
    }

    V5CompteState::Sources sources(AgentConnection* connection, std::chrono::milliseconds bound = 60s)
    {
        // The state receives pointers into the fixture and a lambda that captures it, so it must
        // not outlive the fixture; the tests keep it as a local. A null connection stands for an
        // absent agent.
        return {
            .defaults = &defaults,
            .clock = &clock,
            .profile = &profile,
            .historyBytes = [] { return std::optional<std::int64_t>(5'000'000); },
            .modelBytes = {},
            .counter = std::make_shared<ConversationStoreCounter>(storePath),
            .accountFullName = {},
            .region = {},
            .pool = nullptr,
            .machine = {},
            .hostName = {},
            .connection = connection,
            .storePath = [this] { return storePath; },
            .eraseAnswerBound = bound,
            .sorties = &ledger,
            .appVersion = u"1.0"_s,
        };
    }
    // A store holding one conversation, left open as the engine's is.
    std::unique_ptr<AIStore> engineStore()
    {
        auto opened = AIStore::open(storePath, clock);
        EXPECT_TRUE(opened);
        std::unique_ptr<AIStore> store = *std::move(opened);
        bool made = false;
        // The session is created asynchronously, so the wait below makes sure that it exists
        // before a test counts or erases it.
        store->fetchOrCreateCurrentSession(&context, [&](AIStoreResult<AISession>) { made = true; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return made; }, 10000));
        return store;
    }
    static bool erase(V5CompteState& state)
    {
        bool measured = false;
        // The inner connection is made only once erased has been emitted. A count still arriving
        // from an earlier appear therefore cannot end the wait; only the recount that follows the
        // erase does.
        QObject::connect(&state, &V5CompteState::erased, &state, [&] {
            QObject::connect(&state, &V5CompteState::conversationsChanged, &state, [&] { measured = true; });
        });
        // Asking only opens the confirmation; the second call is what erases.
        state.demanderEffacement();
        state.confirmerEffacement();
        return QTest::qWaitFor([&] { return measured; }, 20000);
    }

    // Declared first because the members below build their paths from it; it is also destroyed
    // last, after the objects that use those paths.
    TempHome home;
    Defaults defaults{Defaults::kStandardSuite, home.configHome() / "Orvanel"};
    // The ledger has a suite of its own, so its lines do not mix with the settings whose keys the
    // tests compare.
    Defaults ledgerDefaults{"com.orvanel.sorties", home.configHome() / "Orvanel"};
    FakeFileChooser chooser;
    V5Profile profile{defaults, chooser};
    // Ten in the morning local time: moving by whole days stays on the intended date even when the
    // clocks change by an hour.
    ManualClock clock{Date::fromUnix(QDateTime(QDate(2026, 5, 4), QTime(10, 0)).toSecsSinceEpoch())};
    V5SortiesDeclarees ledger{&ledgerDefaults, clock};
    std::filesystem::path storePath = home.dataHome() / "Orvanel/ai.sqlite";
    std::filesystem::path models = home.dataHome() / "Orvanel/models";
    QObject context;
};

TEST_F(CompteEraseTest, WithoutTheAgentOnlyTheHistoryFails)
{
    const auto engine = engineStore();  // holds the file open
    ledger.ajouter("meteo", "api.exemple.example", true);
    // Done before the keys are noted because appear records the day of use too. The second record
    // of the same date adds neither a day nor a key.
    LocalFootprint::recordUsageToday(clock.wallNow(), defaults);
    const std::vector<std::string> keysBefore = defaults.keys();
    V5CompteState state(sources(nullptr));
    state.appear();
    // Waits for the count of 1, so that the 0 read after the erase is a real change and not a
    // figure that never arrived.
    ASSERT_TRUE(QTest::qWaitFor([&] { return state.conversations() == 1; }, 20000));
    ASSERT_TRUE(erase(state));
    EXPECT_EQ(state.eraseFailureText(), u"Rien n’a été effacé pour l’historique de mesures."_s);
    EXPECT_EQ(state.conversations(), 0);
    // Nothing else is touched.
    EXPECT_EQ(defaults.keys(), keysBefore);
    EXPECT_EQ(defaults.stringValue(V5Profile::kFirstNameKey), "Jeanne");
    EXPECT_EQ(LocalFootprint::usageDays(defaults), 1);
    EXPECT_EQ(ledger.lignes().size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(models / "weights.safetensors"));
}

TEST_F(CompteEraseTest, BothFailuresAndASuccessClearsThem)
{
    // A database file cannot be opened at a path held by a folder, which makes the conversations
    // half fail along with the history half.
    std::filesystem::create_directories(storePath);  // a folder where the store should be
    V5CompteState state(sources(nullptr));
    ASSERT_TRUE(erase(state));
    EXPECT_EQ(state.eraseFailureText(), u"Rien n’a été effacé pour l’historique de mesures ni les conversations."_s);

    // Removes the folder only because it is empty. The next state then starts with no store at
    // that path, and the erase does not count this as a failure.
    std::filesystem::remove(storePath);
    ScriptedAgentService service;
    service.setEraseReply(true);
    AgentServerRunner server{service, AgentEndpoint::socketPath()};
    AgentConnection client{defaults, clock, AgentConnection::Options{}};
    client.connect();
    ASSERT_TRUE(QTest::qWaitFor([&] { return client.holdsConnection(); }, 10000));
    V5CompteState connected(sources(&client));
    connected.demanderEffacement();
    connected.annulerEffacement();  // cancelling erases nothing
    EXPECT_FALSE(connected.confirmingErase());
    ASSERT_TRUE(erase(connected));
    EXPECT_EQ(connected.eraseFailureText(), u""_s);
    EXPECT_EQ(connected.eraseFailures(), std::vector<QString>{});
    // An empty failure list alone could come from never asking, so this checks that the service
    // was really called.
    EXPECT_GE(service.callCount(), 1u);
}

TEST_F(CompteEraseTest, ASilentAgentCountsAsFalseOnceTheBoundPasses)
{
    const auto engine = engineStore();
    ScriptedAgentService service;
    // Holds back the reply to this one request, so the connection is up but the erase gets no
    // answer until releaseHeld.
    service.hold(AgentSelector::eraseHistory);
    AgentServerRunner server{service, AgentEndpoint::socketPath()};
    AgentConnection client{defaults, clock, AgentConnection::Options{}};
    client.connect();
    ASSERT_TRUE(QTest::qWaitFor([&] { return client.holdsConnection(); }, 10000));
    // The short bound turns the silence into a failure after 50 ms instead of the fixture's usual
    // 60 s.
    V5CompteState state(sources(&client, 50ms));
    ASSERT_TRUE(erase(state));
    EXPECT_EQ(state.eraseFailureText(), u"Rien n’a été effacé pour l’historique de mesures."_s);
    EXPECT_EQ(state.conversations(), 0);  // erased all the same
    service.releaseHeld();                // a late answer changes nothing
    QCoreApplication::processEvents();
    EXPECT_EQ(state.eraseFailures().size(), 1u);
}

TEST_F(CompteEraseTest, LedgerSentences)
{
    V5CompteState state(sources(nullptr));
    EXPECT_EQ(state.ledgerSentence(), u"Rien n’est sorti de cet ordinateur."_s);
    // The clock is set back to date an entry three days ago, then returned. That entry falls
    // outside today but inside the thirty days, hence "1 sortie".
    clock.advance(-3 * 24h);
    ledger.ajouter("meteo", "api.exemple.example", true);
    clock.advance(3 * 24h);
    EXPECT_EQ(state.ledgerSentence(), u"Rien n’est sorti aujourd’hui. 1 sortie sur trente jours."_s);
    ledger.ajouter("meteo", "api.exemple.example", true);
    EXPECT_EQ(state.ledgerSentence(), u"Une sortie aujourd’hui : météo."_s);
}

}  // namespace
