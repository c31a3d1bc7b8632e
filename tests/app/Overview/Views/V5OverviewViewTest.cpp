// The overview page over the real client of a scripted agent, the real overview model and a storage engine, with a
// manual clock and a recording announcer: its two loads, the hold of a new sample, the clock's tick, the card links,
// the announcements of a changed state, the slices that keep a card, and the page drawn light and dark, wide and
// narrow, with a sample and without. Pictures for review go to ORVANEL_SHOTS_DIR when it is set.

#include "V5ControlViewsSupport.h"
#include "AgentServerRunner.h"
#include "Defaults/Defaults.h"
#include "Overview/Views/V5OverviewPage.h"
#include "Ipc/AgentEndpoint.h"
#include "Json/Json.h"
#include "ManualClock.h"
#include "RecordingAnnouncer.h"
#include "SampleRecords.h"
#include "ScriptedAgentService.h"
#include "TempHome.h"
#include "V5OverviewViewSupport.h"

#include <QAnimationDriver>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using namespace V5ControlTest;
using S = AgentSelector;
using namespace overview_view;

namespace {

// Members are built in this order and destroyed in reverse. The client refers to the defaults and
// the clock, the model to the client, the server to the service, so each comes after what it
// refers to. Moving the client above the clock would hand it an object not yet built.
struct Fixture {
    TempHome home;
    ManualClock clock{kT};
    ScriptedAgentService service;
    // Empty until connect() fills it. A test that never calls connect() therefore runs with no
    // agent listening, which is how the empty, first measure and launch cases are made.
    std::optional<AgentServerRunner> server;
    Defaults defaults;
    // fastPoll() reads the socket path while the fixture is being built, after the temporary home.
    // connect() reads it again for the server, and the two must agree or the client polls a socket
    // where nobody answers.
    AgentConnection client{defaults, clock, fastPoll()};
    V5OverviewModel model{&client, clock};
    StorageScanEngine storage{"overview-view", StorageEngineSetup{.clock = &clock}};
    V5ShellState shell{V5Destination::overview, defaults};
    RecordingAnnouncer announcer;

    // The agent answers `sample` and `score` to the client's poll.
    void answer(const SystemMetrics& sample, const HealthScore& score)
    {
        // The replies stay in force until replaced, so a later call changes what the running polls
        // bring back without a reconnection. Tests rely on this to move a page that is already
        // open from one state to another.
        service.setBytesReply(S::currentMetrics, *StrictJson::encode(sample));
        service.setBytesReply(S::healthScore, *StrictJson::encode(score));
    }
    // The replies are set before the server starts, so even the first poll finds them. The result
    // is false when the server cannot listen or when ten seconds pass without a sample and a
    // score; callers assert it.
    bool connect(const SystemMetrics& sample, const HealthScore& score)
    {
        answer(sample, score);
        server.emplace(service, AgentEndpoint::socketPath());
        if (!server->isListening()) return false;
        client.connect();
        // A link alone is not enough. Tests read the state and the score straight after this call,
        // so it also waits until both replies have reached the client.
        return QTest::qWaitFor([&] { return client.isConnected() && client.metrics() && client.score(); }, 10000);
    }
    std::size_t requests(S selector) const
    {
        // The count runs from the creation of the service and is never reset. A test expects a
        // running total, such as 2 after a second load, or compares the counts taken before and
        // after an action.
        std::size_t n = 0;
        for (const auto& call : service.calls()) n += call.selector == selector;
        return n;
    }
    // For a page built directly in C++. In the window tests the host's properties bring the
    // connection, model, storage and shell, and View::open() sets the rest.
    void attach(V5OverviewPage& page)
    {
        // The page must read the same manual clock as the client and the model. Ages are
        // differences between that clock and sample times near kT, so a page on real time would
        // find these samples very old.
        page.setClock(clock);
        page.setAnnouncer(announcer);
        // A machine whose power supplies cannot be read: a missing battery counts as a missing measure.
        page.setSystemRoots(SystemRoots{.sys = home.root() / "no-sys"});
        page.setConnection(&client);
        page.setModel(&model);
        page.setStorage(&storage);
        page.setShell(&shell);
    }
};

// ---- Tasks, ticks and announcements, on the page's own object -----------------------------------------------

TEST(V5OverviewPageTasks, AppearingLoadsEachOnceThenANewSampleHoldsAndLoadsAgain)
{
    Fixture f;
    ASSERT_TRUE(f.connect(sampleAt(kT), scoreAt(90, kT)));
    V5OverviewPage page;
    f.attach(page);
    page.appear();
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.model.didLoadHistory() && f.model.didLoadEpisode(); }, 5000));
    // At one poll every 20 ms this leaves room for about two more. Without the pause, a page that
    // loaded again on each poll could still pass the two counts below.
    QTest::qWait(50);  // a few polls more: the same sample asks for nothing
    EXPECT_EQ(f.requests(S::metricsHistory), 1u);
    EXPECT_EQ(f.requests(S::forensicSummary), 1u);
    EXPECT_EQ(f.model.scoreTenu(), scoreAt(90, kT));

    // Five minutes on, a sample in another band: held by the model, then both loads with one time.
    f.clock.advance(300s);
    // The clock moves first and the sample is stamped with the new time, kT + 300 s. The sample is
    // thus fresh for the page and 300 s newer than the score the model holds.
    const Date later = f.clock.wallNow();
    f.answer(sampleAt(later), scoreAt(60, later));
    // The wait is on the forensic request alone. The history count is then read without a wait of
    // its own, so the history request must have reached the service by that moment.
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.requests(S::forensicSummary) == 2; }, 5000));
    EXPECT_EQ(f.requests(S::metricsHistory), 2u);
    EXPECT_EQ(f.model.scoreTenu(), scoreAt(60, later));  // over 30 s newer: taken
    EXPECT_EQ(page.presentation().score, scoreAt(60, later));
}

TEST(V5OverviewPageTasks, ATickMovesTheFreshnessText)
{
    Fixture f;
    ASSERT_TRUE(f.connect(sampleAt(kT), scoreAt(90, kT)));
    V5OverviewPage page;
    f.attach(page);
    page.appear();
    const QString before = page.freshness();
    f.clock.advance(120s);
    // Nothing runs the event loop between the advance and this comparison, so no poll can be
    // handled in between and refresh the text. The text must depend on tick(), not on the clock
    // moving.
    EXPECT_EQ(page.freshness(), before) << "no tick, no change";
    page.tick();
    EXPECT_NE(page.freshness(), before);
    EXPECT_EQ(page.presentation().now, f.clock.wallNow());
}

TEST(V5OverviewPageTasks, OnlyAChangedStateIsAnnouncedNeverTheOneShownFirst)
{
    Fixture f;
    // The sample is an hour old while the score is from kT: the age of the sample makes the state
    // stale, whatever the score. This first state must show without being spoken.
    ASSERT_TRUE(f.connect(sampleAt(Date::fromUnix(kT.toUnix() - 3'600)), scoreAt(90, kT)));
    V5OverviewPage page;
    f.attach(page);
    page.appear();
    ASSERT_EQ(page.stateName(), u"stale"_s);
    EXPECT_TRUE(f.announcer.spoken.isEmpty());

    f.answer(sampleAt(kT), scoreAt(90, kT));
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.stateName() == u"calm"_s; }, 5000));
    // Further polls bring the same sample, and the tick recomputes the page. Neither may repeat
    // the sentence, so the list must still hold exactly one entry.
    QTest::qWait(50);
    page.tick();
    EXPECT_EQ(f.announcer.spoken, QStringList{u"Votre ordinateur va bien"_s});

    // The page goes on following the client after disappear(): the state does turn stale below.
    // Silence must therefore come from the page being off screen, not from it having stopped
    // updating.
    page.disappear();
    f.answer(sampleAt(Date::fromUnix(kT.toUnix() - 3'600)), scoreAt(90, kT));
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.stateName() == u"stale"_s; }, 5000));
    EXPECT_EQ(f.announcer.spoken.size(), 1) << "off screen, nothing is said";
}

// ---- The view ------------------------------------------------------------------------------------------------

struct View {
    // The QML objects hold plain pointers to the client, model, storage and shell of this fixture,
    // so it is declared first and destroyed last.
    Fixture f;
    QmlHarness qml;
    std::unique_ptr<QObject> host;
    // Borrowed from host, which owns it. It stays null when the host could not be created or its
    // root is not a window, so tests assert it right after open(), before named(), page() or
    // settle() use it.
    QQuickWindow* window = nullptr;

    void open(bool isDark, int width)
    {
        host = qml.create(hostUrl(), {{"connection", QVariant::fromValue<QObject*>(&f.client)},
                                      {"overview", QVariant::fromValue<QObject*>(&f.model)},
                                      {"storage", QVariant::fromValue<QObject*>(&f.storage)},
                                      {"shell", QVariant::fromValue<QObject*>(&f.shell)},
                                      {"isDark", isDark}});
        window = qobject_cast<QQuickWindow*>(host.get());
        if (!window) return;
        // The page object is made by the host's QML, so these three can be set only once the host
        // exists. settle() follows, so that a test looks at a page that already has them.
        page()->setClock(f.clock);
        page()->setAnnouncer(f.announcer);
        page()->setSystemRoots(SystemRoots{.sys = f.home.root() / "no-sys"});
        window->resize(width, 900);
        settle();
    }
    // The window goes while the QML engine and the fixture objects it points to are still alive.
    // Member order would give the same sequence; the explicit reset keeps it if a member is moved.
    ~View() { host.reset(); }
    // One round of events can post more work, as when a loader builds an item that then needs a
    // layout, hence three rounds. Grabbing the window forces the pending polish and a full frame.
    // It does not wait for the agent: for a reply, use QTest::qWaitFor first.
    void settle()
    {
        for (int round = 0; round < 3; ++round) QCoreApplication::processEvents();
        window->grabWindow();
    }
    QQuickItem* named(const char* name) const { return item(window, QString::fromLatin1(name)); }
    // The QML item named "page" carries the C++ page in a property also called "page". The pointer
    // belongs to the host and dies with it.
    V5OverviewPage* page() const { return named("page")->property("page").value<V5OverviewPage*>(); }
    // Does nothing when the variable is unset or empty, so the checks of a test never depend on a
    // picture having been written. The folder must already be given as a full path or one relative
    // to the working directory.
    void picture(const std::string& name)
    {
        const QByteArray folder = qgetenv("ORVANEL_SHOTS_DIR");
        if (folder.isEmpty()) return;
        QmlHarness::writePng(qml.render(host.get()), std::filesystem::path(folder.toStdString()) / name);
    }
};

struct RenderCase {
    bool isDark;
    int width;  // the window's; the page's available width is 64 less
    bool withSample;
};

class V5OverviewViewRender : public testing::TestWithParam<RenderCase> {};

TEST_P(V5OverviewViewRender, EightCardsInTheirRowsWithoutWarnings)
{
    const RenderCase& c = GetParam();
    // True means reduced motion. The cards then stand at full opacity at once, so neither the
    // opacity check nor the pictures depend on animation time. It comes before the View because
    // the page has to be created under this setting.
    MotionSetting motion(true);
    View view;
    if (c.withSample) { ASSERT_TRUE(view.f.connect(sampleAt(kT), scoreAt(90, kT))); }
    view.open(c.isDark, c.width);
    ASSERT_TRUE(view.window) << view.qml.errors().toStdString();
    const double available = c.width - 64;
    const V5OverviewFrame::Layout layout = V5OverviewFrame::layout(available);
    for (int rank = 0; rank < 8; ++rank) {
        QQuickItem* cell = view.named(QStringLiteral("cell%1").arg(rank).toLatin1().constData());
        ASSERT_TRUE(cell) << rank;
        // Eight ranks fill four rows of two, so rank 5 is row 2, cell 1. The expected width comes
        // from the layout rule itself; the test checks that the QML applies it.
        EXPECT_DOUBLE_EQ(cell->width(), layout.rows[std::size_t(rank / 2)].cells[std::size_t(rank % 2)].width);
        EXPECT_GE(cell->height(), 190);
        EXPECT_DOUBLE_EQ(cell->opacity(), 1);
    }
    // A window of 1244 leaves 1180, so the two cards share a row. A window of 864 leaves 800,
    // below 820, so the battery card goes under the signature card.
    const bool stacked = available < 820;
    QQuickItem* battery = view.named("cell1");
    QQuickItem* signature = view.named("cell0");
    EXPECT_EQ(battery->mapToScene({0, 0}).y() > signature->mapToScene({0, 0}).y(), stacked);
    if (c.withSample) {
        EXPECT_TRUE(QmlHarness::showsText(view.window->contentItem(), u"Stockage"_s));
        // The host has a page context only once there is a sample to describe. Without an agent
        // the property must be undefined, not an empty object.
        EXPECT_TRUE(view.host->property("pageContext").isValid());
    } else {
        EXPECT_FALSE(view.host->property("pageContext").isValid());
    }
    view.picture("overview-" + std::to_string(c.width) + (c.withSample ? "-sample-" : "-empty-") +
                 (c.isDark ? "dark.png" : "light.png"));
    expectNoWarnings(view.qml);
}

// The widths fall on either side of the stacking limit. Both themes are drawn at each width,
// though not with every combination of sample and theme.
INSTANTIATE_TEST_SUITE_P(Pictures, V5OverviewViewRender,
                         testing::Values(RenderCase{false, 1244, true}, RenderCase{true, 1244, true},
                                         RenderCase{false, 864, true}, RenderCase{true, 864, false},
                                         RenderCase{false, 1244, false}),
                         [](const auto& info) {
                             // GoogleTest accepts letters, digits and underscores in these names
                             // and wants them unique, so the file names' hyphens become
                             // underscores: "864_empty_dark" here, "overview-864-empty-dark.png"
                             // for the picture.
                             const RenderCase& c = info.param;
                             return std::to_string(c.width) + (c.withSample ? "_sample_" : "_empty_") +
                                    (c.isDark ? "dark" : "light");
                         });

// A desktop's power supplies list no battery: no battery card, and the signature card spans the first row.
TEST(V5OverviewViewWithoutBattery, SignatureCardTakesTheBatteryCardsRoom)
{
    MotionSetting motion(true);
    View view;
    ASSERT_TRUE(view.f.connect(sampleAt(kT), scoreAt(90, kT)));
    view.open(false, 1244);
    ASSERT_TRUE(view.window) << view.qml.errors().toStdString();
    // The folder exists but is empty, which reads as a machine without a battery. The "no-sys"
    // root set by open() does not exist at all, which reads as a battery that could not be
    // measured and keeps its card.
    std::filesystem::create_directories(view.f.home.root() / "desktop-sys/class/power_supply");
    // The roots change while the page is already on screen, so this also checks that the page
    // reads the power supplies again and lays out the first row anew.
    view.page()->setSystemRoots(SystemRoots{.sys = view.f.home.root() / "desktop-sys"});
    view.settle();
    const double available = 1244 - 64;
    EXPECT_FALSE(view.named("cell1")->isVisible());
    EXPECT_DOUBLE_EQ(view.named("cell0")->width(), available);
    view.picture("overview-1244-no-battery-light.png");
    expectNoWarnings(view.qml);
}

// ---- The signature card ----------------------------------------------------------------------------------------

SystemMetrics partialSample(Date when)
{
    // Starts from a complete sample and takes away two measures, the battery and the temperature,
    // where 0 stands for no reading. The state becomes partial even with a score of 90.
    SystemMetrics m = sampleAt(when);
    m.battery = BatteryMetrics{};
    m.thermal.tempAvgC = 0;
    return m;
}

struct SignatureCase {
    const char* name;
    std::optional<SystemMetrics> sample;  // none: no agent
    // Passed to scoreAt(), which gives the overall mark and the five part marks this same value.
    // Not read when there is no sample.
    std::int64_t score;
    const char* state;
    QString badge;
    QString headline;
    QString button;  // empty: the header ends with the badge
    bool isDark;
    int width;  // 1244 gives the wide stage, 640 the narrow one
};

class V5OverviewSignatureRender : public testing::TestWithParam<SignatureCase> {};

TEST_P(V5OverviewSignatureRender, BadgeHeadlineButtonAndStage)
{
    const SignatureCase& c = GetParam();
    MotionSetting motion(true);
    View view;
    if (c.sample) { ASSERT_TRUE(view.f.connect(*c.sample, scoreAt(c.score, kT))); }
    view.open(c.isDark, c.width);
    ASSERT_TRUE(view.window) << view.qml.errors().toStdString();
    EXPECT_EQ(view.page()->stateName(), QString::fromLatin1(c.state));
    EXPECT_EQ(view.named("signatureBadge")->property("text").toString(), c.badge);
    EXPECT_EQ(view.named("signatureHeadline")->property("text").toString(), c.headline);
    QQuickItem* button = view.named("verdictButton");
    EXPECT_EQ(button->isVisible(), !c.button.isEmpty());
    if (!c.button.isEmpty()) { EXPECT_EQ(button->property("text").toString(), c.button); }

    // The 1000 merely separates the two window widths used by the cases, 1244 and 640. It is not
    // the page's own threshold, which concerns the width of the stage.
    const bool wide = c.width > 1000;
    QQuickItem* form = view.named(wide ? "wideStage" : "narrowStage")->property("item").value<QQuickItem*>();
    ASSERT_TRUE(form);
    // Each form sits in a loader whose item is null while inactive. The other form must not exist
    // at all, not just be hidden, or the window would hold two plates and two consoles.
    EXPECT_EQ(view.named(wide ? "narrowStage" : "wideStage")->property("item").value<QQuickItem*>(), nullptr);
    QQuickItem* console = form->findChild<QQuickItem*>(u"console"_s);
    EXPECT_EQ(form->findChild<QQuickItem*>(u"plate"_s)->height(), wide ? 442 : 210);
    EXPECT_EQ(console->property("status").toInt(), view.page()->signatureStatus());
    if (!c.sample) { EXPECT_EQ(console->property("coverage").toString(), u"Aucune mesure consolidée"_s); }
    view.picture(std::string("signature-") + c.name + (c.isDark ? "-dark.png" : "-light.png"));
    expectNoWarnings(view.qml);
}

// With the same fresh sample, 90 gives calm, 65 review and 30 critical. The partial and stale
// cases keep the score at 90 to show that missing or old measures win over a good mark. Only
// review and critical offer a button.
INSTANTIATE_TEST_SUITE_P(
    Pictures, V5OverviewSignatureRender,
    testing::Values(
        SignatureCase{
            "calm", sampleAt(kT), 90, "calm", u"Surveillance active"_s, u"Votre ordinateur va bien"_s, {}, false, 1244},
        SignatureCase{"review", sampleAt(kT), 65, "review", u"À vérifier"_s, u"Une pression mérite votre attention"_s,
                      u"Voir ce qui sollicite le processeur"_s, true, 1244},
        SignatureCase{"critical", sampleAt(kT), 30, "critical", u"Critique"_s,
                      u"Votre ordinateur a besoin d\u2019une intervention"_s, u"Voir ce qui sollicite le processeur"_s,
                      false, 640},
        SignatureCase{"partial",
                      partialSample(kT),
                      90,
                      "partial",
                      u"Partielle"_s,
                      u"Certaines mesures manquent"_s,
                      {},
                      true,
                      640},
        SignatureCase{"first_measure",
                      std::nullopt,
                      0,
                      "firstMeasure",
                      u"En cours"_s,
                      u"Première mesure en cours"_s,
                      {},
                      false,
                      640},
        SignatureCase{"stale",
                      sampleAt(Date::fromUnix(kT.toUnix() - 3'600)),
                      90,
                      "stale",
                      u"Ancienne"_s,
                      u"Les mesures ne sont plus à jour"_s,
                      {},
                      true,
                      1244}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(V5OverviewView, TheVerdictButtonOnlyNavigates)
{
    MotionSetting motion(true);
    View view;
    // A score of 60 puts the page in a state that has a verdict button; at 90 the button would be
    // hidden and there would be nothing to click.
    ASSERT_TRUE(view.f.connect(sampleAt(kT), scoreAt(60, kT)));
    view.open(false, 1244);
    ASSERT_TRUE(view.window) << view.qml.errors().toStdString();
    QQuickItem* button = view.named("verdictButton");
    ASSERT_TRUE(button && button->isVisible());
    // Taken just before the click, since opening the page has already made loads and may have
    // spoken. The checks below compare with these values rather than with zero.
    const V5OverviewPresentation before = view.page()->presentation();
    const QStringList spoken = view.f.announcer.spoken;
    const std::size_t loads = view.f.requests(S::metricsHistory) + view.f.requests(S::forensicSummary);
    QTest::mouseClick(view.window, Qt::LeftButton, {}, centreOf(button));
    EXPECT_EQ(view.f.shell.destination(), V5Destination::processes);
    EXPECT_EQ(view.page()->presentation(), before);
    EXPECT_EQ(view.f.announcer.spoken, spoken);
    EXPECT_EQ(view.f.requests(S::metricsHistory) + view.f.requests(S::forensicSummary), loads) << "no load";
    expectNoWarnings(view.qml);
}

class V5OverviewStateChange : public testing::TestWithParam<bool> {};

TEST_P(V5OverviewStateChange, AnimatesUnlessReduceMotion)
{
    const bool reduce = GetParam();
    MotionSetting motion(reduce);
    // Created before the View, so that the page's entrances already run on stepped time and not on
    // real time.
    SteppedAnimations animations;
    View view;
    ASSERT_TRUE(view.f.connect(sampleAt(kT), scoreAt(90, kT)));
    view.open(false, 1244);
    ASSERT_TRUE(view.window) << view.qml.errors().toStdString();
    // Entrances also change opacity. Ending them first means that any opacity below 1 later on
    // comes from the change of state.
    animations.step(2000);  // entrances done
    QQuickItem* content = view.named("signatureContent");
    ASSERT_EQ(content->opacity(), 1);

    view.f.clock.advance(300s);  // a band change is held until the new score is old enough
    const Date later = view.f.clock.wallNow();
    view.f.answer(sampleAt(later), scoreAt(30, later));
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.page()->stateName() == u"critical"_s; }, 5000));
    // One frame at about 60 per second: long enough for a fade to have started, too short for it
    // to be over. The new headline must already be there in this frame, with or without the fade.
    animations.step(16);
    EXPECT_EQ(view.named("signatureHeadline")->property("text").toString(),
              u"Votre ordinateur a besoin d\u2019une intervention"_s);
    if (reduce) {
        EXPECT_EQ(content->opacity(), 1) << "shown at once";
    } else {
        EXPECT_LT(content->opacity(), 1) << "on its way";
        // With the first 16 ms this makes 416 ms, by which time the fade must be complete. A
        // longer fade would need a larger step here.
        animations.step(400);
        EXPECT_EQ(content->opacity(), 1);
    }
    expectNoWarnings(view.qml);
}

INSTANTIATE_TEST_SUITE_P(Motion, V5OverviewStateChange, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "reduced" : "animated"; });

TEST(V5OverviewView, NoCardShadowIsCutByAClippingParent)
{
    // A clipping item around a card squares off its elevation shadow beside the rounded corners.
    View view;
    view.open(false, 1244);
    ASSERT_TRUE(view.window) << view.qml.errors().toStdString();
    // The walk starts at the card itself and climbs from parent to parent, stopping before the
    // item named "row1". If that name changed, the walk would go on to the scrolling area and fail
    // on its rightful clip.
    for (const char* name : {"signatureCard", "cell0", "cell1"}) {
        QQuickItem* card = view.named(name);
        ASSERT_TRUE(card) << name;
        // Up to the row: the page's scrolling area rightly clips at the window's edge.
        for (QQuickItem* above = card; above && above->objectName() != u"row1"_s; above = above->parentItem())
            EXPECT_FALSE(above->clip()) << above->objectName().toStdString() << " clips around " << name;
    }
}

TEST(V5OverviewView, EachLinkOpensItsPageWithItsLabelAndHint)
{
    MotionSetting motion(true);
    View view;
    view.open(false, 1244);
    ASSERT_TRUE(view.window) << view.qml.errors().toStdString();
    struct Link {
        const char* name;
        V5Destination destination;
        QString label;
        QString hint;
    };
    const Link links[] = {
        {"processorLink", V5Destination::processes, u"Activité immédiate, processeur"_s, u"Ouvre Processus"_s},
        {"thermalLink", V5Destination::processes, u"Thermique"_s, u"Ouvre Processus"_s},
        {"storageLink", V5Destination::storage, u"Stockage"_s, u"Ouvre Stockage"_s},
        {"episodeLink", V5Destination::statistics, u"Épisode récent"_s, u"Ouvre Statistiques"_s}};
    for (const Link& link : links) {
        // Back to the overview before each link. Two links in a row lead to Processus, so without
        // this the second would pass even if it did nothing.
        view.f.shell.goTo(V5Destination::overview);
        QQuickItem* item = view.named(link.name);
        ASSERT_TRUE(item) << link.name;
        EXPECT_EQ(item->property("label").toString(), link.label);
        // The hint is not stored in the link: the page derives it from the link's destination. The
        // two must therefore use the same destination names.
        EXPECT_EQ(view.page()->hint(item->property("destination").toString()), link.hint);
        // Calls the QML function directly, with no mouse or focus involved. The call returns false
        // if the item has no such function, so a renamed one is caught here.
        ASSERT_TRUE(QMetaObject::invokeMethod(item, "activate"));
        EXPECT_EQ(view.f.shell.destination(), link.destination) << link.name;
    }
    expectNoWarnings(view.qml);
}

TEST(V5OverviewView, ThermalAndStorageCardsOpenTheirPagesWhenClickedTheMemoryCardDoesNot)
{
    MotionSetting motion(true);
    View view;
    ASSERT_TRUE(view.f.connect(sampleAt(kT), scoreAt(90, kT)));
    view.open(false, 1244);
    ASSERT_TRUE(view.window) << view.qml.errors().toStdString();
    view.window->resize(1244, 2000);  // every card inside the window, where a click reaches it
    // The cards get their new places only when the layout has run. centreOf() would otherwise give
    // a point from before the resize.
    view.settle();
    struct Click {
        const char* card;
        V5Destination destination;  // overview: the click changes nothing
    };
    const Click clicks[] = {{"thermalCard", V5Destination::processes},
                            {"storageCard", V5Destination::storage},
                            {"memoryCard", V5Destination::overview}};
    for (const Click& click : clicks) {
        // Starting from the overview makes "nothing happened" visible: after a click on the memory
        // card the destination must still be the overview.
        view.f.shell.goTo(V5Destination::overview);
        QQuickItem* card = view.named(click.card);
        ASSERT_TRUE(card) << click.card;
        QTest::mouseClick(view.window, Qt::LeftButton, {}, centreOf(card));
        view.settle();
        EXPECT_EQ(view.f.shell.destination(), click.destination) << click.card;
    }
    // Nor is the memory card a button for the screen reader.
    for (QQuickItem* above = view.named("memoryCard"); above; above = above->parentItem())
        EXPECT_FALSE(above->property("destination").isValid()) << above->objectName().toStdString();
    expectNoWarnings(view.qml);
}

TEST(V5OverviewView, ResizingAcrossTheStageThresholdSwapsPlateAndConsoleOnce)
{
    MotionSetting motion(true);
    View view;
    view.open(false, 1244);
    ASSERT_TRUE(view.window) << view.qml.errors().toStdString();
    V5OverviewPage* page = view.page();
    QQuickItem* stage = view.named("signatureStage");
    ASSERT_TRUE(stage);
    EXPECT_DOUBLE_EQ(page->stageWidth(), stage->width());  // written back on first show
    ASSERT_TRUE(page->stageIsWide());
    QQuickItem* wideForm = view.named("wideStage")->property("item").value<QQuickItem*>();
    ASSERT_TRUE(wideForm);

    int swaps = 0;
    bool wasWide = page->stageIsWide();
    QObject::connect(page, &V5OverviewPage::stageChanged, [&] {
        // The signal can also report a width that changed within the same form, so a swap is
        // counted only when the wide flag flips.
        if (page->stageIsWide() != wasWide) ++swaps;
        wasWide = page->stageIsWide();
    });
    view.window->resize(600, 900);
    view.settle();
    EXPECT_LT(stage->width(), 560);
    EXPECT_DOUBLE_EQ(page->stageWidth(), stage->width());
    // Exactly one. If the new form changed the stage's width enough to flip it back, the count
    // would be higher, as the page would go to and fro between the two forms.
    EXPECT_EQ(swaps, 1);
    EXPECT_FALSE(page->stageIsWide());
    EXPECT_EQ(view.named("wideStage")->property("item").value<QQuickItem*>(), nullptr);
    QQuickItem* narrowForm = view.named("narrowStage")->property("item").value<QQuickItem*>();
    ASSERT_TRUE(narrowForm);
    EXPECT_EQ(narrowForm->findChild<QQuickItem*>(u"plate"_s)->height(), 210);
    EXPECT_TRUE(narrowForm->findChild<QQuickItem*>(u"console"_s)->property("isCompact").toBool());

    // Back to the first width: the total goes from 1 to 2, and the narrow form must be gone again.
    // This shows that the threshold works in both directions.
    view.window->resize(1244, 900);
    view.settle();
    EXPECT_EQ(swaps, 2);
    EXPECT_TRUE(page->stageIsWide());
    EXPECT_EQ(view.named("narrowStage")->property("item").value<QQuickItem*>(), nullptr);
    expectNoWarnings(view.qml);
}

TEST(V5OverviewView, ASliceThatComparesEqualKeepsItsCard)
{
    MotionSetting motion(true);
    View view;
    ASSERT_TRUE(view.f.connect(sampleAt(kT), scoreAt(90, kT)));
    view.open(false, 1244);
    ASSERT_TRUE(view.window) << view.qml.errors().toStdString();
    QQuickItem* battery = view.named("batteryCard");
    QQuickItem* assistant = view.named("assistantCard");
    ASSERT_TRUE(battery && assistant);
    // A card takes a new slice only when it compares unequal (its content then follows the slice in place).
    QSignalSpy batteryBuilt(battery, SIGNAL(donneesChanged()));
    // The signal comes from a property declared in QML, which the QQuickItem type does not know,
    // so it is named by text. Both spies start after open(), so the cards' first slices are not
    // counted.
    QSignalSpy assistantBuilt(assistant, SIGNAL(donneesChanged()));

    // Ticks and new samples that change neither state nor battery: both cards stay.
    for (int i = 1; i <= 3; ++i) {
        // Three steps of 5 s make the clock pass by 15 s. The freshness may move, but the battery
        // and assistant slices must not contain anything that changes with the time alone.
        view.f.clock.advance(5s);
        view.page()->tick();
    }
    view.settle();
    EXPECT_EQ(batteryBuilt.count(), 0);
    EXPECT_EQ(assistantBuilt.count(), 0);

    // The battery column becomes narrow: only the battery card takes its new slice.
    view.window->resize(1100, 900);
    view.settle();
    // A window of 1100 leaves 1036, still above the 820 where the cards stack. The battery card
    // thus stays beside the signature card, in a column that is now narrow.
    EXPECT_TRUE(view.page()->batteryIsNarrow());
    EXPECT_EQ(batteryBuilt.count(), 1);
    EXPECT_EQ(assistantBuilt.count(), 0);
    expectNoWarnings(view.qml);
}

}  // namespace

namespace {
// Animation time that moves only when the test says, so a slow machine cannot finish two entrances in one frame.
class SteppedAnimationDriver : public QAnimationDriver {
public:
    // Qt asks the installed driver for the time instead of reading its own clock, so animations
    // stand still between two calls to step().
    qint64 elapsed() const override { return m_elapsed; }
    void step(qint64 milliseconds)
    {
        // The time moves before advance(), which makes the running animations take up the value of
        // elapsed(). In the other order each step would show the time of the one before.
        m_elapsed += milliseconds;
        advance();
    }

private:
    qint64 m_elapsed = 0;
};

TEST(V5OverviewView, CardsEnterInReadingOrder)
{
    MotionSetting motion(false);
    SteppedAnimationDriver driver;
    // Installed before the View exists, so that the entrances start on this driver.
    driver.install();
    View view;
    view.open(false, 1244);
    ASSERT_TRUE(view.window) << view.qml.errors().toStdString();
    QQuickItem* first = view.named("cell0");
    QQuickItem* last = view.named("cell7");
    // Goes forward in frames of 16 ms until the cell is opaque, for at most 300 frames, or 4.8 s
    // of animation time. The limit turns an entrance that never ends into a failed check instead
    // of an endless loop.
    const auto stepUntil = [&](QQuickItem* cell) {
        for (int frame = 0; frame < 300 && cell->opacity() < 1; ++frame) {
            driver.step(16);
            QCoreApplication::processEvents();
        }
        return cell->opacity() == 1;
    };
    ASSERT_TRUE(stepUntil(first));
    // Time has stopped at the frame where the first card became opaque. The last card must still
    // be on its way there, which proves the order without measuring any delay.
    EXPECT_LT(last->opacity(), 1);
    EXPECT_TRUE(stepUntil(last));
    expectNoWarnings(view.qml);
    // Hands animation time back to Qt's default driver, so that the tests that follow are not left
    // on a clock nobody moves.
    driver.uninstall();
}
}  // namespace

namespace {
TEST(V5OverviewBlocks, ReadingsDrawTheirTextsAndAnUnknownOneIgnoresTheTint)
{
    QmlHarness qml;
    const auto host = qml.create(
        QStringLiteral("file://" ORVANEL_SOURCE_DIR "/tests/app/Overview/Views/OverviewBlocksHost.qml"),
        {{"measured", QVariant::fromValue(V5OverviewReadingValue::of(V5Reading::measured(u"212"_s)))},
         {"unknown", QVariant::fromValue(V5OverviewReadingValue::of(V5Reading::unknown(u"Analyse non lancée"_s)))}});
    ASSERT_TRUE(host) << qml.errors().toStdString();
    // The tint that the measured reading must keep. The unknown reading is compared with a card
    // title's colour rather than a fixed value, so that check holds if the ink colour changes.
    const QColor amber(0xDD8A13);
    EXPECT_EQ(item(host.get(), u"measuredReading"_s)->property("tint").value<QColor>(), amber);
    const QColor unknownTint = item(host.get(), u"unknownReading"_s)->property("tint").value<QColor>();
    EXPECT_NE(unknownTint, amber);
    EXPECT_EQ(unknownTint, item(host.get(), u"bareCard"_s)->findChild<QQuickItem*>(u"title"_s)->property("color"))
        << "ink, as the card title";
    // Without a unit: the value alone, no trailing space.
    QQuickItem* value = item(host.get(), u"measuredRow"_s)->findChild<QQuickItem*>(u"value"_s);
    ASSERT_TRUE(value);
    EXPECT_EQ(value->property("text").toString(), u"212"_s);
    // A card without subtitle or verdict: icon and title only.
    QQuickItem* card = item(host.get(), u"bareCard"_s);
    EXPECT_FALSE(card->findChild<QQuickItem*>(u"subtitle"_s)->isVisible());
    EXPECT_FALSE(card->findChild<QQuickItem*>(u"verdict"_s)->isVisible());
    // The same minimum as for the cells of the page: a card with a title and nothing else must not
    // shrink below it.
    EXPECT_GE(card->height(), 190);
    EXPECT_TRUE(QmlHarness::showsText(host.get(), u"Analyse non lancée"_s));
    expectNoWarnings(qml);
}
}  // namespace

// ---- The processor card ----------------------------------------------------------------------------------------

namespace {

// An hour of samples every 2 s up to kT, the load a slow wave between 10 and 70 %.
std::vector<SystemMetrics> hourOfSamples(std::size_t count)
{
    std::vector<SystemMetrics> history;
    for (std::size_t i = 0; i < count; ++i) {
        // The oldest comes first and the last falls exactly on kT. With 1,800 samples the first is
        // at kT - 3,598 s; with 120 the history covers the last 238 s; with one, kT alone.
        SystemMetrics m = sampleAt(Date(kT.secondsSinceReference() - 2.0 * double(count - 1 - i)));
        // The wave starts at 40 and takes about 942 samples, or 31 minutes, for a full turn. An
        // hour therefore shows nearly two waves, while a history of one sample is just 40 %.
        m.cpu.overallPercent = 40 + 30 * std::sin(double(i) / 150.0);
        history.push_back(m);
    }
    return history;
}

QQuickItem* processorPart(View& view, const char* name)
{
    // Searches inside the processor card alone, so a part of the same name in another card cannot
    // be picked up by mistake.
    return item(view.named("processorCard"), QString::fromLatin1(name));
}

// For emptyAfterLoad the test sets no history reply: the load ends and leaves nothing to draw. For
// loading, the request is held by the service, so the first load stays open during the checks.
enum class History { samples1800, oneSample, emptyAfterLoad, loading };

struct ProcessorCase {
    const char* name;
    History history;
    bool hovered;
    bool isDark;
};

class V5OverviewProcessorRender : public testing::TestWithParam<ProcessorCase> {};

TEST_P(V5OverviewProcessorRender, ChartEmptyStateOrLoadingLine)
{
    const ProcessorCase& c = GetParam();
    MotionSetting motion(true);
    View view;
    if (c.history == History::samples1800)
        view.f.service.setBytesReply(S::metricsHistory, *StrictJson::encode(hourOfSamples(1'800)));
    if (c.history == History::oneSample)
        view.f.service.setBytesReply(S::metricsHistory, *StrictJson::encode(hourOfSamples(1)));
    // The hold has to be in place before the client connects and the page opens. Otherwise the
    // first load could be answered before the loading line is looked at.
    if (c.history == History::loading) view.f.service.hold(S::metricsHistory);
    ASSERT_TRUE(view.f.connect(sampleAt(kT), scoreAt(90, kT)));
    view.open(c.isDark, 1244);
    ASSERT_TRUE(view.window) << view.qml.errors().toStdString();
    // With the request held the load cannot end, so waiting for it here would just run into the
    // five second limit.
    if (c.history != History::loading) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return view.f.model.didLoadHistory(); }, 5000));
    }
    view.settle();
    V5OverviewPage* page = view.page();

    QQuickItem* chart = processorPart(view, "cpuChart");
    QQuickItem* empty = processorPart(view, "cpuEmpty");
    QQuickItem* loading = processorPart(view, "cpuLoading");
    const bool drawsChart = c.history == History::samples1800 || c.history == History::oneSample;
    EXPECT_EQ(chart->isVisible(), drawsChart);
    EXPECT_EQ(empty->isVisible(), c.history == History::emptyAfterLoad);
    EXPECT_EQ(loading->isVisible(), c.history == History::loading);
    EXPECT_GE(processorPart(view, "cpuChartBlock")->height(), 130);
    if (drawsChart) {
        EXPECT_EQ(chart->height(), 130);
        // The 1,800 samples are reduced to 96 points, about 19 samples for each. A single sample
        // remains one point and still draws the chart, not the empty state.
        EXPECT_EQ(page->cpuSeries().count(), c.history == History::oneSample ? 1 : 96);
    }
    if (c.history == History::emptyAfterLoad) {
        EXPECT_TRUE(QmlHarness::showsText(empty, u"Pas encore d\u2019historique"_s));
    }
    if (c.history == History::loading) {
        EXPECT_TRUE(
            QmlHarness::showsText(loading, u"Lecture des soixante dernières minutes, depuis cet ordinateur."_s));
    }
    // The latest sample's load and verdict; the hour's mean only from two samples.
    EXPECT_EQ(processorPart(view, "cpuReading")->property("reading").value<V5OverviewReadingValue>().text, u"37 %"_s);
    EXPECT_EQ(view.named("processorCard")->findChild<QQuickItem*>(u"verdict"_s)->property("text").toString(),
              u"Confortable"_s);
    // The mean comes from the history and is hidden for one sample, for none and during the load.
    // The 37 % above holds in all five cases because it comes from the polled sample: the
    // one-sample history would give 40 %.
    EXPECT_EQ(processorPart(view, "cpuAverage")->isVisible(), c.history == History::samples1800);

    if (c.hovered) {
        const QRectF plot = chart->property("plot").toRectF();
        // The plot rectangle is in the chart's own coordinates, while the mouse event needs those
        // of the window, hence the mapping.
        QTest::mouseMove(view.window, chart->mapToScene(plot.center()).toPoint());
        view.settle();
        ASSERT_TRUE(page->pointSurvole().has_value());
        EXPECT_TRUE(processorPart(view, "cpuReadout")->isVisible());
    } else {
        EXPECT_FALSE(processorPart(view, "cpuReadout")->isVisible());
    }
    view.picture(std::string("processor-") + c.name + (c.isDark ? "-dark.png" : "-light.png"));
    // Lets the held request be answered, so that the fixture is not torn down with a load still
    // open.
    if (c.history == History::loading) view.f.service.releaseHeld();
    expectNoWarnings(view.qml);
}

INSTANTIATE_TEST_SUITE_P(Pictures, V5OverviewProcessorRender,
                         testing::Values(ProcessorCase{"hour", History::samples1800, false, false},
                                         ProcessorCase{"hour_hovered", History::samples1800, true, true},
                                         ProcessorCase{"one_sample", History::oneSample, false, true},
                                         ProcessorCase{"empty", History::emptyAfterLoad, false, false},
                                         ProcessorCase{"loading", History::loading, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(V5OverviewProcessor, ThePointerShowsTheNearestPointFollowsItAndLeavingClearsIt)
{
    MotionSetting motion(true);
    View view;
    view.f.service.setBytesReply(S::metricsHistory, *StrictJson::encode(hourOfSamples(1'800)));
    ASSERT_TRUE(view.f.connect(sampleAt(kT), scoreAt(90, kT)));
    view.open(false, 1244);
    ASSERT_TRUE(view.window) << view.qml.errors().toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.f.model.didLoadHistory(); }, 5000));
    view.settle();
    V5OverviewPage* page = view.page();
    QQuickItem* chart = processorPart(view, "cpuChart");
    QQuickItem* readout = processorPart(view, "cpuReadout");
    const QRectF plot = chart->property("plot").toRectF();
    const QList<V5OverviewProcessor::CpuPoint> points = page->cpuSeries().points;
    // The points 10, 40 and 70 are used below, and the span between the first and last dates is a
    // divisor. Fewer points would make both meaningless, so the test stops here.
    ASSERT_EQ(points.size(), 96);
    const double first = points.front().date.secondsSinceReference();
    const double span = points.back().date.secondsSinceReference() - first;
    // Repeats the chart's horizontal scale: linear in time, the first point on the left edge of
    // the plot and the last on the right edge. If the chart gained an inner margin, this would
    // have to follow.
    auto xOf = [&](const V5OverviewProcessor::CpuPoint& point) {
        return plot.left() + (point.date.secondsSinceReference() - first) / span * plot.width();
    };
    auto sceneAt = [&](const V5OverviewProcessor::CpuPoint& point, double dx) {
        // Mouse positions are whole pixels, so rounding can move the pointer up to half a pixel
        // away from the place asked for.
        return chart->mapToScene({xOf(point) + dx, plot.center().y()}).toPoint();
    };

    // Just right of point 40: point 40, its dot on the point and its readout above it.
    QTest::mouseMove(view.window, sceneAt(points[40], 0.4));
    view.settle();
    ASSERT_TRUE(page->pointSurvole().has_value());
    EXPECT_EQ(*page->pointSurvole(), points[40]);
    const QPointF dot = chart->property("hoverPoint").toPointF();
    // The dot must sit on the data point, not under the pointer. The pointer is a fraction of a
    // pixel away, far more than this tolerance allows.
    EXPECT_NEAR(dot.x(), xOf(points[40]), 1e-6);
    EXPECT_TRUE(readout->isVisible());
    EXPECT_TRUE(QmlHarness::showsText(
        readout, V5OverviewProcessor::readoutText(points[40], QLocale(), QTimeZone::systemTimeZone())));
    EXPECT_LT(readout->y() + readout->height(), dot.y());
    // The readout may not stick out of the chart on either side, even for points close to an edge.
    EXPECT_GE(readout->x(), 0);
    EXPECT_LE(readout->x() + readout->width(), chart->width());

    // Following the pointer to point 70.
    QTest::mouseMove(view.window, sceneAt(points[70], -0.4));
    view.settle();
    ASSERT_TRUE(page->pointSurvole().has_value());
    EXPECT_EQ(*page->pointSurvole(), points[70]);

    // Over the value labels, beyond the plot: gone at once.
    QTest::mouseMove(view.window, chart->mapToScene({chart->width() - 2, plot.center().y()}).toPoint());
    view.settle();
    EXPECT_FALSE(page->pointSurvole().has_value());
    EXPECT_FALSE(readout->isVisible());

    // Back on, then off the chart altogether.
    QTest::mouseMove(view.window, sceneAt(points[10], 0));
    view.settle();
    // The readout must be there again first, or the check after leaving would pass on a state
    // already cleared by the labels.
    EXPECT_TRUE(page->pointSurvole().has_value());
    QTest::mouseMove(view.window, chart->mapToScene({plot.center().x(), -40}).toPoint());
    view.settle();
    EXPECT_FALSE(page->survolCPU().has_value());
    EXPECT_FALSE(readout->isVisible());
    expectNoWarnings(view.qml);
}

// At launch the page can show before its client's link is up. Its first loads are then not failures: the
// processor card keeps its reading line and the episode card its loading state instead of "Pas encore
// d'historique" and "Historique non lisible", and both fill as soon as the agent answers, without waiting for
// their one and five minutes.
TEST(V5OverviewLaunch, LoadsAskedBeforeTheLinkNeitherSayNoHistoryNorWaitTheirIntervals)
{
    MotionSetting motion(true);
    View view;
    // The replies wait in the service although no server runs yet. They are ready when connect()
    // starts it, so the first loads that get through find real content.
    view.f.service.setBytesReply(S::metricsHistory, *StrictJson::encode(hourOfSamples(120)));
    ForensicSummary summary;
    summary.sampleCount = 1'800;
    view.f.service.setBytesReply(S::forensicSummary, *StrictJson::encode(summary));
    // Opened before connect(), unlike in the other history tests: the page asks for its loads
    // while nothing is listening.
    view.open(false, 1244);
    ASSERT_TRUE(view.window) << view.qml.errors().toStdString();
    view.settle();
    EXPECT_EQ(view.page()->cpuChartForm(), V5OverviewPage::Loading);
    EXPECT_TRUE(processorPart(view, "cpuLoading")->isVisible());
    EXPECT_FALSE(processorPart(view, "cpuEmpty")->isVisible()) << "no \"Pas encore d’historique\"";
    EXPECT_TRUE(view.page()->episodeCard().isLoading);
    EXPECT_FALSE(view.page()->episodeCard().isEmpty) << "no \"Historique non lisible\"";

    // A load retried by interval would be due after 60 s or 300 s at the earliest. After 20 s of
    // manual time, the load can come only from the link coming up.
    view.f.clock.advance(20s);  // well within both intervals
    ASSERT_TRUE(view.f.connect(sampleAt(view.f.clock.wallNow()), scoreAt(90, view.f.clock.wallNow())));
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.f.model.didLoadHistory() && view.f.model.didLoadEpisode(); }, 5000));
    view.settle();
    EXPECT_EQ(view.page()->cpuChartForm(), V5OverviewPage::Chart);
    EXPECT_FALSE(view.page()->episodeCard().isLoading);
    EXPECT_NE(view.page()->episodeCard().emptyTitle, u"Historique non lisible"_s);
    // The loads asked before the link never reached the service, so one request of each kind is
    // the expected total. A count of 2 would mean that the page loaded twice on connection.
    EXPECT_EQ(view.f.requests(S::metricsHistory), 1u);
    EXPECT_EQ(view.f.requests(S::forensicSummary), 1u);
    expectNoWarnings(view.qml);
}

class V5OverviewProcessorLoad : public testing::TestWithParam<bool> {};

TEST_P(V5OverviewProcessorLoad, TheBlockLeavesTheLoadingLineWhenTheFirstLoadCompletes)
{
    const bool withHistory = GetParam();
    MotionSetting motion(true);
    View view;
    // Without a reply of its own the load still completes, but brings no samples. The card must
    // then go from the loading line to the empty state instead of the chart.
    if (withHistory) view.f.service.setBytesReply(S::metricsHistory, *StrictJson::encode(hourOfSamples(120)));
    view.f.service.hold(S::metricsHistory);
    ASSERT_TRUE(view.f.connect(sampleAt(kT), scoreAt(90, kT)));
    view.open(false, 1244);
    ASSERT_TRUE(view.window) << view.qml.errors().toStdString();
    // The service records a call even while holding it. Seeing the request proves that the load
    // has really left, so the loading line below belongs to a load in progress and not to one not
    // yet asked.
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.f.requests(S::metricsHistory) == 1; }, 5000));
    EXPECT_EQ(view.page()->cpuChartForm(), V5OverviewPage::Loading);
    EXPECT_TRUE(processorPart(view, "cpuLoading")->isVisible());

    view.f.service.releaseHeld();
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.f.model.didLoadHistory(); }, 5000));
    view.settle();
    EXPECT_FALSE(processorPart(view, "cpuLoading")->isVisible());
    EXPECT_EQ(processorPart(view, "cpuChart")->isVisible(), withHistory);
    EXPECT_EQ(processorPart(view, "cpuEmpty")->isVisible(), !withHistory);
    expectNoWarnings(view.qml);
}

INSTANTIATE_TEST_SUITE_P(FirstLoad, V5OverviewProcessorLoad, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "with_history" : "empty"; });

}  // namespace
