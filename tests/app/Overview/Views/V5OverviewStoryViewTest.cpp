// The overview's episode and assistant cards on the offscreen window, over the real client of a scripted agent and
// the real overview model: the episode card in its four forms and its milestone rows, the assistant card in each
// state, its question handed to the in-process centre (and nothing opened), its calm sentence following a new
// episode without a new slice, and the episode card as a link. Pictures for review go to ORVANEL_SHOTS_DIR.

#include "V5ControlViewsSupport.h"
#include "AgentServerRunner.h"
#include "Defaults/Defaults.h"
#include "Overview/Views/V5OverviewAssistant.h"
#include "Overview/Views/V5OverviewPage.h"
#include "Ipc/AgentEndpoint.h"
#include "Json/Json.h"
#include "LocalTime.h"
#include "ManualClock.h"
#include "Notifications/UiNotificationCenter.h"
#include "RecordingAnnouncer.h"
#include "SampleRecords.h"
#include "ScriptedAgentService.h"
#include "TempHome.h"
#include "V5OverviewViewSupport.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using namespace V5ControlTest;
using S = AgentSelector;
using namespace overview_view;

namespace {

// A day too calm to tell: 86,400 seconds with 288 samples, one every 300 seconds. The quiet case
// relies on its 40 % processor peak being too low to make a milestone. The other summaries start
// from this one and raise only what they need.
ForensicSummary quietDay()
{
    ForensicSummary s;
    s.window = {Date(kT.secondsSinceReference() - 86'400), kT};
    s.sampleCount = 288;
    s.cpuPeakPercent = 40;
    s.cpuPeakAt = localDate(2024, 6, 15, 10, 0);
    s.topProcesses = {"kernel_task"};
    return s;
}

// From yesterday evening to this afternoon, with five top processes, one of them named like markup.
ForensicSummary busyDay()
{
    // The three peaks are in time order, and the expected texts derive from them: 23:30 to 13:30
    // the next day is the "14 h" of the window label, and 23:30 to 9:05 is the "9 h 35" of the
    // causality sentence. Changing a time here means changing those texts.
    ForensicSummary s = quietDay();
    s.cpuPeakPercent = 93.4;
    s.cpuPeakAt = localDate(2024, 6, 14, 23, 30);
    s.ramPeakPercent = 91;
    s.ramPeakAt = localDate(2024, 6, 15, 9, 5);
    s.tempMaxC = 88;
    s.tempMaxAt = localDate(2024, 6, 15, 13, 30);
    s.topProcesses = {"<b>kernel_task</b>", "Safari", "node", "mds_stores", "Xcode"};
    return s;
}

// Raises only the processor peak, to 75 %, so the episode has a single milestone. Its list of
// processes is emptied to check that the card hides those lines.
ForensicSummary oneMoment()
{
    ForensicSummary s = quietDay();
    s.cpuPeakPercent = 75;
    s.cpuPeakAt = localDate(2024, 6, 15, 9, 5);
    s.topProcesses = {};
    return s;
}

// Holds all that the page is built on, in order of dependence: the clock comes before the client
// and the model that take it, and the service before the server that uses it. Members are
// destroyed in reverse, so each user goes before what it uses. Keep that order when adding a
// member.
struct Fixture {
    ScopedTimeZone paris{"Europe/Paris"};
    TempHome home;
    ManualClock clock{kT};
    ScriptedAgentService service;
    // Empty until connect() runs. A test that never calls connect() therefore has no agent to
    // answer, which is how the first-measure state is produced.
    std::optional<AgentServerRunner> server;
    Defaults defaults;
    AgentConnection client{defaults, clock, fastPoll()};
    V5OverviewModel model{&client, clock};
    StorageScanEngine storage{"overview-story", StorageEngineSetup{.clock = &clock}};
    V5ShellState shell{V5Destination::overview, defaults};
    RecordingAnnouncer announcer;
    UiNotificationCenter notifications;

    // Scripts the reply to the episode request. With nullopt the reply carries no bytes, which the
    // page must show as an unreadable history. It may be called again while a request is held, to
    // choose what that request will receive.
    void summary(const std::optional<ForensicSummary>& s)
    {
        service.setBytesReply(S::forensicSummary, s ? StrictJson::encode(*s) : std::nullopt);
    }
    // Scripts the metrics and the score before starting the server, so the first requests already
    // find their answers. Returns false if the server cannot listen or if connection, metrics and
    // score are not all there within 10 seconds. Call summary() or hold the episode request before
    // this.
    bool connect(const SystemMetrics& sample, const HealthScore& score)
    {
        service.setBytesReply(S::currentMetrics, *StrictJson::encode(sample));
        service.setBytesReply(S::healthScore, *StrictJson::encode(score));
        server.emplace(service, AgentEndpoint::socketPath());
        if (!server->isListening()) return false;
        client.connect();
        return QTest::qWaitFor([&] { return client.isConnected() && client.metrics() && client.score(); }, 10000);
    }
    // Counts the calls received so far for one selector; each comparison adds 0 or 1. The tests
    // use it to know that a request has reached the agent although no answer has been given.
    std::size_t requests(S selector) const
    {
        std::size_t n = 0;
        for (const auto& call : service.calls()) n += call.selector == selector;
        return n;
    }
};

// The window over a Fixture. Tests script the replies and connect through f, then call open() and
// check window before using any other method, because the lookups and settle() need it.
struct View {
    Fixture f;
    QmlHarness qml;
    std::unique_ptr<QObject> host;
    QQuickWindow* window = nullptr;

    // Tall enough for the four rows to stand in the window without scrolling.
    void open(bool isDark)
    {
        // The scene receives plain pointers to objects that f owns, so f must outlive host.
        host = qml.create(hostUrl(), {{"connection", QVariant::fromValue<QObject*>(&f.client)},
                                      {"overview", QVariant::fromValue<QObject*>(&f.model)},
                                      {"storage", QVariant::fromValue<QObject*>(&f.storage)},
                                      {"shell", QVariant::fromValue<QObject*>(&f.shell)},
                                      {"isDark", isDark}});
        // Stays null when the scene could not be created or its root is not a window. The tests
        // then stop and print the QML errors.
        window = qobject_cast<QQuickWindow*>(host.get());
        if (!window) return;
        // The page is found through the window, so these can be set only after creation. The
        // manual clock keeps the age of a sample fixed: one taken 3,600 seconds before kT stays
        // exactly that old.
        page()->setClock(f.clock);
        page()->setAnnouncer(f.announcer);
        page()->setNotifications(&f.notifications);
        // A machine whose power supplies cannot be read: a missing battery counts as a missing measure.
        page()->setSystemRoots(SystemRoots{.sys = f.home.root() / "no-sys"});
        // The size is set before settling, so that item positions, clicks and heights are read
        // from the final layout.
        window->resize(1244, 2600);
        settle();
    }
    // The scene goes first, while the client, model and shell it points to are still alive.
    ~View() { host.reset(); }
    // Handling one event can post others, hence several rounds. Grabbing the window then forces a
    // frame, which brings pending layout up to date before sizes and positions are read. Call it
    // after each change that the scene must reflect.
    void settle()
    {
        for (int round = 0; round < 3; ++round) QCoreApplication::processEvents();
        window->grabWindow();
    }
    QQuickItem* named(const char* name) const { return item(window, QString::fromLatin1(name)); }
    V5OverviewPage* page() const { return named("page")->property("page").value<V5OverviewPage*>(); }
    // Returns the content inside the holder, not the holder itself. A rebuilt card would be a
    // different pointer, which the test on a new episode uses to tell an update from a rebuild.
    QQuickItem* assistantCard() const { return named("assistantCard")->property("contentItem").value<QQuickItem*>(); }
    // Keeps only the direct children named as rows, since a column may also hold helper items such
    // as a repeater. The callers read the result by index as the order from top to bottom.
    QList<QQuickItem*> rows() const
    {
        QList<QQuickItem*> found;
        for (QQuickItem* child : named("episodeMilestones")->childItems())
            if (child->objectName() == u"milestoneRow"_s) found << child;
        return found;
    }
    // The last row of cards, cut from the window.
    void picture(const std::string& name)
    {
        // Pictures are optional: without the folder variable nothing is rendered or written, and
        // the checks are unaffected.
        const QByteArray folder = qgetenv("ORVANEL_SHOTS_DIR");
        if (folder.isEmpty()) return;
        const QImage whole = qml.render(host.get());
        // Image pixels per window unit. A 2,488-pixel image of the 1,244-wide window gives 2, and
        // the area below is multiplied by it.
        const double scale = double(whole.width()) / window->width();
        QQuickItem* row = named("row4");
        // Leaves a margin of 16 to the left, right and top. The extra height of 48 is those 16
        // above plus 32 below.
        const QRectF area = row->mapRectToScene(QRectF(-16, -16, row->width() + 32, row->height() + 48));
        const QRect pixels(int(area.x() * scale), int(area.y() * scale), int(area.width() * scale),
                           int(area.height() * scale));
        QmlHarness::writePng(whole.copy(pixels), std::filesystem::path(folder.toStdString()) / name);
    }
};

// A missing item gives an empty text instead of a null access, so a comparison with an expected
// sentence fails normally.
QString textOf(QQuickItem* item, const char* name)
{
    QQuickItem* found = V5ControlTest::item(item, QString::fromLatin1(name));
    return found ? found->property("text").toString() : QString();
}

// ---- The episode card ------------------------------------------------------------------------------------------

enum class Story { loading, quiet, unreadable, busy, oneMoment };

// The name serves in both the test's name and the picture's file name. The dark flag is not part
// of the story, so the busy day appears twice, once in each appearance.
struct EpisodeCase {
    const char* name;
    Story story;
    bool isDark;
};

class V5OverviewEpisodeRender : public testing::TestWithParam<EpisodeCase> {};

TEST_P(V5OverviewEpisodeRender, FormRowsAndWindowLabel)
{
    const EpisodeCase& c = GetParam();
    MotionSetting motion(true);
    View view;
    // The episode's reply must be decided before connecting, or the first request could be
    // answered with something else. For the loading story the request is held, so its answer
    // cannot arrive during the checks.
    switch (c.story) {
    case Story::loading: view.f.service.hold(S::forensicSummary); break;
    case Story::quiet: view.f.summary(quietDay()); break;
    case Story::unreadable: view.f.summary(std::nullopt); break;
    case Story::busy: view.f.summary(busyDay()); break;
    case Story::oneMoment: view.f.summary(oneMoment()); break;
    }
    ASSERT_TRUE(view.f.connect(sampleAt(kT), scoreAt(90, kT)));
    view.open(c.isDark);
    ASSERT_TRUE(view.window) << view.qml.errors().toStdString();
    if (c.story == Story::loading) {
        // Waits for the request itself to arrive. The loading form is then checked while an answer
        // is really pending, not merely before the load has started.
        ASSERT_TRUE(QTest::qWaitFor([&] { return view.f.requests(S::forensicSummary) == 1; }, 30000));
    } else {
        // Covers the unreadable story too: a load that ends without usable data still counts as
        // loaded, whereas waiting for an episode would time out there and on the quiet day.
        ASSERT_TRUE(QTest::qWaitFor([&] { return view.f.model.didLoadEpisode(); }, 30000));
    }
    view.settle();

    QQuickItem* card = view.named("episodeCard");
    QQuickItem* loading = view.named("episodeLoading");
    QQuickItem* empty = view.named("episodeEmpty");
    QQuickItem* milestones = view.named("episodeMilestones");
    QQuickItem* windowLabel = view.named("episodeWindow");
    const bool hasEpisode = c.story == Story::busy || c.story == Story::oneMoment;
    EXPECT_TRUE(QmlHarness::showsText(card, u"Épisode récent"_s));
    // The loading text, the empty state and the milestones exclude one another: in each story
    // exactly one of the three is visible. The window label follows the milestones.
    EXPECT_EQ(loading->isVisible(), c.story == Story::loading);
    EXPECT_EQ(empty->isVisible(), c.story == Story::quiet || c.story == Story::unreadable);
    EXPECT_EQ(milestones->isVisible(), hasEpisode);
    EXPECT_EQ(windowLabel->isVisible(), hasEpisode);
    if (c.story == Story::loading) {
        EXPECT_TRUE(
            QmlHarness::showsText(loading, u"Recherche d\u2019un épisode récent dans l\u2019historique local."_s));
        EXPECT_GE(loading->height(), 150);
    }
    if (c.story == Story::quiet) { EXPECT_TRUE(QmlHarness::showsText(empty, u"Rien à raconter"_s)); }
    if (c.story == Story::unreadable) { EXPECT_TRUE(QmlHarness::showsText(empty, u"Historique non lisible"_s)); }
    if (empty->isVisible()) { EXPECT_GE(empty->height(), 150); }
    const QString link = view.named("episodeLink")->property("label").toString();

    if (c.story == Story::busy) {
        // The label joins the day of the first milestone, yesterday, to the span from first to
        // last: 23:30 to 13:30 is 14 hours. The link's label repeats it after the heading.
        EXPECT_EQ(windowLabel->property("text").toString(), u"depuis hier · 14 h"_s);
        EXPECT_EQ(link, u"Épisode récent, depuis hier · 14 h"_s);
        // The sentence joins the first two milestones only: 23:30 to 9:05 is 9 h 35. The
        // temperature peak at 13:30 appears as a row but not here.
        EXPECT_EQ(textOf(card, "episodeCausality"),
                  u"Le processeur monte, puis la mémoire se remplit 9 h 35 plus tard."_s);
        const QList<QQuickItem*> rows = view.rows();
        // Fatal because the rows are matched by index with the three expected days and times.
        ASSERT_EQ(rows.size(), 3);
        const char16_t* days[] = {u"hier", nullptr, nullptr};
        const char16_t* times[] = {u"23h30", u"09h05", u"13h30"};
        for (qsizetype i = 0; i < rows.size(); ++i) {
            // The label item exists in every row and is merely hidden when there is no day, so its
            // visibility is checked and its text only where one is expected.
            QQuickItem* day = item(rows[i], u"dayLabel"_s);
            EXPECT_EQ(day->isVisible(), days[i] != nullptr) << i;
            if (days[i]) { EXPECT_EQ(day->property("text").toString(), QString::fromUtf16(days[i])); }
            EXPECT_EQ(textOf(rows[i], "time"), QString::fromUtf16(times[i])) << i;
        }
        // The names of other programs read as they are, never as markup; only the first three.
        QQuickItem* names = view.named("topProcesses");
        EXPECT_EQ(names->property("text").toString(), u"<b>kernel_task</b> · Safari · node"_s);
        EXPECT_EQ(names->property("textFormat").toInt(), int(Qt::PlainText));
        EXPECT_TRUE(view.named("episodeTopProcesses")->isVisible());
    }
    if (c.story == Story::oneMoment) {
        // A single milestone has no span, so the label is the day alone, and there is no second
        // event for a causality sentence to link.
        EXPECT_EQ(windowLabel->property("text").toString(), u"aujourd\u2019hui"_s);
        EXPECT_FALSE(view.named("episodeCausality")->isVisible()) << "rows come straight under the heading";
        EXPECT_FALSE(view.named("episodeTopProcesses")->isVisible()) << "an empty list hides both lines";
    }
    if (!hasEpisode) { EXPECT_EQ(link, u"Épisode récent"_s); }

    if (hasEpisode) {
        // Hairlines of one device pixel between dots; none after the last row, nor space below it.
        const QList<QQuickItem*> rows = view.rows();
        // One device pixel in window units: at a ratio of 2 this is 0.5. A hairline fixed at 1
        // would be twice as thick there.
        const double pixel = 1.0 / view.window->effectiveDevicePixelRatio();
        // Running sum of the row heights. Each row must start exactly where the previous one ended
        // and each hairline must reach its row's bottom, so the line between dots has no gap.
        double bottom = 0;
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const bool isLast = i + 1 == rows.size();
            QQuickItem* hairline = item(rows[i], u"hairline"_s);
            QQuickItem* dot = item(rows[i], u"dot"_s);
            EXPECT_EQ(dot->width(), 7);
            EXPECT_EQ(hairline->isVisible(), !isLast) << i;
            if (!isLast) {
                EXPECT_DOUBLE_EQ(hairline->width(), pixel);
                EXPECT_DOUBLE_EQ(hairline->y() + hairline->height(), rows[i]->height());
            }
            // The space of 12 belongs to the row above it, and the last row has none. Three rows
            // thus hold two spaces, and a single row is just its line height.
            EXPECT_DOUBLE_EQ(rows[i]->height(), rows[i]->property("lineHeight").toDouble() + (isLast ? 0 : 12)) << i;
            EXPECT_DOUBLE_EQ(rows[i]->y(), bottom);
            bottom += rows[i]->height();
        }
        EXPECT_DOUBLE_EQ(milestones->height(), bottom);
    }
    // The card fills its cell, content at the top; the whole card is at least as tall as what it holds.
    EXPECT_GE(card->height(), view.named("episodeContent")->height() + 36);
    view.picture(std::string("episode-") + c.name + (c.isDark ? "-dark.png" : "-light.png"));
    // Released only after the checks and the picture, so the answer cannot change the form while
    // it is being examined.
    if (c.story == Story::loading) view.f.service.releaseHeld();
    expectNoWarnings(view.qml);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, V5OverviewEpisodeRender,
    testing::Values(EpisodeCase{"loading", Story::loading, false}, EpisodeCase{"quiet", Story::quiet, true},
                    EpisodeCase{"unreadable", Story::unreadable, false}, EpisodeCase{"busy_light", Story::busy, false},
                    EpisodeCase{"busy_dark", Story::busy, true}, EpisodeCase{"one_moment", Story::oneMoment, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The shell starts on the overview, so the statistics destination can only come from the click.
// The episode is awaited first, so that the click lands on the card in its final form.
TEST(V5OverviewEpisode, TheCardOpensTheStatisticsPageWhenClicked)
{
    MotionSetting motion(true);
    View view;
    view.f.summary(busyDay());
    ASSERT_TRUE(view.f.connect(sampleAt(kT), scoreAt(90, kT)));
    view.open(false);
    ASSERT_TRUE(view.window) << view.qml.errors().toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.f.model.episode().has_value(); }, 30000));
    view.settle();
    QTest::mouseClick(view.window, Qt::LeftButton, {}, centreOf(view.named("episodeCard")));
    EXPECT_EQ(view.f.shell.destination(), V5Destination::statistics);
    expectNoWarnings(view.qml);
}

// ---- The assistant card ----------------------------------------------------------------------------------------

struct AssistantCase {
    // Used in both the test's name and the picture's file name, so it must be unique and hold only
    // letters, digits and underscores.
    const char* name;
    std::optional<SystemMetrics> sample;  // none: no agent
    // Sent to the page only along with a sample; without one no agent is started and the 0 in the
    // table is not used.
    std::int64_t score;
    V5OverviewState state;
    bool isDark;
};

// The values feed the expected review sentence: 92.4 is shown as "92 %" and 86 as "86 °C". Swap is
// left as in the ordinary sample, which the sentence gives as "0,0 Go".
SystemMetrics busySample()
{
    SystemMetrics m = sampleAt(kT);
    m.cpu.overallPercent = 92.4;
    m.thermal.tempAvgC = 86;
    return m;
}

// Takes away two measures, the battery and the temperature, by resetting them to a default record
// and to 0. The score in the table stays at 90, so the partial state comes from the missing
// measures and not from a low score.
SystemMetrics partialSample()
{
    SystemMetrics m = sampleAt(kT);
    m.battery = BatteryMetrics{};
    m.thermal.tempAvgC = 0;
    return m;
}

// Each row changes as little as possible from the calm one. Review and critical share the same
// sample and differ only in score, 60 against 30. Stale keeps the ordinary values and the score of
// 90 but dates the sample 3,600 seconds before the clock.
const AssistantCase kAssistantCases[] = {
    {"calm", sampleAt(kT), 90, V5OverviewState::calm, false},
    {"review", busySample(), 60, V5OverviewState::review, true},
    {"critical", busySample(), 30, V5OverviewState::critical, false},
    {"partial", partialSample(), 90, V5OverviewState::partial, true},
    {"first_measure", std::nullopt, 0, V5OverviewState::firstMeasure, false},
    {"stale", sampleAt(Date(kT.secondsSinceReference() - 3'600)), 90, V5OverviewState::stale, true},
};

class V5OverviewAssistantRender : public testing::TestWithParam<AssistantCase> {};

// The state is asserted before the texts, because the expected question is chosen from it: a
// sample that led to another state would otherwise show up as a confusing text mismatch.
TEST_P(V5OverviewAssistantRender, SentenceBadgeAndFullWidthQuestion)
{
    const AssistantCase& c = GetParam();
    MotionSetting motion(true);
    View view;
    if (c.sample) { ASSERT_TRUE(view.f.connect(*c.sample, scoreAt(c.score, kT))); }
    view.open(c.isDark);
    ASSERT_TRUE(view.window) << view.qml.errors().toStdString();
    ASSERT_EQ(view.page()->presentation().state(), c.state);
    QQuickItem* card = view.assistantCard();
    ASSERT_TRUE(card);
    const V5OverviewPresentation& p = view.page()->presentation();
    // The expected sentence comes from the same function and the page's own values, so this checks
    // that the card displays it. The literal text for review below is what pins the wording.
    EXPECT_EQ(textOf(card, "assistantLine"), V5OverviewAssistant::assistantLine(p, view.page()->hasEpisode()));
    if (c.state == V5OverviewState::review) {
        EXPECT_EQ(textOf(card, "assistantLine"),
                  u"C’est le processeur qui tire le score vers le bas. En ce moment, le processeur est à 92 %, le "
                  u"swap occupe 0,0 Go et la température tient 86 °C."_s);
    }
    QQuickItem* button = item(card, u"assistantButton"_s);
    EXPECT_EQ(button->property("text").toString(), V5OverviewAssistant::question(c.state));
    EXPECT_TRUE(QmlHarness::showsText(card, u"Assistant Orvanel"_s));
    EXPECT_TRUE(QmlHarness::showsText(item(card, u"assistantBadge"_s), u"Local"_s));
    // Full width inside 18 points of margin, at the card's bottom, the card at least 190 high.
    EXPECT_DOUBLE_EQ(button->width(), card->width() - 36);
    // The button's bottom edge is converted to the card's coordinates, since the button may sit
    // inside other items. Half a unit of tolerance allows for rounding in the layout.
    EXPECT_NEAR(button->mapToItem(card, {0, button->height()}).y(), card->height() - 18, 0.5);
    EXPECT_GE(card->height(), 190);
    view.picture(std::string("assistant-") + c.name + (c.isDark ? "-dark.png" : "-light.png"));
    expectNoWarnings(view.qml);
}

INSTANTIATE_TEST_SUITE_P(States, V5OverviewAssistantRender, testing::ValuesIn(kAssistantCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Follows a click to the notification centre and then checks what must not happen: the assistant
// stays closed and the shell stays on the overview.
TEST(V5OverviewAssistant, InStaleTheButtonPostsItsQuestionOnceAndOpensNothing)
{
    MotionSetting motion(true);
    View view;
    ASSERT_TRUE(view.f.connect(sampleAt(Date(kT.secondsSinceReference() - 3'600)), scoreAt(90, kT)));
    view.open(false);
    ASSERT_TRUE(view.window) << view.qml.errors().toStdString();
    ASSERT_EQ(view.page()->stateName(), u"stale"_s);
    QStringList posted;
    // Registered before the click, so that no post can be missed. Each delivery appends its text,
    // so a repeated post would make the list longer.
    view.f.notifications.addObserver(u"com.orvanel.ui.aiQuery", nullptr,
                                     [&](const QVariant& object) { posted << object.toString(); });
    QQuickItem* button = item(view.assistantCard(), u"assistantButton"_s);
    ASSERT_TRUE(button);
    QTest::mouseClick(view.window, Qt::LeftButton, {}, centreOf(button));
    // Delivery may come after the click returns, hence the wait. Settling afterwards gives a
    // second post time to arrive, and the comparison with a list of one entry would then fail.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !posted.isEmpty(); }, 2000));
    view.settle();
    EXPECT_EQ(posted, QStringList{u"Pourquoi les mesures datent-elles ?"_s});
    EXPECT_FALSE(view.f.shell.isAssistantOpen());
    EXPECT_EQ(view.f.shell.destination(), V5Destination::overview);
    expectNoWarnings(view.qml);
}

// Holds the episode request so that the calm card first appears without an episode, then answers
// it and checks that the same card changes its sentence. The metrics and the score do not change
// in between.
TEST(V5OverviewAssistant, ANewEpisodeWhileCalmChangesTheSentenceWithoutANewSlice)
{
    MotionSetting motion(true);
    View view;
    view.f.service.hold(S::forensicSummary);
    ASSERT_TRUE(view.f.connect(sampleAt(kT), scoreAt(90, kT)));
    view.open(false);
    ASSERT_TRUE(view.window) << view.qml.errors().toStdString();
    // The request must already be waiting at the agent. Releasing before it arrived would leave
    // the sequence of the two sentences to chance.
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.f.requests(S::forensicSummary) == 1; }, 30000));
    view.settle();
    QQuickItem* holder = view.named("assistantCard");
    QQuickItem* card = view.assistantCard();
    ASSERT_EQ(view.page()->stateName(), u"calm"_s);
    EXPECT_EQ(textOf(card, "assistantLine"),
              u"Votre ordinateur va bien. Rien de notable dans les dernières vingt-quatre heures."_s);
    // Created once the first card is in place, so its count covers only what the new episode
    // causes.
    QSignalSpy rebuilt(holder, SIGNAL(contentItemChanged()));

    // The episode load ends with an episode; state and detail stay as they were.
    view.f.summary(busyDay());
    // The busy day is scripted before the release, so the waiting request is answered with an
    // episode.
    view.f.service.releaseHeld();
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.f.model.episode().has_value(); }, 30000));
    view.settle();
    EXPECT_EQ(view.page()->stateName(), u"calm"_s);
    // The same pointer and no change signal together show that the card was updated in place. The
    // sentence must therefore follow the presence of an episode by itself, not only a change of
    // state.
    EXPECT_EQ(view.assistantCard(), card);
    EXPECT_EQ(rebuilt.count(), 0);
    EXPECT_EQ(textOf(card, "assistantLine"),
              u"Votre ordinateur va bien. Le seul événement notable est l\u2019épisode ci-contre."_s);
    expectNoWarnings(view.qml);
}

}  // namespace
