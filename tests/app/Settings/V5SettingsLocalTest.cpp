// The local data card's rules and page values: the connection proof as measured, the retention and its push to
// the agent, the ledger's sentence at the page clock's now, the engine block by standing, the size row, the model
// line and the engine sheet's texts.

#include "AgentServerRunner.h"
#include "Defaults/Defaults.h"
#include "Design/V5/V5Status.h"
#include "Outgoing/V5SortiesDeclarees.h"
#include "Ipc/AgentEndpoint.h"
#include "ManualClock.h"
#include "ScriptedAgentService.h"
#include "Settings/SettingsViewModel.h"
#include "Settings/Views/V5SettingsContent.h"
#include "Settings/Views/V5SettingsLocal.h"
#include "TempHome.h"
#include "XPC/AgentConnection.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;
using Kind = V5SettingsEngineStanding::Kind;

namespace {

// Marks the result as available even for a count of zero, which keeps a measured zero distinct
// from a failed measure. The index goes into the remote address so that the entries differ.
OrvanelConnectionsResult measured(int count)
{
    OrvanelConnectionsResult result;
    result.available = true;
    for (int i = 0; i < count; ++i)
        result.connections.push_back({.process = u"Orvanel"_s,
                                      .proto = u"TCP"_s,
                                      .remote = u"192.0.2."_s + QString::number(i + 1) + u":443"_s,
                                      .state = u"ESTABLISHED"_s});
    return result;
}

TEST(V5SettingsLocalPage, TheProofIsTheMeasureAndNeverAZeroWhenUnmeasured)
{
    struct Case {
        std::optional<int> count;  // none: the measure fails
        QString value;
        QString label;
    };
    // Zero has a label of its own, one takes the singular and twelve the plural. A failed measure
    // gives a dash, since showing 0 would claim something that was not measured.
    for (const Case& c :
         {Case{std::nullopt, u"—"_s, u"mesure indisponible"_s}, Case{0, u"0"_s, u"donnée personnelle envoyée"_s},
          Case{1, u"1"_s, u"connexion sortante ouverte"_s}, Case{12, u"12"_s, u"connexions sortantes ouvertes"_s}}) {
        // A trace of -1 stands for the case where the measure fails.
        SCOPED_TRACE(c.count.value_or(-1));
        TempHome home;
        Defaults defaults;
        // The lambda holds the loop's case by reference, which works because the view model is
        // destroyed at the end of the same pass.
        SettingsViewModel settings({.defaults = &defaults, .sample = [&c](QObject*, auto done) {
                                        done(c.count ? measured(*c.count) : OrvanelConnectionsResult::unavailable());
                                    }});
        V5SettingsContent page({.settings = &settings, .defaults = &defaults, .fullDiskAccess = [] { return true; }});
        EXPECT_EQ(page.proofValue(), u"—"_s);  // before the first measure
        page.appear();
        // Waits on the view model's own flag, since the dash shown for a failed measure looks the
        // same as the one shown before measuring.
        EXPECT_TRUE(QTest::qWaitFor([&] { return settings.didMeasureConnections(); }, 5000));
        EXPECT_EQ(page.proofValue(), c.value);
        EXPECT_EQ(page.proofLabel(), c.label);
    }
}

TEST(V5SettingsLocalPage, RetentionOptionsAndWhatAStoredIndexSelects)
{
    EXPECT_EQ(V5SettingsLocal::retentionOptions(), (QStringList{u"7 jours"_s, u"30 jours"_s, u"90 jours"_s}));
    TempHome home;
    Defaults defaults;
    SettingsViewModel settings({.defaults = &defaults});
    V5SettingsContent page({.settings = &settings, .defaults = &defaults, .fullDiskAccess = [] { return true; }});
    // Counts changes of the selection, which is derived from the stored index and not from the
    // number of days.
    QSignalSpy changed(&page, &V5SettingsContent::retentionChanged);
    EXPECT_EQ(page.retentionSelection(), 1);  // absent: 30 days
    // Going from 2 to 5 keeps 90 days in force but moves the selection from 2 to -1. Signalling on
    // days alone would leave the picker on a choice that is no longer the stored one.
    defaults.setWholeNumber("orvanel.historyRange", 2);
    defaults.setWholeNumber("orvanel.historyRange", 5);
    EXPECT_EQ(page.retentionSelection(), -1);
    EXPECT_EQ(changed.count(), 2);  // both read 90 days, yet the picker changes
    defaults.setWholeNumber("orvanel.historyRange", 0);
    EXPECT_EQ(page.retentionSelection(), 0);
    page.setRetention(7);  // not an option: nothing written
    EXPECT_EQ(defaults.wholeNumberValue("orvanel.historyRange"), 0);
}

// The last retention the scripted agent was told, or none yet.
std::optional<std::int64_t> lastRetention(const ScriptedAgentService& service)
{
    // Calls are read in the order the service lists them and a later one overwrites an earlier
    // one. A call whose first argument is not a 64-bit integer is skipped, and an empty result
    // compares unequal to every number the tests wait for.
    std::optional<std::int64_t> last;
    for (const ScriptedAgentService::Call& call : service.calls())
        if (call.selector == AgentSelector::setRetentionDays && !call.arguments.empty())
            if (const auto* days = std::get_if<std::int64_t>(&call.arguments[0])) last = *days;
    return last;
}

TEST(V5SettingsLocalPage, ChoosingSevenDaysStoresZeroAndTheAgentGetsSevenAtItsNextPoll)
{
    TempHome home;
    Defaults defaults;
    SettingsViewModel settings({.defaults = &defaults});
    V5SettingsContent page({.settings = &settings, .defaults = &defaults, .fullDiskAccess = [] { return true; }});
    ScriptedAgentService service;
    // The server is created on the endpoint's socket path before the client connects to it.
    AgentServerRunner server{service, AgentEndpoint::socketPath()};
    AgentConnection::Options options;
    // A short interval lets several polls fit well inside the waits below.
    options.pollInterval = 50ms;
    AgentConnection client{defaults, systemClock(), options};
    client.connect();
    // Waiting for the default of 30 first shows that the link works, so the 7 seen later can only
    // come from the new choice.
    ASSERT_TRUE(QTest::qWaitFor([&] { return lastRetention(service) == 30; }, 10000));

    // The argument is the option's position, not a number of days: 0 is stored, and the agent is
    // told 7.
    page.setRetention(0);
    EXPECT_EQ(defaults.wholeNumberValue("orvanel.historyRange"), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return lastRetention(service) == 7; }, 10000));
    // A stored 5 is kept as it is; the agent is told 90 days.
    defaults.setWholeNumber("orvanel.historyRange", 5);
    EXPECT_TRUE(QTest::qWaitFor([&] { return lastRetention(service) == 90; }, 10000));
    // Telling the agent 90 days must not rewrite the stored index to 2.
    EXPECT_EQ(defaults.wholeNumberValue("orvanel.historyRange"), 5);
}

TEST(V5SettingsLocalPage, TheLedgerSentenceIsReadAtThePageClocksNow)
{
    TempHome home;
    Defaults defaults;
    // The ledger gets a store with a name of its own, apart from the page's settings.
    Defaults ledgerStore{"com.orvanel.sorties"};
    // The ledger and the page share this clock, so an entry's date and the page's idea of today
    // agree, and time moves only when the test advances it.
    ManualClock clock(Date::fromUnix(1'700'000'000));
    V5SortiesDeclarees ledger(&ledgerStore, clock);
    SettingsViewModel settings({.defaults = &defaults});
    V5SettingsContent page({.settings = &settings,
                            .defaults = &defaults,
                            .ledger = &ledger,
                            .fullDiskAccess = [] { return true; },
                            .clock = &clock});
    EXPECT_EQ(page.ledgerSentence(), u"Rien n’est sorti de cet ordinateur."_s);

    QSignalSpy redraws(&page, &V5SettingsContent::ledgerChanged);
    ledger.ajouter("Téléchargement du modèle", "huggingface.co", true);
    // At least one signal is enough here; the test does not fix how many a single entry causes.
    EXPECT_GE(redraws.count(), 1);
    const QString today = page.ledgerSentence();
    EXPECT_FALSE(today.startsWith(u"Rien n’est sorti"_s)) << today.toStdString();

    // Two days carry the clock past the day of the entry whatever the local time zone. Nothing is
    // added to the ledger, so the sentence has to be worked out when it is read. It now speaks of
    // today alone, unlike the first sentence, because an earlier entry exists.
    clock.advance(std::chrono::hours(48));
    EXPECT_TRUE(page.ledgerSentence().startsWith(u"Rien n’est sorti aujourd’hui."_s))
        << page.ledgerSentence().toStdString();
}

TEST(V5SettingsLocal, TheEngineBlockByStanding)
{
    const QString downloading =
        u"Le modèle pèse environ 2,3 Go. Il est téléchargé une seule fois, puis utilisé hors ligne."_s;
    // The standing is given as its kind, its progress as a fraction, and its own reason text.
    struct Case {
        V5SettingsEngineStanding standing;
        V5Status status;
        QString badge;
        bool bar;
        double progress;
        QString detail;
    };
    // Downloading and checking share one status, but only the download has a bar. The missing case
    // shows the standing's own text, and the bold tags in it must come through unchanged, neither
    // stripped nor escaped.
    for (const Case& c : {
             Case{{Kind::downloading, 0.42, {}}, V5Status::progress, u"téléchargement"_s, true, 0.42, downloading},
             Case{{Kind::missing, 0, u"Il manque 3 Go <b>libres</b>."_s},
                  V5Status::unknown,
                  u"indisponible"_s,
                  false,
                  0,
                  u"Il manque 3 Go <b>libres</b>."_s},
             Case{{Kind::checking, 0, {}},
                  V5Status::progress,
                  u"vérification"_s,
                  false,
                  0,
                  u"Orvanel vérifie si le modèle est présent sur cet ordinateur."_s},
             Case{{Kind::ready, 0, {}}, V5Status::ok, u"actif"_s, false, 0, u"Tout est calculé ici"_s},
             Case{{Kind::paused, 0, {}},
                  V5Status::suspended,
                  u"en pause"_s,
                  false,
                  0,
                  u"Le téléchargement reprendra depuis le début — le service qui le sert ne sait pas reprendre en "
                  u"cours de route."_s},
         }) {
        SCOPED_TRACE(c.badge.toStdString());
        const V5SettingsLocal::EngineBlock block = V5SettingsLocal::engineBlock(c.standing);
        // The block carries its status as a plain integer, so the enum has to be cast for the
        // comparison.
        EXPECT_EQ(block.status, static_cast<int>(c.status));
        EXPECT_EQ(block.badge, c.badge);
        EXPECT_EQ(block.showsBar, c.bar);
        EXPECT_DOUBLE_EQ(block.progress, c.progress);
        EXPECT_EQ(block.detail, c.detail);
    }
}

TEST(V5SettingsLocal, TheSizeRowTheModelLineAndTheSheet)
{
    using Row = V5SettingsLocal::SizeRow;
    // An unknown size and a size of zero bytes read the same: no figure, and an empty unit text.
    EXPECT_EQ(V5SettingsLocal::sizeRow(std::nullopt), (Row{false, u"pas encore téléchargé"_s, {}}));
    EXPECT_EQ(V5SettingsLocal::sizeRow(0), (Row{false, u"pas encore téléchargé"_s, {}}));
    // Sizes are counted in decimal units and written with a comma: 2,400,000,000 bytes divided by
    // 1,000,000,000 gives 2,4.
    EXPECT_EQ(V5SettingsLocal::sizeRow(2'400'000'000), (Row{true, u"2,4"_s, u"Go sur cet ordinateur"_s}));
    EXPECT_EQ(V5SettingsLocal::modelLine(), u"Qwen3-4B · processeur · aucun serveur"_s);
    EXPECT_EQ(V5SettingsLocal::sheetTitle(), u"Qwen3-4B tourne dans Orvanel"_s);
    EXPECT_EQ(V5SettingsLocal::sheetBody(),
              u"Le modèle est chargé dans le processus d’Orvanel — pas de serveur, pas d’appel réseau au moment de "
              u"répondre. Il occupe environ 2,3 Go sur cet ordinateur, téléchargés une seule fois."_s);
    EXPECT_EQ(V5SettingsLocal::sheetReads(), u"Les réponses n’utilisent que les relevés de cet ordinateur."_s);
}

}  // namespace
