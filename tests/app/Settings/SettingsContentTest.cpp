// The first-generation settings page without a window: where the cards go for a width, the learned names as
// counted, sorted and shown, the sheet over a temporary home, and one showing's state over the settings, a fake
// login item, a scripted engine and a recording opener.

#include "Defaults/Defaults.h"
#include "Desktop/AutostartEntries.h"
#include "Desktop/LoginServices.h"
#include "Outgoing/V5SortiesDeclarees.h"
#include "LocalTime.h"
#include "ManualClock.h"
#include "MainWindow/AppDelegate.h"
#include "Processes/ProcessLearningStore.h"
#include "ScriptedAIEngine.h"
#include "Settings/SettingsKeys.h"
#include "Settings/Views/LearnedProcessesSheet.h"
#include "Settings/Views/SettingsContentRules.h"
#include "Settings/Views/SettingsContentState.h"
#include "TempHome.h"

#include <QCoreApplication>
#include <QSignalSpy>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Qt::Literals::StringLiterals;
using namespace SettingsContentRules;
using testing::ElementsAre;

namespace {

// A login item held in memory. Tests set current directly to imitate a change made outside the
// page, and refusal to make both operations fail.
class FakeLoginService final : public LoginService {
public:
    LoginServiceStatus status() const override
    {
        // Counted so that a test can prove the page did not ask again; the counter is mutable
        // because status() is const.
        ++statusReads;
        return current;
    }
    std::optional<QString> registerService() override
    {
        // A refusal leaves current as it was, so a page that assumed its request had worked would
        // differ from status().
        if (refusal) return refusal;
        current = afterRegister;
        return std::nullopt;
    }
    std::optional<QString> unregisterService() override
    {
        if (refusal) return refusal;
        current = LoginServiceStatus::notRegistered;
        return std::nullopt;
    }

    LoginServiceStatus current = LoginServiceStatus::notRegistered;
    // Separate from enabled because a registration can succeed and still leave the item waiting
    // for approval.
    LoginServiceStatus afterRegister = LoginServiceStatus::enabled;
    std::optional<QString> refusal;
    mutable int statusReads = 0;
};

// The surroundings of one settings page. The order of the members matters: the time zone is set
// before the clock is given a local date, home exists before the two Defaults stored under it, and
// the ledger comes after the outgoing suite and the clock it points to. The states from make()
// hold pointers into this object, so it must outlive them.
struct Page {
    ScopedTimeZone paris{"Europe/Paris"};
    TempHome home;
    Defaults defaults{Defaults::kStandardSuite, home.configHome() / "Orvanel"};
    // A suite of its own in the same folder, so that what the ledger stores stays apart from the
    // settings the page reads.
    Defaults outgoing{Defaults::kOutgoingSuite, home.configHome() / "Orvanel"};
    ManualClock clock{localDate(2026, 6, 15, 16)};
    V5SortiesDeclarees ledger{&outgoing, clock};
    FakeLoginService login;
    ScriptedAIEngine engine;
    std::vector<QUrl> opened;
    int checks = 0;
    // A test that needs another site or feed assigns it before calling make(), which passes the
    // values on at that moment.
    QString site = u"https://orvanel.example/"_s;
    QUrl feed{u"https://mises-a-jour.example/orvanel.json"_s};

    // Each call gives a new state over the same settings, login item, engine and ledger, which is
    // how the tests stand for the page being shown again.
    std::unique_ptr<SettingsContentState> make()
    {
        return std::make_unique<SettingsContentState>(SettingsContentState::Sources{
            .defaults = &defaults,
            .model = {.defaults = &defaults, .loginItem = &login, .version = u"1.4.2"_s, .build = u"87"_s},
            .engine = &engine,
            .site = site,
            .open = [this](const QUrl& url) { opened.push_back(url); },
            .ledger = &ledger,
            .clock = &clock,
            .checkForUpdates = [this] { ++checks; },
            .updateFeed = feed,
        });
    }
    // Records one outgoing connection as if it happened at the given time. The clock is moved
    // first because the ledger was built on it, and it stays there afterwards: a caller that then
    // wants today's view must set it back.
    void declare(V5MotifDeSortie motif, const std::string& host, Date when)
    {
        clock.setWall(when);
        V5SortiesDeclarees::declarer(motif, host, false, &ledger);
        // Delivers the calls queued for the ledger now, so that an entry passed that way is
        // handled before the clock moves on to the next one.
        QCoreApplication::sendPostedEvents(&ledger, QEvent::MetaCall);
    }
};

TEST(SettingsContentArrangement, TheGridFromTheBreakpointAndTheColumnBelow)
{
    struct Case {
        double width;
        bool grid;
        double available;
        double column;
    };
    // The available width is the window's less 52, on both sides of the breakpoint. In the grid,
    // six columns share what is left after 90 for the five gaps of 18: 1000 gives 948, and (948 -
    // 90) / 6 is 143. In the single column arrangement the column width is 0.
    for (const Case& c : {Case{979.5, false, 927.5, 0}, Case{980, true, 928, (928.0 - 90) / 6},
                          Case{1000, true, 948, 143}, Case{300, false, 248, 0}}) {
        SCOPED_TRACE(c.width);
        const Arrangement arranged = arrange(c.width);
        EXPECT_EQ(arranged.grid, c.grid);
        EXPECT_DOUBLE_EQ(arranged.available, c.available);
        EXPECT_DOUBLE_EQ(arranged.column, c.column);
    }
}

TEST(SettingsContentArrangement, CardsWidthsAndFillInEachArrangement)
{
    const Arrangement grid = arrange(1000);
    ASSERT_EQ(grid.rows.size(), 4u);
    // A card's width is its columns plus the gaps it spans: 4 × 143 + 3 × 18 = 626, 2 × 143 + 18 =
    // 304, and 6 × 143 + 5 × 18 = 948. The spans of a row need not add up to six; the assistant
    // stands alone with four.
    EXPECT_THAT(grid.rows[0],
                ElementsAre(PlacedCard{Card::privacy, 4, 626, true}, PlacedCard{Card::appearance, 2, 304, true}));
    EXPECT_THAT(grid.rows[1], ElementsAre(PlacedCard{Card::assistant, 4, 626, true}));
    EXPECT_THAT(grid.rows[2],
                ElementsAre(PlacedCard{Card::presence, 2, 304, true}, PlacedCard{Card::notifications, 2, 304, true},
                            PlacedCard{Card::data, 2, 304, true}));
    EXPECT_THAT(grid.rows[3], ElementsAre(PlacedCard{Card::about, 6, 948, false}));

    // Below the breakpoint each card has a row to itself and takes the whole available width, 800
    // - 52 = 748, without filling. The cards keep the order they have in the grid, read row by
    // row.
    const Arrangement column = arrange(800);
    std::vector<Card> order;
    for (const auto& row : column.rows) {
        ASSERT_EQ(row.size(), 1u);
        EXPECT_FALSE(row[0].fill);
        EXPECT_DOUBLE_EQ(row[0].width, 748);
        order.push_back(row[0].card);
    }
    EXPECT_THAT(order, ElementsAre(Card::privacy, Card::appearance, Card::assistant, Card::presence,
                                   Card::notifications, Card::data, Card::about));
    // Never narrower than the floors.
    const Arrangement tight = arrange(kBreakpoint);
    // The breakpoint is where the grid's columns are narrowest, (980 - 52 - 90) / 6, about 139.7,
    // so holding the floor here holds it for wider windows too.
    EXPECT_GE(tight.column, kMinimumColumn);
}

TEST(SettingsContentLearned, CountsAndListsDistinctNamesAndReadsAnythingElseAsEmpty)
{
    TempHome home;
    Defaults defaults{Defaults::kStandardSuite, home.configHome() / "Orvanel"};
    struct Case {
        const char* what;
        nlohmann::json stored;  // null: absent
        int count;
    };
    // The braces follow nlohmann's rules: a list made up of pairs that each start with a text
    // becomes an object, and other lists become arrays. So {"make", 3} is an array, while
    // {{"make", true}} is an object. One element of the wrong type empties the whole result: the
    // array with a number counts 0, not 1.
    const std::vector<Case> cases{
        {"absent", nullptr, 0},
        {"a duplicate", {"make", "backup agent", "make"}, 2},
        {"an array holding a number", {"make", 3}, 0},
        {"a text", "make", 0},
        {"an object", {{"make", true}}, 0},
        {"canonically equivalent spellings", {"caf\u00e9", "cafe\u0301"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the previous case stored, so that a case with a null value really runs with
        // the key absent.
        defaults.remove(ProcessLearningStore::kKey);
        if (!c.stored.is_null()) defaults.setValue(ProcessLearningStore::kKey, c.stored);
        EXPECT_EQ(learnedCount(defaults), c.count);
        // The count on the card and the list must agree, duplicates and equivalent spellings
        // included.
        EXPECT_EQ(learnedNames(defaults).size(), c.count);
    }
}

TEST(SettingsContentLearned, SortsByCodePointWithoutLocaleOrCaseFolding)
{
    TempHome home;
    Defaults defaults{Defaults::kStandardSuite, home.configHome() / "Orvanel"};
    // Stored out of order on purpose. The bird's first UTF-16 unit is D83D, below FF21, which is
    // why comparing units would misplace it. Where one name begins another, the shorter comes
    // first, as make before makepkg.
    defaults.setStringArray(ProcessLearningStore::kKey,
                            {"zsh", "make", "makepkg", "Xorg", "7zip", "éditeur", "🐦 bird", "Ａwide"});
    // Code points: a digit, upper case, lower case, then é (U+E9), the full-width A (U+FF21) and the bird
    // (U+1F426), which UTF-16 units alone would put before U+FF21.
    EXPECT_THAT(learnedNames(defaults), ElementsAre(u"7zip"_s, u"Xorg"_s, u"make"_s, u"makepkg"_s, u"zsh"_s,
                                                    u"éditeur"_s, u"Ａwide"_s, u"🐦 bird"_s));
}

TEST(SettingsContentLearned, CapitalisesWordsPartedOnlyBySpacesTabsAndLineEnds)
{
    struct Case {
        QString name;
        QString shown;
    };
    // The first letter of each word is raised and the rest lowered, so MAKE-PKG gives Make-pkg: a
    // hyphen or a dot does not start a new word. The separators come through unchanged, including
    // leading and doubled spaces and the pair \r\n.
    for (const Case& c : {Case{u"backup agent"_s, u"Backup Agent"_s}, Case{u"com.apple.x"_s, u"Com.apple.x"_s},
                          Case{u"backup\tagent"_s, u"Backup\tAgent"_s}, Case{u"a\nb\r\nc"_s, u"A\nB\r\nC"_s},
                          Case{u"MAKE-PKG"_s, u"Make-pkg"_s}, Case{u"  été  x"_s, u"  Été  X"_s}, Case{u""_s, u""_s}}) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(capitalised(c.name), c.shown);
    }
}

TEST(SettingsContentSheet, ListsForgetsOneAndForgetsAll)
{
    TempHome home;
    Defaults defaults{Defaults::kStandardSuite, home.configHome() / "Orvanel"};
    {
        // With nothing stored, loading gives an empty sheet.
        LearnedProcessesSheet absent(defaults);
        absent.load();
        EXPECT_TRUE(absent.isEmpty());
    }
    ProcessLearningStore store(defaults);
    store.markNormal(u"backup agent"_s);
    store.markNormal(u"make"_s);
    LearnedProcessesSheet sheet(defaults);
    sheet.load();
    // Names are kept as stored; the capitalised form appears only in the rows, for display.
    EXPECT_THAT(sheet.names(), ElementsAre(u"backup agent"_s, u"make"_s));
    const QVariantList rows = sheet.rows();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].toMap()[u"shown"_s], u"Backup Agent"_s);
    EXPECT_EQ(rows[0].toMap()[u"tooltip"_s], u"Oublier « Backup Agent »"_s);
    // Only the top row is marked first.
    EXPECT_TRUE(rows[0].toMap()[u"first"_s].toBool());
    EXPECT_FALSE(rows[1].toMap()[u"first"_s].toBool());

    // Takes the stored name, not the capitalised one shown in the row.
    sheet.forget(u"backup agent"_s);
    EXPECT_THAT(sheet.names(), ElementsAre(u"make"_s));
    // The store was created before the sheet removed the name and still reports the change, so it
    // does not answer from an old copy.
    EXPECT_FALSE(store.knownNormal().contains(u"backup agent"_s));
    sheet.forget(u"make"_s);
    EXPECT_TRUE(sheet.isEmpty());
    // The last one forgotten leaves an empty array, not an absent key.
    ASSERT_TRUE(defaults.contains(ProcessLearningStore::kKey));
    EXPECT_EQ(defaults.stringArrayValue(ProcessLearningStore::kKey), std::vector<std::string>{});

    store.markNormal(u"make"_s);
    // The sheet is now empty, so it has to load again before it holds the name just marked.
    sheet.load();
    sheet.forgetAll();
    EXPECT_TRUE(sheet.isEmpty());
    // Unlike forgetting the last name singly, forgetting all removes the key itself.
    EXPECT_FALSE(defaults.contains(ProcessLearningStore::kKey));
}

TEST(SettingsContentSheet, ForgettingANameTakesEveryEquivalentSpellingOffTheStore)
{
    TempHome home;
    Defaults defaults{Defaults::kStandardSuite, home.configHome() / "Orvanel"};
    // The bytes spell é once as U+00E9 and once as e followed by U+0301. The two count as one
    // name, so the sheet lists two names out of three stored texts.
    defaults.setStringArray(ProcessLearningStore::kKey, {"caf\xc3\xa9", "cafe\xcc\x81", "make"});
    LearnedProcessesSheet sheet(defaults);
    sheet.load();
    ASSERT_EQ(sheet.names().size(), 2);
    sheet.forget(sheet.names().first());
    // Only make is left. Had one spelling of café stayed behind, the count would still be 2.
    EXPECT_EQ(learnedCount(defaults), 1);
}

TEST(SettingsContentTexts, StateLinesLearnedSentencesVersionsAndSite)
{
    using Kind = AIEngineState::Kind;
    struct Line {
        Kind kind;
        const char* dot;
        QString text;
    };
    for (const Line& line :
         {Line{Kind::insufficientSpace, "signalHot", u"Espace disque insuffisant"_s},
          Line{Kind::downloading, "ochre", u"Préparation du modèle…"_s},
          Line{Kind::paused, "ochre", u"Téléchargement en pause"_s},
          Line{Kind::error, "signalHot", u"Assistant indisponible"_s},
          Line{Kind::checkingSetup, "benchInkFaint", u"Initialisation…"_s},
          Line{Kind::ready, "signalGood", u"Prêt · tourne sur ton ordinateur · aucune donnée ne sort"_s}}) {
        // A line pairs the colour name of the dot with its text, and both must match.
        EXPECT_EQ(stateLine(line.kind), (StateLine{QString::fromLatin1(line.dot), line.text}));
    }

    // Zero has a sentence of its own, one takes the singular « marqué » and three the plural «
    // marqués ».
    EXPECT_EQ(learnedSentence(0), u"Rien encore — quand tu marques un process « normal », il apparaît ici."_s);
    EXPECT_EQ(learnedSentence(1), u"1 process marqué « normal » — Orvanel ne te les re-signale plus."_s);
    EXPECT_EQ(learnedSentence(3), u"3 process marqués « normal » — Orvanel ne te les re-signale plus."_s);

    EXPECT_EQ(versionText(u"1.4.2"_s, u"87"_s), u"v1.4.2 (87)"_s);
    // Without a version or build the text falls back to 1.0 and a dash.
    EXPECT_EQ(versionText({}, {}), u"v1.0 (—)"_s);

    const Site expected{u"https://orvanel.example/"_s, u"https://orvanel.example/changelog"_s, u"orvanel.example"_s};
    // The address gives the same result with or without its final slash, and the label keeps the
    // host alone.
    EXPECT_EQ(site(u"https://orvanel.example"_s), expected);
    EXPECT_EQ(site(u"https://orvanel.example/"_s), expected);
    // A path in the address is kept, so the changelog hangs below /fr/ and not below the root.
    EXPECT_EQ(site(u"https://orvanel.example/fr/"_s).changelog, u"https://orvanel.example/fr/changelog"_s);
    // Only https with a host is accepted; anything else gives an empty Site, with no link and no
    // label.
    for (const QString& bad : {u"http://orvanel.example"_s, u"orvanel.example"_s, u"https://"_s, u""_s})
        EXPECT_EQ(site(bad), Site{}) << bad.toStdString();
}

TEST(SettingsContentPage, NothingStoredReadsEveryDefaultAndNothingIsWritten)
{
    Page page;
    auto state = page.make();
    state->appear();
    EXPECT_EQ(state->themeRaw(), 0);
    EXPECT_EQ(state->expertIndex(), 0);
    EXPECT_TRUE(state->menuBarIcon());
    EXPECT_FALSE(state->floatingWidget());
    EXPECT_EQ(state->language(), u"fr"_s);
    EXPECT_EQ(state->confirmLevel(), 1);
    EXPECT_FALSE(state->aiSuggestions());
    EXPECT_TRUE(state->criticalAlerts());
    EXPECT_FALSE(state->dailySummary());
    EXPECT_EQ(state->historyRange(), 1);
    EXPECT_EQ(state->learnedCount(), 0);
    // The defaults come from the code: neither appear() nor the reads above may store them, or a
    // value the user never chose would look like a choice.
    EXPECT_TRUE(page.defaults.keys().empty());
}

TEST(SettingsContentPage, ControlsStoreWhatTheyShowAndOddValuesStay)
{
    Page page;
    auto state = page.make();
    // The two-way control shows an index, but the setting is stored as a boolean: 1 is true and 0
    // is false.
    state->setExpertIndex(1);
    EXPECT_EQ(page.defaults.boolValue("orvanel.expertMode"), true);
    state->setExpertIndex(0);
    EXPECT_EQ(page.defaults.boolValue("orvanel.expertMode"), false);
    // A text where a boolean belongs reads as off.
    page.defaults.setString("orvanel.expertMode", "oui");
    EXPECT_EQ(state->expertIndex(), 0);

    for (int level : {0, 1}) {
        state->setConfirmLevel(level);
        EXPECT_EQ(page.defaults.wholeNumberValue("orvanel.confirmLevel"), level);
    }
    state->setHistoryRange(0);
    EXPECT_EQ(page.defaults.wholeNumberValue("orvanel.historyRange"), 0);
    // Out of the options: stored as it is and read back so, so no segment lights.
    page.defaults.setWholeNumber("orvanel.theme", 5);
    page.defaults.setWholeNumber("orvanel.confirmLevel", 3);
    EXPECT_EQ(state->themeRaw(), 5);
    EXPECT_EQ(state->confirmLevel(), 3);
    // Reading an odd value must not correct it in the store.
    EXPECT_EQ(page.defaults.wholeNumberValue("orvanel.theme"), 5);
}

TEST(SettingsContentPage, EachShowingReadsTheLoginItemAndTheLearnedNames)
{
    Page page;
    auto state = page.make();
    state->appear();
    EXPECT_FALSE(state->isLaunchAtLoginEnabled());
    // Taken as a baseline, because the test cares that no further read happens and not how many
    // one showing makes.
    const int reads = page.login.statusReads;
    // Both changes are made behind the page's back, through the login item and the store.
    page.login.current = LoginServiceStatus::enabled;
    ProcessLearningStore(page.defaults).markNormal(u"Make"_s);
    // Still the same showing: nothing is read again by itself.
    QCoreApplication::processEvents();
    EXPECT_EQ(page.login.statusReads, reads);
    EXPECT_FALSE(state->isLaunchAtLoginEnabled());

    auto again = page.make();
    again->appear();
    EXPECT_TRUE(again->isLaunchAtLoginEnabled());
    EXPECT_EQ(again->learnedCount(), 1);
    // The fresh showing's own state starts over.
    state->showProof();
    // The notice belongs to one state object, so opening it in the first does not show it in the
    // second.
    EXPECT_FALSE(again->hasComingSoon());
}

TEST(SettingsContentPage, TheLaunchSwitchShowsWhatTheSystemReportsAndItsRefusal)
{
    Page page;
    auto state = page.make();
    state->appear();

    // The request is accepted but the system still waits for approval: the switch stays off, and
    // that is not an error.
    page.login.afterRegister = LoginServiceStatus::requiresApproval;
    state->setLaunchAtLogin(true);
    EXPECT_FALSE(state->isLaunchAtLoginEnabled());
    EXPECT_FALSE(state->hasLaunchError());

    // The refusal text holds markup to check that it reaches the line as written, with only the
    // prefix added.
    page.login.refusal = u"<b>refusé</b> par la session"_s;
    // Set directly, as the item must be on for the switch to be turned off.
    page.login.current = LoginServiceStatus::enabled;
    state->setLaunchAtLogin(false);
    EXPECT_EQ(state->launchErrorLine(), u"Linux a refusé : <b>refusé</b> par la session"_s);
    // Read again after the refusal: the switch shows the real state.
    EXPECT_TRUE(state->isLaunchAtLoginEnabled());

    // Once the refusal is gone, a successful change must also clear the earlier error line.
    page.login.refusal.reset();
    state->setLaunchAtLogin(false);
    EXPECT_FALSE(state->hasLaunchError());
    EXPECT_FALSE(state->isLaunchAtLoginEnabled());
}

TEST(SettingsContentPage, TheEntrySurvivesALaterThemeChangeWithTheDelegateLive)
{
    Page page;
    const std::filesystem::path program = page.home.write("bin/Orvanel", "#!/bin/sh\n");
    AutostartLoginService entry(u"Orvanel"_s, program, AutostartEntries());
    // The delegate and the page share the settings and the login item. The delegate finishes
    // launching while the item is still off, so putting that earlier state back at the next
    // preferences read would undo the registration made below.
    AppDelegate delegate({.defaults = &page.defaults, .loginItem = &entry});
    delegate.didFinishLaunching();
    SettingsContentState state({.defaults = &page.defaults, .model = {.loginItem = &entry}});
    state.appear();
    state.setLaunchAtLogin(true);
    ASSERT_TRUE(state.isLaunchAtLoginEnabled());
    state.setThemeRaw(2);
    // Lets notifications queued by the theme change arrive before the preferences are also read by
    // a direct call.
    QCoreApplication::processEvents();
    delegate.preferencesLues();
    EXPECT_EQ(entry.status(), LoginServiceStatus::enabled);
}

TEST(SettingsContentPage, TheResetOnlyOnConfirmationAndTheNoticeAgainOnEachRequest)
{
    Page page;
    ProcessLearningStore(page.defaults).markNormal(u"make"_s);
    auto state = page.make();
    state->appear();
    // Each setting is moved away from its default, so a reset that missed one would show in the
    // checks below.
    state->setThemeRaw(2);
    state->setExpertIndex(1);
    state->setMenuBarIcon(false);
    state->setFloatingWidget(true);
    state->setConfirmLevel(0);
    state->setAiSuggestions(true);
    state->setCriticalAlerts(false);
    state->setDailySummary(true);
    state->setHistoryRange(2);
    // Written straight to the settings, under the key that language() reads.
    page.defaults.setString("orvanel.language", "en");

    state->askReset();
    EXPECT_TRUE(state->showResetConfirm());
    // Refusing closes the question and changes nothing.
    state->answerReset(false);
    EXPECT_FALSE(state->showResetConfirm());
    EXPECT_EQ(state->themeRaw(), 2);
    EXPECT_EQ(state->historyRange(), 2);

    state->askReset();
    state->answerReset(true);
    EXPECT_FALSE(state->showResetConfirm());
    EXPECT_EQ(state->themeRaw(), 0);
    EXPECT_EQ(state->expertIndex(), 0);
    EXPECT_TRUE(state->menuBarIcon());
    EXPECT_FALSE(state->floatingWidget());
    EXPECT_EQ(state->language(), u"fr"_s);
    EXPECT_EQ(state->confirmLevel(), 1);
    EXPECT_FALSE(state->aiSuggestions());
    EXPECT_TRUE(state->criticalAlerts());
    EXPECT_FALSE(state->dailySummary());
    EXPECT_EQ(state->historyRange(), 1);
    // Learned names are not preferences: the reset leaves them in place.
    EXPECT_EQ(ProcessLearningStore(page.defaults).knownNormal(), QSet<QString>{u"make"_s});

    // The second round shows that closing the notice does not keep it from opening again.
    for (int round = 0; round < 2; ++round) {
        state->showProof();
        EXPECT_EQ(state->comingSoon(), SettingsContentState::proofNotice());
        state->closeComingSoon();
        EXPECT_FALSE(state->hasComingSoon());
    }
}

TEST(SettingsContentPage, TheSheetClosingCountsTheNamesAgain)
{
    Page page;
    ProcessLearningStore(page.defaults).markNormal(u"make"_s);
    auto state = page.make();
    state->appear();
    EXPECT_EQ(state->learnedCount(), 1);
    EXPECT_EQ(state->learnedButton(), u"Gérer"_s);
    state->openLearned();
    EXPECT_TRUE(state->showLearned());
    // Created without a parent, so the unique_ptr is its only owner.
    std::unique_ptr<LearnedProcessesSheet> sheet(state->makeSheet(nullptr));
    sheet->forgetAll();
    // The page keeps its earlier count while the sheet works on the settings; closing is what
    // makes it count again, here from 1 to 0, and the button follows.
    state->learnedClosed();
    EXPECT_FALSE(state->showLearned());
    EXPECT_EQ(state->learnedCount(), 0);
    EXPECT_EQ(state->learnedButton(), u"Aucun"_s);
}

TEST(SettingsContentPage, ReloadFollowsTheEngineFromPreparingBackToReady)
{
    Page page;
    page.engine.setState(AIEngineState::Kind::ready);
    // The engine leaves ready inside the resume call itself, so the page must already follow it
    // when reload() asks for the resume.
    page.engine.onResume = [&] { page.engine.setState(AIEngineState::Kind::downloading); };
    auto state = page.make();
    int changes = 0;
    QObject::connect(state.get(), &SettingsContentState::engineStateChanged, [&] { ++changes; });
    state->reload();
    EXPECT_EQ(page.engine.resumes, 1);
    EXPECT_EQ(state->stateText(), u"Préparation du modèle…"_s);
    EXPECT_EQ(state->stateDot(), u"ochre"_s);
    page.engine.setState(AIEngineState::Kind::ready);
    EXPECT_EQ(state->stateText(), u"Prêt · tourne sur ton ordinateur · aucune donnée ne sort"_s);
    // One change to downloading and one back to ready. The first ready was set before the page
    // existed and does not count.
    EXPECT_EQ(changes, 2);
    // Without an engine of the window's, the page's stands in its setup check.
    SettingsContentState alone({.defaults = &page.defaults});
    EXPECT_EQ(alone.stateText(), u"Initialisation…"_s);
    // There is no engine to resume here; the call has only to return.
    alone.reload();
}

// The privacy card reads the ledger of outgoing connections: silent only while it holds nothing, and the model's
// download attempts of the day named beside the older update check, never "0 réseau" for the assistant then.
TEST(SettingsContentPage, ThePrivacyCardSaysWhatTheLedgerHolds)
{
    Page page;
    auto state = page.make();
    QSignalSpy changes(state.get(), &SettingsContentState::ledgerChanged);
    EXPECT_EQ(state->privacyTitle(), u"Rien n'est sorti de ton ordinateur."_s);
    EXPECT_TRUE(state->flowChips().isEmpty());
    EXPECT_EQ(state->localChip(), u"0 réseau — 100 % local"_s);

    // Five days before the clock's date: inside the 30 days, but not part of today.
    page.declare(V5MotifDeSortie::orvanel, "orvanel.example", localDate(2026, 6, 10, 9));
    // Hours 8 to 14 give seven attempts on the day itself; with the earlier update check that
    // makes the eight signals counted below.
    for (int heure = 8; heure < 15; ++heure)
        page.declare(V5MotifDeSortie::moteur, "huggingface.co", localDate(2026, 6, 15, heure));
    // The last declaration left the clock at 14:00.
    page.clock.setWall(localDate(2026, 6, 15, 16));
    EXPECT_EQ(changes.count(), 8);

    // The colons kept on their words' lines.
    EXPECT_EQ(state->privacyTitle(), u"7 sorties aujourd’hui\u00A0: moteur de réponses."_s);
    EXPECT_EQ(state->privacyLead(),
              u"L'IA, les scans, l'historique restent ici. Ce que le registre des sorties a noté\u00A0:"_s);
    const QVariantList chips = state->flowChips();
    // The chips are not in the order of declaration: the reason with entries today comes first,
    // counted for the day, then the older one, counted over 30 days.
    ASSERT_EQ(chips.size(), 2);
    EXPECT_EQ(chips[0].toMap(), (QVariantMap{{u"title"_s, u"Moteur de réponses"_s},
                                             {u"subtitle"_s, u"huggingface.co · 7 aujourd’hui"_s}}));
    EXPECT_EQ(chips[1].toMap(), (QVariantMap{{u"title"_s, u"Mises à jour d’Orvanel"_s},
                                             {u"subtitle"_s, u"orvanel.example · 1 en 30 j"_s}}));
    EXPECT_EQ(state->localChip(), u"100 % local, une fois le modèle téléchargé"_s);
}

TEST(SettingsContentPage, TheSiteLinkOpensOnlyAValidAddressAndTheUpdatesLinkChecksWithoutABrowser)
{
    Page page;
    auto state = page.make();
    EXPECT_EQ(state->versionText(), u"v1.4.2 (87)"_s);
    // Names the host of the feed, not its full path and not the site's host.
    EXPECT_EQ(state->updatesDescription(), u"Mises à jour directement depuis mises-a-jour.example."_s);
    state->checkForUpdates();
    EXPECT_EQ(page.checks, 1);
    EXPECT_TRUE(page.opened.empty()) << "a check is not a web page";
    state->openSite();
    EXPECT_THAT(page.opened, ElementsAre(QUrl(u"https://orvanel.example/"_s)));

    page.opened.clear();
    // Only the site is spoiled; the feed and the check stay valid, so the check still runs and
    // brings the total to 2 while the site link opens nothing.
    page.site = u"pas une adresse"_s;
    auto broken = page.make();
    broken->checkForUpdates();
    broken->openSite();
    EXPECT_TRUE(page.opened.empty());
    EXPECT_EQ(page.checks, 2);
    // Without the application's check (a page made alone), the link does nothing.
    SettingsContentState alone(
        {.defaults = &page.defaults, .open = [&](const QUrl& url) { page.opened.push_back(url); }});
    // An opener is given here, so the empty list shows that the link does not fall back to opening
    // a page.
    alone.checkForUpdates();
    EXPECT_TRUE(page.opened.empty());
}

TEST(SettingsContentPage, TheUpdatesLinkNamesTheAddressTheCheckReads)
{
    const struct {
        QUrl feed;
        QString description;
    } cases[] = {
        {QUrl(u"https://mises-a-jour.example/orvanel.json"_s),
         u"Mises à jour directement depuis mises-a-jour.example."_s},
        // The check answers that no address is set: the link says so first, and never names the product site.
        {QUrl(), u"Aucune adresse de mises à jour n’est réglée."_s},
        {QUrl(u"/sans/hote.json"_s), u"Aucune adresse de mises à jour n’est réglée."_s},
    };
    for (const auto& c : cases) {
        // A new page for each case, with its feed set before make(). An address with a path but no
        // host is treated like no address at all.
        Page page;
        page.feed = c.feed;
        EXPECT_EQ(page.make()->updatesDescription(), c.description) << c.feed.toString().toStdString();
    }
}

}  // namespace
