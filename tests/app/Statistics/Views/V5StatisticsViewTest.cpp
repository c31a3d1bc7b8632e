// The statistics page on the offscreen window, light and dark: the first-run screen, both perspectives while the
// model loads and over a history loaded through the client from a scripted agent, wide and narrow, the context line
// it publishes, the expert-mode swap and the legend. Pictures for review go to ORVANEL_SHOTS_DIR when it is set.

#include "V5ControlViewsSupport.h"
#include "Statistics/Views/V5StatisticsInterfaceState.h"
#include "V5StatisticsTestSupport.h"

#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using namespace V5ControlTest;

namespace {

// ORVANEL_SOURCE_DIR is joined to the text around it by the preprocessor, so the build must define
// it as a quoted string literal. The host page is then read from the source tree.
QString hostUrl()
{
    return QStringLiteral("file://" ORVANEL_SOURCE_DIR "/tests/app/Statistics/Views/StatisticsHost.qml");
}

// True when a visible item at or below `root` shows `text`.
bool showsVisibleText(QQuickItem* root, const QString& text)
{
    // Visibility in Qt Quick is effective, so a hidden item hides its whole subtree and the search
    // can stop there. A null root gives false, which lets a failed lookup be passed in.
    if (!root || !root->isVisible()) return false;
    // An item without a `text` property gives an empty string here, so search for non-empty text.
    if (root->property("text").toString() == text) return true;
    const auto children = root->childItems();
    return std::any_of(children.begin(), children.end(),
                       [&](QQuickItem* child) { return showsVisibleText(child, text); });
}

// A history of the last 30 days: every other day measured, a slowdown 4 days ago, half a day measured yesterday.
std::vector<DailyMetricAggregate> history(Date today)
{
    std::vector<DailyMetricAggregate> days;
    // Steps 0, 2, … 28 give 15 full days. Yesterday is odd, so the entry added below never dates a
    // second aggregate on the same day.
    for (int d = 0; d < 30; d += 2)
        days.push_back(aggregateBefore(today, d, {.cpuAvg = 22, .cpuMax = 71, .scoreAvg = d == 4 ? 52 : 86}));
    // The explicit sampleCount keeps aggregateBefore from filling in a whole day.
    days.push_back(aggregateBefore(today, 1, {.cpuAvg = 18, .scoreAvg = 90, .sampleCount = 144}));
    return days;
}

// Member order matters. The folder exists before the defaults stored in it, those before the shell
// that uses them, and the QML harness outlives the host object it created.
struct Page {
    StatisticsFixture fixture;
    QTemporaryDir shellFolder;
    Defaults shellDefaults{Defaults::kStandardSuite, shellFolder.path().toStdString()};
    V5ShellState shell{V5Destination::statistics, shellDefaults};
    QmlHarness qml;
    std::unique_ptr<QObject> host;
    QQuickWindow* window = nullptr;

    // Opens the host once per page. If the root object is not a window, `window` stays null, and
    // the tests assert on it first so that the QML errors are printed instead of a crash.
    void open(bool isDark, QSize size, bool expert)
    {
        // Set before the host exists, so the wanted perspective is built directly instead of
        // through a swap.
        shell.setExpertMode(expert);
        host = qml.create(hostUrl(), {{"statistics", QVariant::fromValue<QObject*>(&fixture.model)},
                                      {"connection", QVariant::fromValue<QObject*>(&fixture.client)},
                                      {"shell", QVariant::fromValue<QObject*>(&shell)},
                                      {"defaults", QVariant::fromValue<QObject*>(&fixture.defaults)},
                                      {"isDark", isDark}});
        window = qobject_cast<QQuickWindow*>(host.get());
        if (!window) return;
        window->resize(size);
        settle();
    }
    ~Page() { host.reset(); }  // the view goes before the model it binds

    void settle()
    {
        // Handling one event may post another, hence several rounds.
        for (int round = 0; round < 3; ++round) QCoreApplication::processEvents();
        // processEvents called outside an event loop does not deliver deferred deletions. Without
        // this line a perspective released with deleteLater would still be found by name after a
        // swap.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // a swapped perspective goes
        // Grabbing forces a polish and a render, so sizes read afterwards are those of the
        // finished layout.
        window->grabWindow();
    }
    // Lets a load that finds no agent run out: a minute of waiting, then eight empty attempts.
    void runOutLoad()
    {
        // The cap is 140 steps of 500 ms, 70 s on the manual clock and hardly any real time. A
        // load that never ends leaves the loop with isLoading() still true, and the caller's
        // assertion reports it.
        for (int step = 0; step < 140 && fixture.model.isLoading(); ++step) {
            fixture.clock.advance(500ms);
            StatisticsFixture::runQueued();
        }
        settle();
    }
    QQuickItem* named(const char* name) const { return item(window, QString::fromLatin1(name)); }
    // Looks the state up afresh through the page's current content, so calls before and after a
    // swap can be compared by pointer. The page must be open.
    V5StatisticsInterfaceState* pageState() const
    {
        return named("page")
            ->property("content")
            .value<QQuickItem*>()
            ->property("pageState")
            .value<V5StatisticsInterfaceState*>();
    }
    // Invalid while the page publishes no context, which the tests tell apart from an empty text.
    QVariant pageContext() const { return host->property("pageContext"); }
    void picture(const char* name)
    {
        const QByteArray folder = qgetenv("ORVANEL_SHOTS_DIR");
        if (folder.isEmpty()) return;
        QmlHarness::writePng(qml.render(host.get()), std::filesystem::path(folder.toStdString()) / name);
    }
};

const char* appearance(bool isDark) { return isDark ? "dark" : "light"; }

}  // namespace

class V5StatisticsViewAppearance : public testing::TestWithParam<bool> {};

TEST_P(V5StatisticsViewAppearance, FirstRunOnceTheLoadsFindNothing)
{
    // Declared before the page so that it is in force while the page is built and until it has
    // been destroyed.
    MotionSetting motion(true);
    Page page;
    page.open(GetParam(), {924, 826}, true);
    ASSERT_TRUE(page.window) << page.qml.errors().toStdString();
    EXPECT_FALSE(page.named("firstRun")) << "loading: the perspective with its loading states";
    page.runOutLoad();
    ASSERT_FALSE(page.fixture.model.isLoading());
    ASSERT_TRUE(page.named("firstRun"));
    // The first-run screen takes the perspective's place; it is not laid over it.
    EXPECT_FALSE(page.named("completePerspective"));
    QQuickItem* content = page.window->contentItem();
    EXPECT_TRUE(showsVisibleText(content, u"Les premières mesures arrivent"_s));
    EXPECT_TRUE(showsVisibleText(content,
                                 u"Orvanel enregistre l’activité de cet ordinateur au fil des heures. Il faut une "
                                 u"journée complète avant de pouvoir raconter quoi que ce soit — d’ici là, il "
                                 u"n’y a rien à conclure."_s));
    EXPECT_FALSE(page.pageContext().isValid());
    page.picture(GetParam() ? "statistics-first-run-dark.png" : "statistics-first-run-light.png");
    expectNoWarnings(page.qml);
}

TEST_P(V5StatisticsViewAppearance, PerspectivesWhileLoadingHaveNoContext)
{
    MotionSetting motion(true);
    Page page;
    page.open(GetParam(), {924, 826}, false);
    ASSERT_TRUE(page.window) << page.qml.errors().toStdString();
    // No agent is started and the manual clock does not move, so the load cannot run out during
    // this test.
    EXPECT_TRUE(page.fixture.model.isLoading());
    ASSERT_TRUE(page.named("essentialPerspective"));
    EXPECT_FALSE(page.named("firstRun"));
    EXPECT_FALSE(page.pageContext().isValid());
    EXPECT_DOUBLE_EQ(page.named("reviewCard")->width(), 422);
    page.picture(GetParam() ? "statistics-essential-loading-dark.png" : "statistics-essential-loading-light.png");

    page.shell.setExpertMode(true);
    page.settle();
    ASSERT_TRUE(page.named("completePerspective"));
    EXPECT_DOUBLE_EQ(page.named("calendarCard")->height(), 560);
    page.picture(GetParam() ? "statistics-complete-loading-dark.png" : "statistics-complete-loading-light.png");
    expectNoWarnings(page.qml);
}

INSTANTIATE_TEST_SUITE_P(Appearances, V5StatisticsViewAppearance, testing::Bool(),
                         [](const auto& info) { return std::string(appearance(info.param)); });

// One layout to check: the window, the card to measure and its expected size. `name` also becomes
// part of the test name and of the picture's file name, so keep to letters, digits and
// underscores.
struct HistoryCase {
    const char* name;
    bool isDark;
    bool expert;
    QSize size;
    const char* slot;
    double slotWidth;
    std::optional<double> slotHeight;  // none: the card's height follows its content
};
// Widths 924 and 923 sit on either side of the layout change. At 923 a card spans 859, the window
// less 64. At 924 that leaves 860, of which the columns share 844: half is 422, and 5/12 is about
// 351.67.
const HistoryCase kHistoryCases[] = {
    {"essential_wide_light", false, false, {924, 826}, "reviewCard", 422, std::nullopt},
    {"essential_narrow_dark", true, false, {923, 826}, "landmarksCard", 859, std::nullopt},
    {"complete_wide_dark", true, true, {924, 626}, "dayInspector", 844.0 * 5 / 12, 360},
    {"complete_narrow_light", false, true, {923, 826}, "calendarCard", 859, 336},
};
class V5StatisticsViewHistory : public testing::TestWithParam<HistoryCase> {};
TEST_P(V5StatisticsViewHistory, CardsPlacedForTheWidthAndTheWholePeriodInTheContext)
{
    MotionSetting motion(true);
    Page page;
    ASSERT_TRUE(page.fixture.loadThroughAgent(history(page.fixture.today)));
    page.fixture.model.setPeriod(30);
    // If the period change starts a new load, this waits for it; otherwise the condition holds at
    // once. The page then opens over a finished model.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page.fixture.model.isLoading(); }, 10000));
    const HistoryCase& c = GetParam();
    page.open(c.isDark, c.size, c.expert);
    ASSERT_TRUE(page.window) << page.qml.errors().toStdString();
    ASSERT_TRUE(page.named(c.expert ? "completePerspective" : "essentialPerspective"));
    QQuickItem* slot = page.named(c.slot);
    ASSERT_TRUE(slot);
    EXPECT_DOUBLE_EQ(slot->width(), c.slotWidth);
    if (c.slotHeight)
        EXPECT_DOUBLE_EQ(slot->height(), *c.slotHeight);
    else
        EXPECT_GT(slot->height(), 0);
    // 15 measured days plus yesterday's half day over the 30 days, whatever the perspective covers.
    EXPECT_EQ(page.pageContext().toString(), u"16 jours d’historique local \u00B7 1 ralentissement"_s);
    page.picture((std::string("statistics-") + c.name + ".png").c_str());
    expectNoWarnings(page.qml);
}
INSTANTIATE_TEST_SUITE_P(Layouts, V5StatisticsViewHistory, testing::ValuesIn(kHistoryCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(V5StatisticsView, ExpertModeSwapsThePerspectiveAndKeepsTheInterfaceState)
{
    MotionSetting motion(true);
    Page page;
    page.open(false, {1200, 800}, false);
    ASSERT_TRUE(page.window) << page.qml.errors().toStdString();
    // Taken before the swap, so that the pointer comparison below proves the same object lives on,
    // not a copy with equal values.
    V5StatisticsInterfaceState* state = page.pageState();
    ASSERT_TRUE(state);
    state->setSearch(u"mar"_s);
    state->setEpisodesOnly(true);
    page.shell.setExpertMode(true);
    page.settle();
    EXPECT_TRUE(page.named("completePerspective"));
    EXPECT_FALSE(page.named("essentialPerspective"));
    EXPECT_EQ(page.pageState(), state);
    EXPECT_EQ(state->search(), u"mar"_s);
    EXPECT_TRUE(state->episodesOnly());
    expectNoWarnings(page.qml);
}

TEST(V5StatisticsView, LegendEntriesInOrder)
{
    MotionSetting motion(true);
    Page page;
    page.open(true, {924, 826}, false);
    ASSERT_TRUE(page.window) << page.qml.errors().toStdString();
    page.host->setProperty("showsLegend", true);
    page.settle();
    QQuickItem* legend = page.named("legend");
    ASSERT_TRUE(legend);
    // Starts below zero so that a first entry at the scene's left edge passes too.
    double previousX = -1;
    for (const QString& text : {u"Habituel"_s, u"Ralentissement"_s, u"Incomplet"_s, u"Sans relevé"_s}) {
        QQuickItem* entry = textItem(legend, text);
        ASSERT_TRUE(entry) << text.toStdString();
        // Scene coordinates make entries comparable even when they sit in different parents.
        const double x = entry->mapToScene({0, 0}).x();
        EXPECT_GT(x, previousX) << text.toStdString();
        previousX = x;
    }
    expectNoWarnings(page.qml);
}
