// The security page's frame over its real models (the audit model over scripted probes, the startup model over a
// scripted machine, a manual clock, openers and a picker that record): the first check, the startup measure, the
// checks on return to the application, the purge of accepted findings, the settings addresses and the three alerts;
// the analysis scene's states as rules; and the gestures of the findings, the desks and the inspection.

#include "Security/Views/V5SecurityScene.h"
#include "V5SecurityTestSupport.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

using namespace Qt::StringLiterals;
using namespace V5SecurityTest;
using testing::ElementsAre;
using Step = SecurityScanStep;
using State = HygieneCheck::State;
using ID = HygieneCheck::ID;

namespace {

// GoogleTest builds a new Frame for each TEST_F, so the page, models, probes and recorded lists
// all start afresh. Every step a test depends on, such as a finished scan or an accepted key, must
// therefore be set up in its own body.
class Frame : public testing::Test, public PageFixture {};

}  // namespace

// Covers both halves of a first appearance: the security scan and the count of startup items. Two
// entries are loaded, one ordinary and one leftover, hence a count of 2 with 1 orphan.
TEST_F(Frame, FirstAppearanceChecksOnceAndMeasuresTheStartupItems)
{
    // The entries must be in place before appear(), which takes the startup measure.
    startup.load({V5StartupTest::cuttable("a"), V5StartupTest::leftover("b")});
    page->appear();
    EXPECT_TRUE(model.isLoading());
    page->appear();  // while the check runs: no second one
    // Lets the held-open question be settled: had the second appear() queued another scan, the
    // count below would exceed 1.
    finishScan();
    EXPECT_EQ(scans(), 1u);
    EXPECT_TRUE(model.startupMeasured());
    EXPECT_EQ(model.startupCount(), 2);
    EXPECT_EQ(model.startupOrphans(), 1);
    EXPECT_TRUE(page->presentation().hasScanned);
    // The leftover is an orphan: a persistence threat to review.
    EXPECT_EQ(page->pageContext(), u"6 domaines veillés · 1 à examiner · 2 non lus"_s);
}

// The scan and the startup measure are decided separately. The finished scan lets appear() skip a
// new one, yet the startup items have not been counted and still must be.
TEST_F(Frame, AModelAlreadyLoadedIsNotCheckedAgainButStillMeasured)
{
    scanToEnd();
    startup.load({V5StartupTest::cuttable("a")});
    page->appear();
    // Gives any work queued by appear() a chance to run before the checks. Without it, a scan
    // started late would escape the two expectations on loading and count.
    settle();
    EXPECT_FALSE(model.isLoading());
    EXPECT_EQ(scans(), 1u);
    EXPECT_TRUE(model.startupMeasured());
    EXPECT_EQ(model.startupCount(), 1);
}

// Zero is a measured value and must replace the earlier one. The counts go from 2 items and 1
// orphan to 0 and 0; a page that ignored an empty list would go on showing the old figures.
TEST_F(Frame, StartupEntriesGoingToNoneRecordZero)
{
    startup.load({V5StartupTest::cuttable("a"), V5StartupTest::leftover("b")});
    page->appear();
    finishScan();
    // Emptying the machine changes nothing by itself: the startup model reads it again on
    // reload(), and the page then passes the new counts to the audit model.
    startup.machine->entries.clear();
    startup.model.reload();
    settle();
    EXPECT_EQ(model.startupCount(), 0);
    EXPECT_EQ(model.startupOrphans(), 0);
}

// Pins the boundary of the five-minute rule. Exactly 300 seconds after the last scan is still
// fresh; 300.001 seconds is not. Before a first scan there is no date to compare, and activation
// starts nothing.
TEST_F(Frame, ActivationChecksAgainOnlyAfterFiveMinutes)
{
    page->becameActive();  // before any check: nothing
    EXPECT_FALSE(model.isLoading());
    EXPECT_EQ(scans(), 0u);

    scanToEnd();
    // The scan has ended, so lastScan() holds a value and may be dereferenced. Both clock settings
    // below are offsets from this date, which keeps the test independent of the real time.
    const Date checked = *model.lastScan();
    clock.setWall(Date(checked.secondsSinceReference() + 300));
    page->becameActive();
    EXPECT_FALSE(model.isLoading());
    clock.setWall(Date(checked.secondsSinceReference() + 300.001));
    // Emitting the signal instead of calling becameActive() also proves that the page is connected
    // to the application's state, not just that its method works.
    emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);  // the application's own notice
    EXPECT_TRUE(model.isLoading());
    finishScan();
    EXPECT_EQ(scans(), 2u);
}

// Opening the settings sets awaitingSettings(), and the next activation uses it up. Of the three
// activations here, the first two follow a visit and scan whatever the age of the last one; the
// third follows none and falls under the age rule, which leaves 2 scans.
TEST_F(Frame, ReturnFromTheSettingsForcesACheckOnce)
{
    page->openSettings(u"x-apple.systempreferences:com.apple.Users-Groups-Settings.extension"_s);
    EXPECT_TRUE(page->awaitingSettings());
    page->becameActive();  // even before any check
    EXPECT_TRUE(model.isLoading());
    finishScan();
    EXPECT_FALSE(page->awaitingSettings());

    page->openSettings(std::nullopt);
    page->becameActive();  // a fresh check: forced all the same
    EXPECT_TRUE(model.isLoading());
    finishScan();
    page->becameActive();  // no settings this time: the five-minute rule
    EXPECT_FALSE(model.isLoading());
    EXPECT_EQ(scans(), 2u);
}

// A usable address is passed on untouched. A missing one and a text that is no address both end on
// the security pane, so three requests give three openings, in the order they were made.
TEST_F(Frame, SettingsAddressesFallBackToTheSecurityPane)
{
    page->openSettings(u"x-apple.systempreferences:com.apple.Profiles-Settings.extension"_s);
    page->openSettings(std::nullopt);
    page->openSettings(u"pas une adresse"_s);
    EXPECT_THAT(opened, ElementsAre(u"x-apple.systempreferences:com.apple.Profiles-Settings.extension"_s,
                                    u"x-apple.systempreferences:com.apple.preference.security"_s,
                                    u"x-apple.systempreferences:com.apple.preference.security"_s));
}

// A settings gesture whose address opens nothing on this desktop is not offered anywhere on the page: not on the
// findings, not on the rows of a detail, not in the alert of a refused reset, and asking for it opens nothing.
TEST_F(Frame, SettingsThatOpenNothingHereOfferNoButton)
{
    const QString firewall = u"x-apple.systempreferences:com.apple.Network-Settings.extension?Firewall"_s;
    const QString encryption = u"x-apple.systempreferences:com.apple.settings.PrivacySecurity.extension?FileVault"_s;
    // Both checks fall with the same state, so the two findings differ in just their id and
    // address. Any difference in the offered button then comes from whether the address can be
    // opened.
    std::vector<HygieneCheck> list = checks({{ID::fileVault, State::attention}, {ID::firewall, State::attention}});
    // Each check receives its own settings address before the probes hand the list to the scan;
    // the finding built from the check carries that address in its action.
    for (HygieneCheck& one : list) {
        if (one.id == ID::fileVault) one.settingsURL = encryption;
        if (one.id == ID::firewall) one.settingsURL = firewall;
    }
    probes->answer({.checks = list,
                    .ledger = {.grants = {TCCGrant{.client = u"org.app"_s,
                                                   .accesses = {{TCCService::camera, TCCAuthValue::granted}}}},
                               .isReadable = true},
                    .ports = {.readable = true}});
    // A second page over the same model, startup items, shell and accepted findings as the
    // fixture's page. Its canOpenAddress accepts the firewall address and nothing else, so
    // comparing the two pages isolates the effect of that test. The callback refers to the local
    // firewall string, which is declared earlier and so outlives the page.
    V5SecurityContent here({.model = &model,
                            .startup = &startup.model,
                            .shell = &shell,
                            .assumed = &assumed,
                            .clock = &clock,
                            .openAddress = opener(),
                            .canOpenAddress = [&](const QString& address) { return address == firewall; },
                            .openers = openers()});
    scanToEnd();

    // Three answers are kept apart: no value when no finding has the id, false when it is there
    // without an action, true when it has one. A finding missing altogether thus fails the
    // comparison with false instead of passing for a hidden button.
    const auto actionOf = [&](const V5SecurityPresentation& p, const QString& id) -> std::optional<bool> {
        for (const V5SecurityFinding& finding : p.findings)
            if (finding.id == id) return finding.action.has_value();
        return std::nullopt;
    };
    const QString encryptionID = u"check:"_s + HygieneCheck::rawValue(ID::fileVault);
    const QString firewallID = u"check:"_s + HygieneCheck::rawValue(ID::firewall);
    EXPECT_EQ(actionOf(here.presentation(), encryptionID), false);
    EXPECT_EQ(actionOf(here.presentation(), firewallID), true);
    // The page that can open everything keeps both: the difference is this desktop's, not the finding's.
    EXPECT_EQ(actionOf(page->presentation(), encryptionID), true);
    // Walks every other place where the page can offer an action: the exceptions of each watch and
    // the rows of each fact's detail. Details that are not Ready hold no rows to check, so get_if
    // returns null and they are passed over.
    for (const V5SecurityWatch& watch : here.presentation().watches) {
        for (const V5SecurityFinding& finding : watch.exceptions)
            if (finding.action) { EXPECT_TRUE(here.canPerform(*finding.action)) << finding.id.toStdString(); }
        for (const V5SecurityFact& fact : watch.facts)
            if (fact.detail)
                if (const auto* ready = std::get_if<V5SecurityDetail::Ready>(&fact.detail->source))
                    for (const V5SecurityDetail::Row& row : ready->rows)
                        if (row.action) { EXPECT_TRUE(here.canPerform(*row.action)) << row.id.toStdString(); }
    }

    // A refused address must leave awaitingSettings() unset. Otherwise the next activation would
    // force a scan for a settings visit that did not take place.
    here.openSettings(encryption);
    here.openSettings(std::nullopt);  // the security pane has no panel here either
    EXPECT_TRUE(opened.empty());
    EXPECT_FALSE(here.awaitingSettings());
    here.openSettings(firewall);
    EXPECT_THAT(opened, ElementsAre(firewall));

    // The camera's list opens nothing here: the refused reset only closes.
    model.resetAccess(u"org.app"_s, TCCService::camera);
    // The refusal arrives asynchronously. The loop reads the value before it waits, so an error
    // already set when the spy is created is not missed, and the 10-second limit turns a refusal
    // that does not come into a failure instead of a hang.
    QSignalSpy error(&model, &SecurityLumenoViewModel::resetErrorChanged);
    while (!model.resetError()) ASSERT_TRUE(error.wait(10'000));
    settle();
    // The same model error gives one button on this page and two on the fixture's page, which can
    // open the camera's list. Here the button that remains closes the alert.
    const QVariantList buttons = here.alertForView()[u"buttons"_s].toList();
    ASSERT_EQ(buttons.size(), 1);
    EXPECT_EQ(buttons[0].toMap()[u"action"_s].toString(), u"close"_s);
    EXPECT_EQ(page->alertForView()[u"buttons"_s].toList().size(), 2);
}

// Accepted findings are purged when a completed scan no longer reports them. A partial scan proves
// nothing about what it did not reach, so it may move the date but must leave the accepted keys
// alone.
TEST_F(Frame, AnInterruptedCheckMovesTheDateWithoutPurging)
{
    probes->answer({.checks = checks({{ID::firewall, State::attention}}), .ports = {.readable = true}});
    assumed.dismiss(u"check:sip#critical"_s);  // a check that no longer falls
    // The hold must be set before scan(), and the interruption must come while the probe is held.
    // Released any earlier, the scan could run to its end and purge the key, and the test would no
    // longer exercise an interruption.
    probes->hold("privacy");
    model.scan();
    probes->waitUntilHeld();
    model.interruptScan();
    probes->release();
    finishScan();
    EXPECT_TRUE(model.wasInterrupted());
    EXPECT_TRUE(model.lastScan().has_value());
    EXPECT_THAT(assumed.ids(), ElementsAre(u"check:sip#critical"_s));

    // The same answers, now read to the end: the firewall is the sole check that falls, so the
    // accepted key for sip matches no finding and is dropped.
    scanToEnd();
    EXPECT_FALSE(model.wasInterrupted());
    EXPECT_TRUE(assumed.ids().isEmpty());
}

// Each piece of view state is given a value other than its default, so that a switch of mode which
// reset any of them would show.
TEST_F(Frame, ExpertModeSwitchedKeepsTheViewState)
{
    page->openAnalysis(true);
    page->openReport();
    page->setOpenedDomain(V5SecurityDomain::network);
    page->setOpenFact(u"network:listen"_s);
    page->setSelectedID(u"check:firewall"_s);
    page->setSearch(u"pare"_s);
    page->setFilter(V5SecurityPresentation::Filter::of(V5SecurityFamily::macOSProtections));
    // Created after the setters, so that it counts the notices of the mode switch and not those of
    // the preparation.
    QSignalSpy changed(page.get(), &V5SecurityContent::changed);
    shell.setExpertMode(true);
    EXPECT_GE(changed.count(), 1);
    EXPECT_TRUE(page->expertMode());
    EXPECT_TRUE(page->showingAnalysis());
    EXPECT_TRUE(page->showingReport());
    EXPECT_TRUE(page->analysisArmed());
    EXPECT_EQ(page->openedDomain(), V5SecurityDomain::network);
    EXPECT_EQ(page->openFact(), u"network:listen"_s);
    EXPECT_EQ(page->selectedID(), u"check:firewall"_s);
    EXPECT_EQ(page->search(), u"pare"_s);
    EXPECT_EQ(page->filterTag(), u"macOSProtections"_s);
}

// Fixes the starting values, then the way text coming from QML is read. An unknown filter tag is
// ignored and the old filter stays, while an unknown domain name closes the domain that was open.
TEST_F(Frame, ViewStateStartsEmptyAndIsSetAsGiven)
{
    EXPECT_FALSE(page->selectedID());
    EXPECT_EQ(page->search(), QString());
    EXPECT_EQ(page->filter(), V5SecurityPresentation::Filter::all());
    EXPECT_FALSE(page->pending());
    EXPECT_FALSE(page->openedDomain());
    EXPECT_FALSE(page->openFact());
    EXPECT_FALSE(page->openDecision());
    EXPECT_FALSE(page->inspectReport());
    EXPECT_FALSE(page->showingReport());
    EXPECT_FALSE(page->showingAnalysis());
    EXPECT_FALSE(page->analysisArmed());
    EXPECT_FALSE(page->awaitingSettings());
    EXPECT_FALSE(page->isSheetOpen());

    // A selection naming no finding is kept as it is; QML's empty text is none.
    scanToEnd();
    page->setSelectedIDText(u"port:nulle-part"_s);
    settle();
    EXPECT_EQ(page->selectedID(), u"port:nulle-part"_s);
    page->setSelectedIDText(QString());
    EXPECT_FALSE(page->selectedID());
    // A tag naming no filter leaves the filter; a raw value naming no domain opens none.
    page->setFilterTag(u"toDecide"_s);
    page->setFilterTag(u"n’importe"_s);
    EXPECT_EQ(page->filter(), V5SecurityPresentation::Filter::toDecide());
    page->setOpenedDomainText(u"privacy"_s);
    EXPECT_EQ(page->openedDomain(), V5SecurityDomain::privacy);
    page->setOpenedDomainText(u"ailleurs"_s);
    EXPECT_FALSE(page->openedDomain());

    // The confirmation and inspection sheets are modal while they hold something; closing clears them.
    QSignalSpy changed(page.get(), &V5SecurityContent::changed);
    page->setPending(V5SecurityFinding{.id = u"check:firewall"_s, .name = u"Pare-feu"_s});
    EXPECT_TRUE(page->isSheetOpen());
    page->closePending();
    EXPECT_FALSE(page->pending());
    page->setInspectReport(
        SecurityLumenoViewModel::AppTrustReport{.id = u"/home/ana/Applications/a.AppImage"_s, .name = u"a"_s});
    EXPECT_TRUE(page->isSheetOpen());
    page->closeInspection();
    page->closeInspection();  // twice: nothing more
    EXPECT_FALSE(page->isSheetOpen());
    // Four notices: setting the pending finding, closing it, setting the report, closing it. The
    // second closeInspection() finds nothing to clear and must stay silent, otherwise the count
    // would be 5.
    EXPECT_EQ(changed.count(), 4);
}

// Model changes are gathered, and the presentation is rebuilt after the event loop turns instead
// of once per value. The upper bound of 20 catches a return to one rebuild per published value
// without fixing an exact number.
TEST_F(Frame, PresentationFollowsTheModelOncePerTurn)
{
    QSignalSpy changed(page.get(), &V5SecurityContent::changed);
    scanToEnd();
    // A whole scan publishes dozens of values; the page rebuilt a handful of times, each after a turn.
    EXPECT_GE(changed.count(), 1);
    EXPECT_LT(changed.count(), 20);
    // Gathering the changes must not lose the last one: the stored presentation has to equal one
    // computed now from the model.
    EXPECT_EQ(page->presentation(), page->freshPresentation());
}

// ---- alerts -------------------------------------------------------------------------------------------------------

TEST_F(Frame, ARefusedResetWithoutTargetOpensThePrivacyPane)
{
    // The grant gives the reset something to act on. Without an access in the ledger the model
    // answers with a notice, as the test with org.absent shows, and no refusal would be raised.
    probes->answer({.checks = checks(),
                    .ledger = {.grants = {TCCGrant{.client = u"org.app"_s,
                                                   .accesses = {{TCCService::camera, TCCAuthValue::granted}}}},
                               .isReadable = true}});
    scanToEnd();
    model.resetAccess(u"org.app"_s, TCCService::camera);  // the reset tool does not exist here: refused
    // The wait checks the error first and the signal second, so it does not matter whether the
    // refusal came before or after the spy was created.
    QSignalSpy error(&model, &SecurityLumenoViewModel::resetErrorChanged);
    while (!model.resetError()) ASSERT_TRUE(error.wait(10'000));
    settle();
    ASSERT_EQ(page->alertKind(), V5SecurityContent::AlertKind::resetError);
    const QVariantMap alert = page->alertForView();
    EXPECT_EQ(alert[u"title"_s].toString(), u"Le système a refusé la réinitialisation"_s);
    // The page addresses the user as "vous": the formal wording of the refusal.
    EXPECT_EQ(alert[u"message"_s].toString(), *model.resetError());
    EXPECT_TRUE(alert[u"message"_s].toString().contains(u"demandent votre geste"_s));
    EXPECT_TRUE(page->isSheetOpen());

    // The model named the camera's list; without one the privacy pane is opened.
    page->answerAlert(u"openSettings"_s);
    // An assertion on the size, not an expectation, because the next line reads the first element
    // and the test has to stop if the list is empty.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], TCCServices::settingsURL(TCCService::camera));
    // Answering the alert does two things: it clears the error, so the alert goes away, and it
    // counts as a visit to the settings, so the next activation scans again.
    EXPECT_FALSE(model.resetError());
    EXPECT_TRUE(page->awaitingSettings());
}

TEST_F(Frame, AlertsInOrderEachDismissalClearsItsValue)
{
    scanToEnd();
    // With no grant recorded for this client the answer is a notice and not an error, and settle()
    // is enough to see it; no wait on the reset tool is needed.
    model.resetAccess(u"org.absent"_s, std::nullopt);  // nothing to reset: a notice
    settle();
    EXPECT_EQ(page->alertForView()[u"title"_s].toString(), u"Accès réinitialisé"_s);
    EXPECT_EQ(page->alertForView()[u"message"_s].toString(),
              u"Cette application n’a aucun accès sensible à réinitialiser."_s);
    // Leaving with Escape sends its own answer rather than a button's. It must clear the notice in
    // the model too, or the alert would still be there at the next rebuild.
    page->answerAlert(u"dismissed"_s);  // Escape
    EXPECT_FALSE(model.resetNotice());
    EXPECT_EQ(page->alertKind(), V5SecurityContent::AlertKind::none);
    EXPECT_FALSE(page->isSheetOpen());
    EXPECT_EQ(page->alertForView()[u"kind"_s].toString(), QString());
}

// The addresses are written out in full so that a changed constant fails here. The security pane's
// is the one openSettings() falls back on when it is given no usable address.
TEST(V5SecurityContentAddresses, PanesOfTheRefusedReset)
{
    EXPECT_EQ(V5SecurityContent::privacyPaneAddress(),
              u"x-apple.systempreferences:com.apple.settings.PrivacySecurity.extension"_s);
    EXPECT_EQ(V5SecurityContent::securityPaneAddress(), u"x-apple.systempreferences:com.apple.preference.security"_s);
}

// ---- the analysis scene as rules --------------------------------------------------------------------------------

struct SceneCase {
    // Becomes part of the test's name, so it must be unique in the table and hold nothing but
    // letters, digits and underscores, as GoogleTest requires.
    const char* name;
    V5SecurityScan scan;
    // Passed to buttons() beside the scan, since a scan alone does not tell whether a report
    // exists. When false, the report button stays in place but is disabled.
    bool hasScanned;
    QString title;
    // Empty when there is no ended scan with a known duration to show. An armed, ended scan of
    // zero duration has a title but no badge.
    std::optional<V5SecurityScene::Badge> badge;
    std::vector<QString> buttons;  // label, and "(off)" when disabled
    // Whether the scene offers a leading button as well. In the table it does once an armed scan
    // has ended, interrupted or not, and does not while ready or running.
    bool hasLeading;
};
// The scene's state follows from a few fields: running wins, an unarmed scan is ready, and an
// armed one that has stopped is finished or interrupted. Durations below a minute keep one
// decimal, so 4.24 gives "4,2 s"; 65 seconds is split into 60 and 5 and gives "1 min 5 s".
const SceneCase kSceneCases[] = {
    {"ready",
     {},
     true,
     u"Prêt à contrôler cet ordinateur"_s,
     std::nullopt,
     {u"Fermer"_s, u"Contrôler cet ordinateur"_s},
     false},
    {"running",
     {.isRunning = true, .current = Step::privacy, .done = {Step::protections}, .armed = true},
     true,
     u"Contrôle en cours"_s,
     std::nullopt,
     {u"Interrompre"_s, u"Laisser tourner"_s},
     false},
    {"finished",
     {.done = {Step::protections}, .duration = 4.24, .armed = true},
     true,
     u"Contrôle terminé"_s,
     V5SecurityScene::Badge{V5Status::ok, u"4,2 s"_s},
     {u"Voir le rapport"_s, u"Fermer"_s},
     true},
    {"interrupted",
     {.done = {Step::protections}, .duration = 65, .interrupted = true, .armed = true},
     true,
     u"Contrôle interrompu"_s,
     V5SecurityScene::Badge{V5Status::warning, u"1 min 5 s"_s},
     {u"Voir le rapport"_s, u"Fermer"_s},
     true},
    {"interrupted_before_any_completed_scan",
     {.duration = 0.5, .interrupted = true, .armed = true},
     false,
     u"Contrôle interrompu"_s,
     V5SecurityScene::Badge{V5Status::warning, u"0,5 s"_s},
     {u"Voir le rapport (off)"_s, u"Fermer"_s},
     true},
    {"finished_without_duration",
     {.armed = true},
     true,
     u"Contrôle terminé"_s,
     std::nullopt,
     {u"Voir le rapport"_s, u"Fermer"_s},
     true},
};
// Needs neither page nor model: the scene's functions are called on plain scan values, so each
// case is a pure check of input against output.
class Scene : public testing::TestWithParam<SceneCase> {};
TEST_P(Scene, TitleBadgeAndButtons)
{
    const SceneCase& c = GetParam();
    EXPECT_EQ(V5SecurityScene::title(c.scan), c.title);
    EXPECT_EQ(V5SecurityScene::badge(c.scan), c.badge);
    std::vector<QString> labels;
    // Label and enabled state are folded into one string per button, so a single comparison checks
    // the text, the order, the number and the state of the buttons.
    for (const V5SecurityScene::Button& button : V5SecurityScene::buttons(c.scan, c.hasScanned))
        labels.push_back(button.label + (button.isEnabled ? QString() : u" (off)"_s));
    EXPECT_EQ(labels, c.buttons);
    EXPECT_EQ(V5SecurityScene::leadingButton(c.scan).has_value(), c.hasLeading);
}
// The generator replaces GoogleTest's default numbering with the name of the case, so a failure
// says which scene state is wrong.
INSTANTIATE_TEST_SUITE_P(V5SecurityScene, Scene, testing::ValuesIn(kSceneCases),
                         [](const auto& info) { return std::string(info.param.name); });

// An unarmed, idle scan shows no progress and its steps all wait. Arming it brings the progress
// in, from 0 with no step done to 1 with all of them done.
TEST(V5SecuritySceneRules, ProgressStepsAndFadedReadyRows)
{
    const V5SecurityScan ready{};
    EXPECT_FALSE(V5SecurityScene::showsProgress(ready));
    for (const V5SecurityScene::StepRow& row : V5SecurityScene::steps(ready)) {
        EXPECT_EQ(row.state, V5SecurityScan::StepState::waiting);
        EXPECT_TRUE(row.accessibilityLabel.endsWith(u", en attente"_s));
    }
    const V5SecurityScan none{.armed = true};
    EXPECT_TRUE(V5SecurityScene::showsProgress(none));
    EXPECT_EQ(V5SecurityScene::fraction(none), 0.0);
    V5SecurityScan all{.armed = true};
    // Filled from the list of steps itself, so the fraction stays exactly 1 if a step is added to
    // that list.
    all.done.assign(SecurityScanSteps::kAll.begin(), SecurityScanSteps::kAll.end());
    EXPECT_EQ(V5SecurityScene::fraction(all), 1.0);

    // Two steps done and the third current, so the rows show the three possible readings: done at
    // index 0, current at index 2, waiting from index 3. Rows follow the fixed order of the steps
    // and include those not yet reached.
    const V5SecurityScan running{
        .isRunning = true, .current = Step::integrity, .done = {Step::protections, Step::privacy}};
    const std::vector<V5SecurityScene::StepRow> rows = V5SecurityScene::steps(running);
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows[0].accessibilityLabel, u"Protections du système, lu"_s);
    EXPECT_EQ(rows[2].accessibilityLabel, u"Verdict du système, en cours"_s);
    EXPECT_EQ(rows[3].accessibilityLabel, u"Téléchargements retenus, en attente"_s);
    EXPECT_EQ(rows[5].description, u"Ce qui écoute le réseau et ce qui sort, sous votre session."_s);
}

// Follows one scan through the scene's own buttons: ready, running, hidden, reopened, interrupted,
// then on to the report. The probe is held throughout, so that each state can be looked at before
// the scan moves on.
TEST_F(Frame, SceneButtonsDriveTheModelAndTheScene)
{
    page->openAnalysis(false);
    EXPECT_EQ(page->sceneForView()[u"state"_s].toString(), u"ready"_s);
    // Held at the privacy step, the scan has already read the protections. That one step read is
    // what makes the report available after the interruption.
    probes->hold("privacy");
    page->sceneAction(u"scan"_s);
    probes->waitUntilHeld();
    settle();
    EXPECT_TRUE(page->analysisArmed());
    EXPECT_EQ(page->sceneForView()[u"state"_s].toString(), u"running"_s);

    // "Laisser tourner" hides the scene; the scan goes on, and reopening shows what was read meanwhile.
    page->sceneAction(u"letRun"_s);
    EXPECT_FALSE(page->showingAnalysis());
    EXPECT_TRUE(model.isLoading());
    page->openAnalysis(true);
    // "Interrompre" twice: the second changes nothing more.
    page->sceneAction(u"interrupt"_s);
    page->sceneAction(u"interrupt"_s);
    probes->release();
    finishScan();
    EXPECT_TRUE(model.wasInterrupted());
    EXPECT_EQ(page->sceneForView()[u"state"_s].toString(), u"interrupted"_s);
    EXPECT_EQ(page->sceneForView()[u"title"_s].toString(), u"Contrôle interrompu"_s);

    page->sceneAction(u"report"_s);  // the interrupted check read one step: it counts as a scan
    EXPECT_FALSE(page->showingAnalysis());
    EXPECT_TRUE(page->showingReport());
}

// The scan is started on the model and not through the scene, so the scene is not armed. It shows
// a scan that is running whoever started it, but afterwards has no result of its own to present
// and returns to ready instead of finished.
TEST_F(Frame, AnUnarmedScanIsFollowedThenTheSceneFallsBackToReady)
{
    page->openAnalysis(false);
    probes->hold("ports");
    model.scan();  // started elsewhere (the first appearance, a return to the application)
    probes->waitUntilHeld();
    settle();
    EXPECT_EQ(page->sceneForView()[u"state"_s].toString(), u"running"_s);
    EXPECT_EQ(page->sceneForView()[u"title"_s].toString(), u"Contrôle en cours"_s);
    probes->release();
    finishScan();
    // One snapshot serves the remaining checks, so state, progress and steps are judged from the
    // same moment.
    const QVariantMap scene = page->sceneForView();
    EXPECT_EQ(scene[u"state"_s].toString(), u"ready"_s);
    EXPECT_FALSE(scene[u"showsProgress"_s].toBool());
    for (const QVariant& step : scene[u"steps"_s].toList())
        EXPECT_EQ(step.toMap()[u"state"_s].toString(), u"waiting"_s);
}

// ---- decisions ----------------------------------------------------------------------------------------------------

namespace {

// The same id and name whatever the action, so that any difference in what trigger() does comes
// from the action alone.
V5SecurityFinding finding(std::optional<V5SecurityAction> action)
{
    return V5SecurityFinding{.id = u"port:7"_s, .name = u"serveur-local"_s, .action = std::move(action)};
}

}  // namespace

// Separates two kinds of gesture. Revealing a file, opening a browser's extensions or going to
// another page runs at once; opening the settings, resetting an access, closing a process and a
// finding with no action all wait in pending().
TEST_F(Frame, GesturesThatOnlyOpenAPlaceRunAtOnceTheOthersWaitForConsent)
{
    // Starts on the security page, so the check further down can tell that revealing a file and
    // opening a browser did not leave it, and so that going to the startup page is a real change.
    shell.goTo(V5Destination::security);
    page->trigger(finding(V5SecurityAction::reveal(u"/tmp/a.zip"_s)));
    EXPECT_THAT(revealed, ElementsAre(u"/tmp/a.zip"_s));
    // An empty file is enough, because the browser is found by the name of its desktop entry. The
    // temporary QFile is closed at the end of the statement, before the trigger looks for it.
    QFile(applicationsFolder.path() + u"/firefox.desktop"_s).open(QIODevice::WriteOnly);
    page->trigger(finding(V5SecurityAction::openExtensions(u"Firefox"_s, u"x@moz"_s)));
    ASSERT_EQ(openedWith.size(), 1u);
    EXPECT_EQ(openedWith[0].second, QUrl(u"about:addons"_s));
    EXPECT_FALSE(page->pending());
    EXPECT_EQ(shell.destination(), V5Destination::security);

    // The startup page gets the item to show before it comes on screen.
    std::vector<std::pair<std::optional<QString>, V5Destination>> seen;
    // Reads the focus request at the very moment the destination changes. If the shell changed
    // page first and set the request after, the recorded value would not yet be the item's id.
    QObject::connect(&shell, &V5ShellState::destinationChanged,
                     [&] { seen.emplace_back(shell.focusRequest(), shell.destination()); });
    page->trigger(finding(V5SecurityAction::revealInStartup(u"unit:a.service"_s, u"a"_s)));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].first, u"unit:a.service"_s);
    EXPECT_EQ(seen[0].second, V5Destination::startup);
    page->trigger(finding(V5SecurityAction::sortInStorage()));
    EXPECT_EQ(shell.destination(), V5Destination::storage);
    EXPECT_FALSE(page->pending());

    // Each case is triggered and then cancelled. The block after the loop checks that none of the
    // four left a trace: no address opened, no settings visit, no reset and no process gesture.
    for (const V5SecurityFinding& waiting :
         {finding(V5SecurityAction::openSettings(std::nullopt, u"Paramètres"_s)),
          finding(V5SecurityAction::resetAccess(u"org.app"_s, std::nullopt, u"App"_s)),
          finding(V5SecurityAction::cutProcess({7}, u"serveur-local"_s)), finding(std::nullopt)}) {
        page->trigger(waiting);
        EXPECT_EQ(page->pending(), waiting);
        EXPECT_TRUE(page->isSheetOpen());
        page->closePending();  // cancelled: nothing is carried out
    }
    EXPECT_TRUE(opened.empty());
    EXPECT_FALSE(page->awaitingSettings());
    EXPECT_FALSE(model.resetError());
    EXPECT_FALSE(model.resetNotice());
    EXPECT_FALSE(model.gesture());
}

// Consent is used once: confirming clears the pending finding and carries out its action. A second
// confirmation, like one for a finding without action, opens nothing more.
TEST_F(Frame, ConfirmingClosesTheSheetThenCarriesTheGestureOut)
{
    page->trigger(finding(V5SecurityAction::openSettings(u"x-apple.systempreferences:com.apple.Network"_s, {})));
    EXPECT_EQ(page->confirmationForView()[u"title"_s].toString(), u"Ouvrir les Paramètres de l’ordinateur ?"_s);
    std::optional<bool> sheetOpenWhenOpened;
    QObject::connect(page.get(), &V5SecurityContent::changed, [&] {
        if (!opened.empty() && !sheetOpenWhenOpened) sheetOpenWhenOpened = page->isSheetOpen();
    });
    page->confirmPending();
    EXPECT_THAT(opened, ElementsAre(u"x-apple.systempreferences:com.apple.Network"_s));
    EXPECT_FALSE(page->pending());
    EXPECT_TRUE(page->awaitingSettings());
    page->confirmPending();  // nothing pending: nothing more
    EXPECT_EQ(opened.size(), 1u);

    // Without an action: "Continuer" does nothing else.
    page->trigger(finding(std::nullopt));
    EXPECT_EQ(page->confirmationForView()[u"confirmLabel"_s].toString(), u"Continuer"_s);
    page->confirmPending();
    EXPECT_FALSE(page->isSheetOpen());
    EXPECT_EQ(opened.size(), 1u);
}

// A browser opens from its desktop entry, the first found in the applications folders; one this system has no
// entry of opens nothing, and its button is not offered.
TEST_F(Frame, ABrowserOpensOnlyWhenItsEntryIsFound)
{
    page->openExtensions(u"Brave Browser"_s, u"abc"_s);  // no entry: silently nothing
    EXPECT_TRUE(openedWith.empty());
    // canPerform() must agree with what openExtensions() really does, since it decides whether the
    // button is offered.
    EXPECT_FALSE(page->canPerform(V5SecurityAction::openExtensions(u"Brave Browser"_s, u"abc"_s)));

    const QString flatpak = applicationsFolder.path() + u"/org.mozilla.firefox.desktop"_s;
    QFile(flatpak).open(QIODevice::WriteOnly);
    page->openExtensions(u"Firefox"_s, u"x@moz"_s);
    ASSERT_EQ(openedWith.size(), 1u);
    // What is opened is a pair: the desktop entry found, and the browser's own extensions page.
    // The id of the extension is not part of either.
    EXPECT_EQ(openedWith[0], std::pair(QUrl::fromLocalFile(flatpak), QUrl(u"about:addons"_s)));
    EXPECT_TRUE(page->canPerform(V5SecurityAction::openExtensions(u"Firefox"_s, u"x@moz"_s)));

    // The distribution's package comes before the Flatpak.
    const QString packaged = applicationsFolder.path() + u"/firefox-esr.desktop"_s;
    // Both entries now exist, so it is the order of preference that decides, not mere presence:
    // firefox-esr.desktop is chosen over org.mozilla.firefox.desktop.
    QFile(packaged).open(QIODevice::WriteOnly);
    page->openExtensions(u"Firefox"_s, u"x@moz"_s);
    ASSERT_EQ(openedWith.size(), 2u);
    EXPECT_EQ(openedWith[1].first, QUrl::fromLocalFile(packaged));

    page->openExtensions(u"Vivaldi"_s, u"abc"_s);  // a browser of another name: none
    EXPECT_EQ(openedWith.size(), 2u);
}

// One desk at most is unfolded: toggling another one replaces it, toggling the same one folds it,
// and an id that names no finding changes nothing.
TEST_F(Frame, DesksUnfoldOneAtATimeAndAcceptingFoldsThenKeeps)
{
    probes->answer({.checks = checks({{ID::firewall, State::attention}, {ID::sip, State::critical}}),
                    .ports = {.readable = true}});
    scanToEnd();
    page->toggleDecision(u"check:firewall"_s);
    EXPECT_EQ(page->openDecision(), u"check:firewall"_s);
    page->toggleDecision(u"check:sip"_s);  // unfolding another folds the first
    EXPECT_EQ(page->openDecision(), u"check:sip"_s);
    page->toggleDecision(u"check:sip"_s);
    EXPECT_FALSE(page->openDecision());
    page->toggleDecision(u"check:nulle-part"_s);
    EXPECT_FALSE(page->openDecision());

    // The desk is asked for by the finding's id and comes back as a map for QML; for an unknown id
    // the map is empty.
    const QVariantMap desk = page->desk(u"check:firewall"_s);
    EXPECT_TRUE(desk[u"hasFacts"_s].toBool());
    EXPECT_EQ(desk[u"actionLabel"_s].toString(), u"Ouvrir les Paramètres"_s);
    EXPECT_EQ(desk[u"valueClosed"_s].toString(), u"replié"_s);
    EXPECT_TRUE(page->desk(u"check:nulle-part"_s).isEmpty());

    page->toggleDecision(u"check:firewall"_s);
    page->accept(u"check:firewall"_s);
    EXPECT_FALSE(page->openDecision());
    // The stored key joins the finding's id and its severity. Acceptance therefore covers the
    // firewall at "attention" and would not match the key of the same check at another severity.
    EXPECT_THAT(assumed.ids(), ElementsAre(u"check:firewall#attention"_s));
    // Created after the first acceptance, so a count of 0 shows that accepting the same finding
    // again does not announce a change.
    QSignalSpy accepted(&assumed, &SecurityDismissals::idsChanged);
    page->accept(u"check:firewall"_s);  // twice: nothing more
    EXPECT_EQ(accepted.count(), 0);
    page->setOpenDecision(u"check:sip"_s);
    page->accept(u"check:firewall"_s);  // another desk stays unfolded
    EXPECT_EQ(page->openDecision(), u"check:sip"_s);
}

// The picker offers this system's applications: desktop entries (a Flatpak's exported one included) and
// AppImages. Anything else, or an entry that names no application, gives no inspection.
TEST_F(Frame, PickingAnApplicationShowsItsInspection)
{
    startup.load({V5StartupTest::cuttable("outils photo")});
    probes->answer({.checks = checks(),
                    .ledger = {.grants = {TCCGrant{.client = u"org.example.Photos"_s,
                                                   .accesses = {{TCCService::camera, TCCAuthValue::granted}}}},
                               .isReadable = true},
                    .ports = {.readable = true}});
    // The startup items must be measured before any inspection, as the report compares the
    // application's name with theirs.
    page->appear();
    finishScan();
    const std::filesystem::path folder = applicationsFolder.path().toStdString();
    // The temporary stream is destroyed, and so flushed and closed, at the end of its statement;
    // the page then reads a complete file. The path is returned so that a call can serve directly
    // as the picker's answer.
    const auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream(folder / name) << text;
        return folder / name;
    };

    // Cancelled: nothing changes; the picker opens in the first applications folder that exists.
    page->pickAndInspect();
    ASSERT_EQ(chooser.askedFiles.size(), 1u);
    EXPECT_EQ(chooser.askedFiles[0].acceptLabel, u"Inspecter"_s);
    EXPECT_EQ(chooser.askedFiles[0].startFolder, folder);
    EXPECT_TRUE(chooser.askedFiles[0].globPatterns.contains(u"*.desktop"_s));
    EXPECT_TRUE(chooser.asked.empty()) << "a file is picked, not a folder";
    EXPECT_FALSE(page->inspectReport());

    // Four ways to have nothing to inspect: a file of another kind, a desktop entry that is a
    // link, an application entry without a name, and a path that does not exist. Each must leave
    // the report empty.
    for (const std::filesystem::path& none :
         {write("notes.txt", "texte"), write("lien.desktop", "[Desktop Entry]\nType=Link\nName=Lien\n"),
          write("sans-nom.desktop", "[Desktop Entry]\nType=Application\nExec=x\n"), folder / "absent.desktop"}) {
        SCOPED_TRACE(none.string());
        chooser.answer = none;
        page->pickAndInspect();
        EXPECT_FALSE(page->inspectReport());
    }

    // The entry has two names and the French one must win, "Outils Photo" and not "Photo tools".
    // That name matches the startup item "outils photo", while X-Flatpak gives the id under which
    // the camera was granted.
    chooser.answer = write("org.example.Photos.desktop", "[Desktop Entry]\nType=Application\nName=Photo tools\n"
                                                         "Name[fr]=Outils Photo\nX-Flatpak=org.example.Photos\n"
                                                         "Exec=flatpak run org.example.Photos\n");
    page->pickAndInspect();
    ASSERT_TRUE(page->inspectReport());
    EXPECT_EQ(page->inspectReport()->name, u"Outils Photo"_s);
    EXPECT_TRUE(page->inspectReport()->launchesAtStartup);  // a startup name matching but for letter case
    // The permission store knows a Flatpak by its id.
    EXPECT_EQ(page->inspectReport()->accesses, std::vector<TCCService>{TCCService::camera});
    EXPECT_TRUE(page->isSheetOpen());
    const QVariantMap inspection = page->inspectionForView();
    const QVariantList rows = inspection[u"rows"_s].toList();
    // The row is looked up by its label, so the test does not depend on its position; the
    // assertion on end() keeps the next line from reading past the list.
    const auto atStartup = std::find_if(rows.begin(), rows.end(), [](const QVariant& row) {
        return row.toMap()[u"label"_s].toString() == u"Au démarrage"_s;
    });
    ASSERT_NE(atStartup, rows.end());
    EXPECT_EQ(atStartup->toMap()[u"value"_s].toString(), u"oui"_s);
    page->closeInspection();
    EXPECT_FALSE(page->isSheetOpen());

    // The content is not a real image, so the name can come from the file name alone: the suffix
    // is removed, and the version and architecture stay. No grant and no startup item match it,
    // hence the empty accesses and the false flag.
    const std::filesystem::path image = write("Dessin-1.2-x86_64.AppImage", "ELF");
    chooser.answer = image;
    page->pickAndInspect();
    ASSERT_TRUE(page->inspectReport());
    EXPECT_EQ(page->inspectReport()->name, u"Dessin-1.2-x86_64"_s);
    EXPECT_EQ(page->inspectReport()->path, QString::fromStdString(image.string()));
    EXPECT_TRUE(page->inspectReport()->accesses.empty());
    EXPECT_FALSE(page->inspectReport()->launchesAtStartup);
    page->closeInspection();

    // Without an applications folder the picker opens in the home.
    applicationsFolder.remove();
    // An empty answer stands for a cancelled picker; what matters is the folder it was asked to
    // open in. The list also holds the earlier requests, so the last one is read.
    chooser.answer.reset();
    page->pickAndInspect();
    EXPECT_EQ(chooser.askedFiles.back().startFolder, settingsFolder.path().toStdString());
}

// ---- the complete perspective ---------------------------------------------------------------------------------

TEST_F(Frame, WorkbenchAndActionBarStartAndFollowScans)
{
    page->actionBarAction(u"interrupt"_s);  // no scan runs: nothing, and nothing reported
    EXPECT_FALSE(model.isLoading());
    EXPECT_FALSE(model.gesture());
    page->actionBarAction(u"report"_s);  // disabled before the first scan
    EXPECT_FALSE(page->showingReport());

    // The action bar's button opens the scene waiting; nothing starts.
    page->actionBarAction(u"scan"_s);
    EXPECT_TRUE(page->showingAnalysis());
    EXPECT_FALSE(page->analysisArmed());
    EXPECT_FALSE(model.isLoading());
    // Closed again so that the scene being shown further down can be put down to
    // scanFromWorkbench() and not to the earlier button.
    page->closeAnalysis();

    // The workbench's button arms the scene, opens it and starts the scan.
    probes->hold("ports");
    page->scanFromWorkbench();
    probes->waitUntilHeld();
    settle();
    EXPECT_TRUE(page->analysisArmed());
    EXPECT_TRUE(page->showingAnalysis());
    // Taken while the probe is held, so both parts describe a running scan: the workbench's button
    // is disabled and relabelled, and the action bar has two buttons.
    const QVariantMap complete = page->completeForView();
    EXPECT_EQ(complete[u"workbench"_s].toMap()[u"scanLabel"_s].toString(), u"Analyse en cours…"_s);
    EXPECT_FALSE(complete[u"workbench"_s].toMap()[u"scanEnabled"_s].toBool());
    EXPECT_EQ(complete[u"actionBar"_s].toMap()[u"buttons"_s].toList().size(), 2);
    // Hiding the scene does not stop the scan or disarm it, so "detail" brings the same scan back
    // instead of a scene waiting to start.
    page->closeAnalysis();
    page->actionBarAction(u"detail"_s);
    EXPECT_TRUE(page->showingAnalysis());
    EXPECT_TRUE(page->analysisArmed());
    page->actionBarAction(u"interrupt"_s);
    probes->release();
    finishScan();
    EXPECT_TRUE(model.wasInterrupted());
}

// Selection, search and filter belong to the view and not to a scan. They must outlast the report
// and a new scan, even when the selected finding is not among the rows shown.
TEST_F(Frame, SelectionSearchAndFilterSurviveTheReportAndNewScans)
{
    probes->answer({.checks = checks({{ID::firewall, State::attention}, {ID::sip, State::critical}}),
                    .ports = {.readable = true}});
    scanToEnd();
    const auto rowIDs = [this] {
        std::vector<QString> ids;
        for (const QVariant& row : page->completeForView()[u"rows"_s].toList())
            ids.push_back(row.toMap()[u"id"_s].toString());
        return ids;
    };
    // The ids are read from the view rather than written out, so the moves are checked against the
    // order the page really shows.
    const std::vector<QString> rows = rowIDs();
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(page->completeForView()[u"selectedIndex"_s].toInt(), -1);  // nothing selected, nothing highlighted

    // With nothing selected, "down" goes to the first row, then to the second. "left" is not a
    // move in this list: the method returns false and the selected index stays 1.
    EXPECT_TRUE(page->moveSelection(u"down"_s));
    EXPECT_EQ(page->selectedID(), rows[0]);
    EXPECT_TRUE(page->moveSelection(u"down"_s));
    EXPECT_EQ(page->selectedID(), rows[1]);
    EXPECT_FALSE(page->moveSelection(u"left"_s));
    EXPECT_EQ(page->completeForView()[u"selectedIndex"_s].toInt(), 1);

    // Search and filter together leave no row, so the content says "noMatch" while the selection
    // still names the row that was chosen.
    page->setSearch(u"zzz"_s);
    page->setFilterTag(u"persistence"_s);
    EXPECT_EQ(page->completeForView()[u"content"_s].toString(), u"noMatch"_s);
    page->openReport();
    page->closeReport();  // "Fermer" leaves everything as it was
    scanToEnd();
    EXPECT_EQ(page->selectedID(), rows[1]);
    EXPECT_EQ(page->search(), u"zzz"_s);
    EXPECT_EQ(page->filterTag(), u"persistence"_s);

    // A selection naming no finding stays as it is; the rows go on from the first.
    page->setSelectedID(u"port:parti"_s);
    page->setSearch(QString());
    page->setFilterTag(u"all"_s);
    settle();
    EXPECT_EQ(page->selectedID(), u"port:parti"_s);
    // The selected id is not in the list, so there is no row to move up from, and even "up" lands
    // on the first row.
    EXPECT_TRUE(page->moveSelection(u"up"_s));
    EXPECT_EQ(page->selectedID(), rows[0]);
}

TEST_F(Frame, ReportFollowsThePresentation)
{
    EXPECT_EQ(page->reportForView()[u"eyebrow"_s].toString(), u"RAPPORT LOCAL · JAMAIS CONTRÔLÉ"_s);
    scanToEnd();
    const QVariantMap report = page->reportForView();
    // The manual clock has not moved since the scan, so its age reads as just now.
    EXPECT_EQ(report[u"eyebrow"_s].toString(), u"RAPPORT LOCAL · À L’INSTANT"_s);
    EXPECT_EQ(report[u"pillars"_s].toList().size(), 6);
    // What this fixture cannot read is named.
    EXPECT_FALSE(report[u"unreadableLines"_s].toStringList().isEmpty());
}

// ---- the essential perspective and the inspector ------------------------------------------------------------

TEST_F(Frame, TabsTilesAndTheDetailOfTheStage)
{
    // The firewall is the one check that falls, which makes its domain, posture, the first to need
    // a decision and so the one on stage before any tab is chosen. The camera grant gives the
    // privacy domain something to detail.
    probes->answer({.checks = checks({{ID::firewall, State::attention}}),
                    .ledger = {.grants = {TCCGrant{.client = u"org.app"_s,
                                                   .accesses = {{TCCService::camera, TCCAuthValue::granted}}}},
                               .isReadable = true},
                    .ports = {.readable = true}});
    scanToEnd();
    QVariantMap essential = page->essentialForView();
    EXPECT_EQ(essential[u"tabs"_s].toList().size(), 6);
    EXPECT_EQ(essential[u"stage"_s].toMap()[u"domain"_s].toString(), u"posture"_s);  // the first needing a decision

    page->openDomain(u"privacy"_s);
    essential = page->essentialForView();
    const QVariantMap stage = essential[u"stage"_s].toMap();
    EXPECT_EQ(stage[u"domain"_s].toString(), u"privacy"_s);
    QString withDetail;
    // The key is taken from the view, so the test does not depend on which tile has a detail; the
    // assertion after the loop stops it if none has.
    for (const QVariant& tile : stage[u"tiles"_s].toList())
        if (tile.toMap()[u"hasDetail"_s].toBool()) withDetail = tile.toMap()[u"key"_s].toString();
    ASSERT_FALSE(withDetail.isEmpty());
    // A key joins a domain and a fact. Setting one from the network domain first shows that
    // toggling a privacy fact replaces it instead of opening a second detail.
    page->setOpenFact(u"network/Ports ouverts"_s);  // another domain's detail
    page->toggleFact(withDetail);
    EXPECT_EQ(page->openFact(), withDetail);  // one open detail for the whole page
    EXPECT_TRUE(page->essentialForView()[u"stage"_s].toMap()[u"hasDetail"_s].toBool());
    page->toggleFact(u"posture/nulle part"_s);  // no such fact: nothing
    EXPECT_EQ(page->openFact(), withDetail);

    // The open key survives a change of tab, and shows again on return.
    page->openDomain(u"network"_s);
    EXPECT_FALSE(page->essentialForView()[u"stage"_s].toMap()[u"hasDetail"_s].toBool());
    page->openDomain(u"privacy"_s);
    EXPECT_TRUE(page->essentialForView()[u"stage"_s].toMap()[u"hasDetail"_s].toBool());
    page->toggleFact(withDetail);
    EXPECT_FALSE(page->openFact());
}

// A row of a detail follows another rule than a finding. Opening the settings from a row needs no
// consent, whereas the same action on a finding waits; closing a process waits in both cases.
TEST_F(Frame, RowsOpenAtOnceOrNameThemselvesInTheConsent)
{
    shell.goTo(V5Destination::security);
    page->runRow(V5SecurityDetail::Row{
        .id = u"dns-row:0"_s,
        .name = u"Réglage"_s,
        .action = V5SecurityAction::openSettings(u"x-apple.systempreferences:com.apple.Network"_s, {})});
    EXPECT_THAT(opened, ElementsAre(u"x-apple.systempreferences:com.apple.Network"_s));  // without consent
    EXPECT_FALSE(page->pending());
    EXPECT_TRUE(page->awaitingSettings());

    page->runRow(V5SecurityDetail::Row{.id = u"port-row:7"_s,
                                       .name = u"serveur-local"_s,
                                       .note = u"écoute 0.0.0.0:8080"_s,
                                       .action = V5SecurityAction::cutProcess({7}, u"serveur-local"_s)});
    ASSERT_TRUE(page->pending());
    // The row is turned into a pending finding so that the same confirmation sheet can serve. Its
    // id gets the prefix "row:", which keeps "port-row:7" apart from the ids of real findings, and
    // its name becomes the subject of the question.
    EXPECT_EQ(page->pending()->id, u"row:port-row:7"_s);
    EXPECT_EQ(page->confirmationForView()[u"subject"_s].toString(), u"serveur-local"_s);
    EXPECT_EQ(page->confirmationForView()[u"title"_s].toString(), u"Fermer ce programme ?"_s);
    page->closePending();

    page->runRow(V5SecurityDetail::Row{.id = u"threat-row:a"_s, .name = u"a"_s});  // no action: nothing
    EXPECT_FALSE(page->pending());
    EXPECT_EQ(shell.destination(), V5Destination::security);
}

// Four keys from different places are accepted, then integrity is restored. The two vector keys,
// hosts and profiles, are given back; the extension and sip belong to other domains and stay
// accepted.
TEST_F(Frame, RestoringADomainGivesBackItsOwnAcceptedFindingsOnly)
{
    for (const QString& key :
         {u"vector:hosts#review"_s, u"ext:abc#listed"_s, u"vector:profiles#review"_s, u"check:sip#critical"_s})
        assumed.dismiss(key);
    page->restoreDomain(u"integrity"_s);
    EXPECT_THAT(assumed.ids(), testing::UnorderedElementsAre(u"ext:abc#listed"_s, u"check:sip#critical"_s));
    // Stored at once: a new set over the same settings reads the same.
    SecurityDismissals reread{defaults};
    EXPECT_THAT(reread.ids(), testing::UnorderedElementsAre(u"ext:abc#listed"_s, u"check:sip#critical"_s));
    // A name that matches no domain must not be taken for all of them: the two keys left are still
    // there.
    page->restoreDomain(u"nulle-part"_s);
    EXPECT_EQ(assumed.ids().size(), 2);
}

// The inspector has three forms here: loading before a first scan, empty after a scan with no
// finding, and finding once there is one to show.
TEST_F(Frame, InspectorFollowsTheSelectionAndItsButtonTriggers)
{
    EXPECT_EQ(page->inspectorForView()[u"form"_s].toString(), u"loading"_s);
    scanToEnd();
    EXPECT_EQ(page->inspectorForView()[u"form"_s].toString(), u"empty"_s);  // a scan without finding

    // The new answers count from the next scan on, so a second scanToEnd() is needed before the
    // inspector is read again.
    probes->answer({.checks = checks({{ID::firewall, State::attention}, {ID::sip, State::critical}}),
                    .ports = {.readable = true}});
    scanToEnd();
    QVariantMap inspector = page->inspectorForView();
    EXPECT_EQ(inspector[u"form"_s].toString(), u"finding"_s);
    // The fallback goes by severity and not by the order of the checks: sip is critical and comes
    // before the firewall at "attention", though it is listed second.
    EXPECT_EQ(inspector[u"id"_s].toString(), u"check:sip"_s);  // nothing selected: the most serious
    EXPECT_EQ(inspector[u"actionRole"_s].toString(), u"primary"_s);
    page->setSelectedID(u"check:firewall"_s);
    inspector = page->inspectorForView();
    EXPECT_EQ(inspector[u"id"_s].toString(), u"check:firewall"_s);
    EXPECT_EQ(inspector[u"badge"_s].toMap()[u"text"_s].toString(), u"à examiner"_s);
    // The inspector's button acts on the selected finding through the same consent as the
    // finding's own button, so the settings are not opened yet.
    page->triggerSelection();  // settings: the consent first
    ASSERT_TRUE(page->pending());
    EXPECT_EQ(page->pending()->id, u"check:firewall"_s);
}
