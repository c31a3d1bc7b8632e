// The onboarding window's frame without a window: the verdict, the milestones, the texts by step, the theme toggle,
// the toast's expiry on a manual clock, and the refreshes when the window shows and the application becomes active.

#include "OnboardingFakes.h"

#include "Defaults/Defaults.h"
#include "Design/V5/V5Icon.h"
#include "ManualClock.h"
#include "Onboarding/V5OnboardingWindowModel.h"
#include "XPC/V5ScoreTenu.h"
#include "Overview/V5OverviewCards.h"
#include "Overview/V5OverviewFrame.h"
#include "SampleRecords.h"
#include "NotShownWords.h"
#include "FormsOfAddress.h"
#include "MainWindow/AppStrings.h"
#include "TempHome.h"

#include <QGuiApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;
using Step = V5OnboardingStep;

namespace {

// A whole word "Mac" in a shown text.
bool namesTheOtherPlatform(const QString& text)
{
    // Tries the `other` word of each counterpart pair; one whole-word hit is enough.
    for (const NotShownWords::Counterpart& c : NotShownWords::kCounterparts) {
        const QString other = QString::fromUtf16(c.other.data(), static_cast<qsizetype>(c.other.size()));
        qsizetype at = text.indexOf(other);
        while (at >= 0) {
            // A letter or digit on either side makes the hit part of a longer word: with "Mac"
            // listed, "Machine" is passed over while "Mac," counts. The start and the end of the
            // text are boundaries too, and they are tested first so that no index falls outside
            // the text.
            const bool before = at == 0 || !text[at - 1].isLetterOrNumber();
            const qsizetype end = at + other.size();
            const bool after = end >= text.size() || !text[end].isLetterOrNumber();
            if (before && after) return true;
            // A rejected hit does not end the search. It resumes one character further, not past
            // the whole word, so an overlapping occurrence is still seen.
            at = text.indexOf(other, at + 1);
        }
    }
    return false;
}

// Only the overall score and its time vary between cases; the five other scores stay at 80, so
// they cannot explain a difference in verdict.
HealthScore scored(std::int64_t overall, Date at) { return HealthScore(overall, 80, 80, 80, 80, 80, at); }

}  // namespace

// Checks the verdict text and the reading, which pairs that text with a status, on the same
// inputs: they must agree on whether there is anything to say at all.
TEST(V5OnboardingFrame, TheVerdictOfEachOverviewState)
{
    const Date now = Date::fromUnix(1'700'000'000);
    SystemMetrics fresh = fullSample(8, now);
    // 121 seconds old. The score in the stale row is dated now, so the age of the sample alone has
    // to bring about that verdict.
    SystemMetrics old = fullSample(8, Date(now.secondsSinceReference() - 121));
    SystemMetrics unreadable = fresh;
    // With no overview facts passed in this test, an absent battery together with a zero
    // temperature counts as measures that could not be read. The row expects "partial" although
    // its score of 95 would otherwise be calm.
    unreadable.battery.isPresent = false;
    unreadable.thermal.tempAvgC = 0;
    // The scores sit on the limits: 80 is still calm and 79 already asks for attention, while 49
    // is critical. The last three rows each take away one input (connection, sample, score), and
    // any one of these is enough for no verdict.
    const struct {
        const char* name;
        std::optional<SystemMetrics> metrics;
        std::optional<HealthScore> score;
        bool connected;
        std::optional<QString> verdict;
        // In the rows without a verdict this value is only a filler, as the loop compares it only
        // when there is a reading.
        V5Status status;  // beside the verdict: a check only for a machine that is well
    } cases[] = {
        {"calm", fresh, scored(80, now), true, u"Votre ordinateur va bien"_s, V5Status::ok},
        {"review", fresh, scored(79, now), true, u"Une pression mérite votre attention"_s, V5Status::warning},
        {"critical", fresh, scored(49, now), true, u"Votre ordinateur a besoin d’une intervention"_s,
         V5Status::critical},
        {"partial", unreadable, scored(95, now), true, u"Certaines mesures manquent"_s, V5Status::partial},
        {"stale", old, scored(95, now), true, u"Les mesures ne sont plus à jour"_s, V5Status::stale},
        {"not connected", fresh, scored(95, now), false, std::nullopt, V5Status::ok},
        {"no sample", std::nullopt, scored(95, now), true, std::nullopt, V5Status::ok},
        {"no score", fresh, std::nullopt, true, std::nullopt, V5Status::ok},
    };
    for (const auto& c : cases) {
        const auto verdict = v5OnboardingVerdict(c.metrics, c.score, c.connected, now);
        EXPECT_EQ(verdict, c.verdict) << c.name;
        if (verdict) { EXPECT_FALSE(namesTheOtherPlatform(*verdict)) << verdict->toStdString(); }
        const auto reading = v5OnboardingReading(c.metrics, c.score, c.connected, now);
        // An ASSERT because the block below dereferences c.verdict whenever a reading exists,
        // which is valid only if both are present together.
        ASSERT_EQ(reading.has_value(), c.verdict.has_value()) << c.name;
        if (reading) {
            EXPECT_EQ(reading->text, *c.verdict);
            EXPECT_EQ(reading->status, c.status) << c.name;
        }
    }
}

// The onboarding states the overview's verdict over the overview's own facts: on a desktop that has no battery a
// missing temperature is no missing measure, and a score that only just left the held band does not move it yet.
TEST(V5OnboardingFrame, TheVerdictIsTheOverviewsOnTheSameMachine)
{
    const Date now = Date::fromUnix(1'700'000'000);
    SystemMetrics desktop = fullSample(8, now);
    // The same metrics serve two rows. With hasNoBattery set, the zero temperature is expected on
    // such a machine and the verdict is calm; without that fact the same values mean missing
    // measures.
    desktop.battery.isPresent = false;
    desktop.thermal.tempAvgC = 0;
    const SystemMetrics laptop = fullSample(8, now);
    // The two ages lie on either side of the time for which a held score still counts. A held 85
    // keeps the verdict calm against a new 70 after 10 seconds, but no longer after 40.
    const Date tenSecondsAgo(now.secondsSinceReference() - 10);
    const Date fortySecondsAgo(now.secondsSinceReference() - 40);
    const struct {
        const char* name;
        SystemMetrics metrics;
        HealthScore score;
        // Left empty, it means a battery is expected and no earlier score is held.
        V5OnboardingOverviewFacts facts;
        QString verdict;
    } cases[] = {
        {"desktop without battery", desktop, scored(90, now), {.hasNoBattery = true}, u"Votre ordinateur va bien"_s},
        {"battery that could not be read", desktop, scored(90, now), {}, u"Certaines mesures manquent"_s},
        {"held calm, review 10 s later",
         laptop,
         scored(70, now),
         {.heldScore = scored(85, tenSecondsAgo)},
         u"Votre ordinateur va bien"_s},
        {"held calm, review 40 s later",
         laptop,
         scored(70, now),
         {.heldScore = scored(85, fortySecondsAgo)},
         u"Une pression mérite votre attention"_s},
        {"held review, still review",
         laptop,
         scored(60, now),
         {.heldScore = scored(70, tenSecondsAgo)},
         u"Une pression mérite votre attention"_s},
    };
    for (const auto& c : cases) {
        // The raw score is passed along with the held one in the facts; the caller does not settle
        // beforehand which of them counts.
        EXPECT_EQ(v5OnboardingVerdict(c.metrics, c.score, true, now, c.facts), c.verdict) << c.name;
        // The overview page shows the same state from the same facts.
        V5OverviewPresentation overview =
            V5OverviewFrame::presentation({.metrics = c.metrics,
                                           .score = c.score,
                                           .isConnected = true,
                                           .scoreTenu = V5ScoreTenu::tenir(c.score, c.facts.heldScore),
                                           .now = now,
                                           .hasNoBattery = c.facts.hasNoBattery});
        // The overview receives the score already settled by V5ScoreTenu::tenir, the onboarding
        // the raw facts. Comparing the resulting statuses catches a change to the holding rule or
        // the battery rule that reaches only one of the two.
        EXPECT_EQ(v5OnboardingReading(c.metrics, c.score, true, now, c.facts)->status,
                  V5OverviewCards::signatureStatus(overview.state()).status)
            << c.name;
    }
}

// Takes each step in turn as the current one and compares all six milestones with its position.
// With the current step at position 2, milestones 0 and 1 are done, 2 is current, and 3 to 5 are
// neither.
TEST(V5OnboardingFrame, MilestonesForEachCurrentStep)
{
    for (const Step current : V5OnboardingSteps::kAllCases) {
        const QList<V5OnboardingMilestone> all = V5OnboardingMilestone::all(current);
        // Stops here on a wrong count, since the loop below indexes 0 to 5.
        ASSERT_EQ(all.size(), 6);
        const int at = V5OnboardingSteps::position(current);
        for (int i = 0; i < 6; ++i) {
            SCOPED_TRACE(V5OnboardingSteps::rawValue(current).toStdString() + " " + std::to_string(i));
            // Numbers shown to the user start at 1, positions at 0.
            EXPECT_EQ(all[i].number, i + 1);
            EXPECT_EQ(all[i].isCurrent, i == at);
            EXPECT_EQ(all[i].isDone, i < at);
            // Ties the order of the milestones to that of kAllCases: reordering the steps has to
            // move both.
            EXPECT_EQ(all[i].name, V5OnboardingSteps::shortName(V5OnboardingSteps::kAllCases[i]));
        }
    }
    // Index 2 is announced as step 3, so the label uses the shown number and not the position.
    EXPECT_EQ(V5OnboardingMilestone::all(Step::welcome)[2].accessibilityLabel, u"Étape 3 sur 6 : Arrière-plan"_s);
}

// Pins the shown French texts word for word, so a change of wording has to be made here as well.
// Rules that hold for the wording in general are checked on top: no name of the other platform,
// and no formal address in the first generation's texts.
TEST(V5OnboardingFrame, TextsByStep)
{
    // The leading footer differs only on the engine step, the trailing one only on the privacy and
    // ready steps.
    const struct {
        Step step;
        QString title, sceneTitle, leading, trailing;
    } cases[] = {
        {Step::welcome, u"Votre ordinateur,\nen pleine conscience."_s, u"Orvanel est déjà actif"_s,
         u"Calculé localement"_s, u"Aucune donnée personnelle ne quitte cet ordinateur"_s},
        {Step::privacy, u"La confiance\nse vérifie."_s, u"Preuve locale"_s, u"Calculé localement"_s,
         u"Aucune télémétrie"_s},
        {Step::background, u"Orvanel veille,\nmême fenêtre fermée."_s, u"Service de mesure"_s, u"Calculé localement"_s,
         u"Aucune donnée personnelle ne quitte cet ordinateur"_s},
        {Step::permission, u"Un accès,\nau moment utile."_s, u"Accès justifié"_s, u"Calculé localement"_s,
         u"Aucune donnée personnelle ne quitte cet ordinateur"_s},
        {Step::engine, u"Les réponses\nvivent ici."_s, u"Installation nommée"_s, u"Surveillance déjà disponible"_s,
         u"Aucune donnée personnelle ne quitte cet ordinateur"_s},
        {Step::ready, u"Orvanel\nest prêt."_s, u"Configuration terminée"_s, u"Calculé localement"_s,
         u"Réglages modifiables à tout moment"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(V5OnboardingSteps::rawValue(c.step).toStdString());
        EXPECT_EQ(V5OnboardingCopy::title(c.step), c.title);
        EXPECT_EQ(V5OnboardingCopy::sceneTitle(c.step), c.sceneTitle);
        EXPECT_EQ(V5OnboardingCopy::footerLeading(c.step), c.leading);
        EXPECT_EQ(V5OnboardingCopy::footerTrailing(c.step), c.trailing);
        // Checked for the body of every step, while only three of the bodies are pinned in full
        // below.
        EXPECT_FALSE(namesTheOtherPlatform(V5OnboardingCopy::body(c.step)));
    }
    EXPECT_EQ(V5OnboardingCopy::body(Step::welcome),
              u"Orvanel observe ce qui compte, explique ce qui se passe et vous laisse décider. Tout commence déjà "
              u"sur cet ordinateur."_s);
    EXPECT_EQ(V5OnboardingCopy::body(Step::privacy),
              u"L’IA ne sort jamais de cet ordinateur : vos relevés et vos conversations restent ici. Ce qui sort — le "
              u"moteur de réponses téléchargé depuis Hugging Face, la météo si vous l’activez — est inscrit dans un "
              u"journal, dans Réglages."_s);
    EXPECT_EQ(V5OnboardingCopy::body(Step::engine),
              u"Le moteur local s’installe une seule fois. Orvanel mesure déjà votre ordinateur pendant le "
              u"téléchargement."_s);
    EXPECT_EQ(V5EntreeCopy::subtitle(), u"Première mesure en cours, depuis cet ordinateur."_s);
    // Runs through every disk kind because the feature texts depend on it, and a forbidden word
    // could sit in just one variant.
    for (const DiskKind disk : {DiskKind::solidState, DiskKind::rotational, DiskKind::unknown})
        for (const auto& f : V5FirstGenerationOnboarding::features(disk)) {
            EXPECT_FALSE(namesTheOtherPlatform(f.detail)) << f.detail.toStdString();
            // A symbol name without a text to draw would leave the feature without its icon.
            EXPECT_FALSE(V5Symbols::text(f.symbol).isEmpty()) << f.symbol.toStdString();
            // The first generation's pages say "tu"; its onboarding too.
            EXPECT_EQ(FormsOfAddress::formalWords(f.title + u' ' + f.detail), QStringList()) << f.detail.toStdString();
        }
    // Comparing with an empty list instead of testing a flag makes a failure print the offending
    // words.
    for (const QString& key : {u"onboarding.welcome"_s, u"onboarding.subtitle"_s, u"onboarding.features"_s})
        EXPECT_EQ(FormsOfAddress::formalWords(AppStrings::localized(key)), QStringList()) << key.toStdString();
    EXPECT_EQ(AppStrings::localized(u"onboarding.features"_s), u"Ce qu’Orvanel fait pour toi"_s);
    // Only what a page offers: the storage page cleans the npm and Gradle caches, nothing of Docker.
    EXPECT_EQ(V5FirstGenerationOnboarding::features(DiskKind::unknown)[1].detail,
              u"npm, Gradle — libère des dizaines de Go."_s);
    // The monitoring line names the disk by what the platform reads: a spinning disk is no SSD.
    const std::pair<DiskKind, QString> monitoring[] = {
        {DiskKind::solidState, u"CPU, RAM, réseau, SSD — toutes les 2 secondes, sans impact."_s},
        {DiskKind::rotational, u"CPU, RAM, réseau, disque — toutes les 2 secondes, sans impact."_s},
        {DiskKind::unknown, u"CPU, RAM, réseau, disque — toutes les 2 secondes, sans impact."_s},
    };
    // The monitoring line has to stay the first feature. An unknown disk gets the neutral
    // "disque", so "SSD" is claimed only when the disk is known to be one.
    for (const auto& [disk, detail] : monitoring)
        EXPECT_EQ(V5FirstGenerationOnboarding::features(disk).first().detail, detail);
}

TEST(V5OnboardingFrame, TheThemeToggleWritesTheOtherAppearance)
{
    // The argument is the present appearance and the result describes the opposite one: from dark,
    // the light icon, its label and the value 1; from light, the dark icon, its label and the
    // value 2.
    EXPECT_EQ(V5OnboardingThemeToggle::of(true),
              (V5OnboardingThemeToggle{static_cast<int>(V5Icon::surfaceThemeLight), u"Passer au thème clair"_s, 1}));
    EXPECT_EQ(V5OnboardingThemeToggle::of(false),
              (V5OnboardingThemeToggle{static_cast<int>(V5Icon::surfaceThemeDark), u"Passer au thème sombre"_s, 2}));

    // Declared before the defaults, so it is in place when they are constructed and goes away
    // after them.
    TempHome home;
    Defaults defaults;
    ManualClock clock;
    OnboardingWorld world;
    V5OnboardingWindowModel window({.model = world.setup(), .defaults = &defaults, .clock = &clock});
    // Each round states the present appearance before toggling. The number stored is that of the
    // other one, so the second round has to replace the 1 left by the first with a 2.
    for (const bool dark : {true, false}) {
        window.setIsDark(dark);
        window.toggleTheme();
        EXPECT_EQ(defaults.wholeNumberValue("orvanel.theme"), dark ? 1 : 2);
    }
}

// The order of the members matters: the model is built from the world, and the expiry from the
// model and the clock. Destruction runs the other way, so the expiry goes before what it was
// given.
class ToastExpiry : public testing::Test {
protected:
    OnboardingWorld world;
    V5OnboardingModel model{world.setup()};
    ManualClock clock;
    V5OnboardingToastExpiry expiry{model, clock};

    void advance(std::chrono::milliseconds by)
    {
        // Moving the clock is not enough by itself; the event loop has to turn once so that what
        // fell due takes effect before the test looks.
        clock.advance(by);
        QCoreApplication::processEvents();
    }
};

TEST_F(ToastExpiry, GoneTwoPointEightSecondsAfterItAppearedEvenWhenReplaced)
{
    // The wait starts at 0 ms. The replacement at 2000 ms does not restart it, so "Second" is
    // still there at 2799 ms and gone at 2800 ms, after only 800 ms of its own.
    model.setToast(u"Premier"_s);
    advance(2000ms);
    model.setToast(u"Second"_s);
    advance(799ms);
    EXPECT_EQ(model.toast(), u"Second"_s);
    advance(1ms);
    EXPECT_EQ(model.toast(), std::nullopt);

    // A new appearance waits anew.
    model.setToast(u"Troisième"_s);
    // Counted from its own appearance at 2800 ms, this toast lasts until 5600 ms.
    advance(2799ms);
    EXPECT_EQ(model.toast(), u"Troisième"_s);
    advance(1ms);
    EXPECT_EQ(model.toast(), std::nullopt);
}

TEST_F(ToastExpiry, ClearedByHandDoesNotCutTheNextOneShortAndACancelledWaitClears)
{
    model.setToast(u"Premier"_s);
    advance(1000ms);
    // Passing through no toast is what makes the next one a new appearance. Setting "Second"
    // directly over "Premier" would have kept the first deadline.
    model.setToast(std::nullopt);
    model.setToast(u"Second"_s);
    // The time is now 2800 ms. "Second" appeared at 1000 ms and would run until 3800 ms.
    advance(1800ms);  // the first wait's end: not this toast's
    EXPECT_EQ(model.toast(), u"Second"_s);
    // Cancelling takes the toast down at once, 1000 ms before its wait would have ended.
    expiry.cancel();
    EXPECT_EQ(model.toast(), std::nullopt);
    model.setToast(u"Troisième"_s);
    // This reaches 3800 ms, the end of the cancelled wait, while "Troisième" has until 5600 ms.
    advance(1000ms);  // the cancelled wait's end changes nothing either
    EXPECT_EQ(model.toast(), u"Troisième"_s);
}

TEST(V5OnboardingWindow, RefreshesAccessThenTheAgentWhenShownAndOnActivation)
{
    OnboardingWorld world;
    std::vector<std::string> calls;
    // A copy of the world's setup in which the two probes are replaced by logging ones; the other
    // entries still lead to the world.
    V5OnboardingModel::Setup setup = world.setup();
    setup.accessReadable = [&] {
        calls.push_back("access");
        return true;
    };
    // Both probes write to one list, so the order between them can be checked and not just their
    // number. A local class cannot use the test's local variables, hence the pointer, which also
    // lets the const status() append.
    struct CountingService final : LoginService {
        std::vector<std::string>* calls;
        LoginServiceStatus status() const override
        {
            calls->push_back("agent");
            return LoginServiceStatus::enabled;
        }
        std::optional<QString> registerService() override { return std::nullopt; }
        std::optional<QString> unregisterService() override { return std::nullopt; }
    } service;
    // Has to be set before the window model can ask for a status, as status() dereferences it.
    service.calls = &calls;
    setup.agentService = &service;
    ManualClock clock;
    V5OnboardingWindowModel window({.model = setup, .clock = &clock});
    EXPECT_TRUE(calls.empty()) << "nothing before the window shows";
    window.shown();
    // An exact comparison: access first, then the agent, and each asked only once.
    EXPECT_EQ(calls, (std::vector<std::string>{"access", "agent"}));
    EXPECT_EQ(window.model().access(), V5OnboardingAccess::granted);
    EXPECT_EQ(window.model().agent(), V5OnboardingAgent::enabled());

    // Starts the log afresh so that the calls made on showing are not counted again.
    calls.clear();
    // The signal is emitted by hand, so no real window has to gain or lose focus. Leaving the
    // active state must not refresh anything; coming back repeats the same pair in the same order.
    emit qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
    EXPECT_TRUE(calls.empty());
    emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    EXPECT_EQ(calls, (std::vector<std::string>{"access", "agent"}));
}

// Follows the primary button through the steps with a single model, so each part starts from the
// state the previous one left.
TEST(V5OnboardingWindow, OutcomesAndTheDisabledPrimary)
{
    OnboardingWorld world;
    ManualClock clock;
    V5OnboardingWindowModel window({.model = world.setup(), .clock = &clock});
    // Listens from the start, so the count of 1 at the end also shows that no earlier press
    // finished the onboarding.
    QSignalSpy finished(&window, &V5OnboardingWindowModel::finished);
    window.primary();
    EXPECT_EQ(window.model().step(), Step::privacy);
    window.selectStep(u"background"_s);
    // On this step the first press registers the agent and stays there; once it is enabled, the
    // next press moves on.
    window.primary();
    EXPECT_EQ(world.agent.registrations, 1);
    EXPECT_EQ(window.model().agent(), V5OnboardingAgent::enabled());
    window.primary();
    EXPECT_EQ(window.model().step(), Step::permission);
    // The world's readable flag is still false, so the press opens the sheet instead of going to
    // the next step.
    window.primary();
    EXPECT_TRUE(window.model().showsPermissionSheet());
    window.closeSheet();
    window.selectStep(u"engine"_s);
    // The fake installer only stores the load and this test never ends it, so the installation
    // remains in progress through the checks that follow.
    window.primary();
    EXPECT_EQ(world.installer->loads.size(), 1u);
    EXPECT_FALSE(window.primaryEnabled());
    window.primary();  // off while installing
    EXPECT_EQ(window.model().step(), Step::engine);
    // Going back stays possible during an installation.
    window.back();
    EXPECT_EQ(window.model().step(), Step::permission);
    EXPECT_TRUE(window.primaryEnabled()) << "only the engine step turns it off";
    window.selectStep(u"ready"_s);
    // The last step has nothing after it: the press reports the end through the signal.
    window.primary();
    EXPECT_EQ(finished.count(), 1);
    window.selectStep(u"welcome"_s);
    EXPECT_FALSE(window.hasPrevious());
    // Without a previous step, going back does nothing.
    window.back();
    EXPECT_EQ(window.model().step(), Step::welcome);
}
