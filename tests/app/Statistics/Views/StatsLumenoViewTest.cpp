// The first-generation statistics page on the offscreen window, light and dark: the waiting owl, an empty page, the
// header in its three tiers, the absence card's states, the reading swap, and the period eased in or set at once.
// Pictures for review go to ORVANEL_SHOTS_DIR when it is set.

#include "StatsLumenoTestSupport.h"
#include "V5ControlViewsSupport.h"

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using namespace StatsLumenoTest;
using namespace V5ControlTest;

namespace {

void saveShot(const QImage& image, const std::string& name)
{
    if (const QByteArray folder = qgetenv("ORVANEL_SHOTS_DIR"); !folder.isEmpty())
        QmlHarness::writePng(image, std::filesystem::path(folder.toStdString()) / name);
}

std::string shotName(const char* what, bool isDark)
{
    return std::string("stats-lumeno-") + what + (isDark ? "-dark.png" : ".png");
}

bool shows(QQuickItem* root, const QString& name) { return item(root, name) && item(root, name)->isVisible(); }

struct ViewFixture : Fixture {
    QmlHarness qml;
    std::unique_ptr<QObject> created;
    QQuickWindow* window = nullptr;

    StatsLumenoContent* open(int width, bool isDark)
    {
        created = qml.create(u"file://" ORVANEL_SOURCE_DIR "/tests/app/Statistics/Views/StatsLumenoHost.qml"_s,
                             {{"host", QVariant::fromValue<QObject*>(&host)}, {"isDark", isDark}});
        if (!created) return nullptr;
        window = qobject_cast<QQuickWindow*>(created.get());
        window->setWidth(width);
        window->show();
        if (!QTest::qWaitForWindowExposed(window)) return nullptr;
        QObject* view = find(window->contentItem(), u"view"_s);
        return view ? view->property("page").value<StatsLumenoContent*>() : nullptr;
    }
    QQuickItem* root() const { return window->contentItem(); }
};

}  // namespace

TEST(StatsLumenoView, WaitingWhileNothingShowsAndTheAgentIsAway)
{
    for (const bool isDark : {false, true}) {
        ViewFixture f;
        StatsLumenoContent* page = f.open(1200, isDark);
        ASSERT_TRUE(page) << f.qml.errors().toStdString();
        EXPECT_TRUE(shows(f.root(), u"waiting"_s));
        EXPECT_FALSE(shows(f.root(), u"header"_s));
        EXPECT_TRUE(QmlHarness::showsText(f.window, u"Je relis l'historique de ton ordinateur"_s));
        saveShot(f.qml.render(f.window), shotName("waiting", isDark));
        // Days held already show at once.
        f.model.partition(f.daysBefore({{0, 80}, {1, 60}}));
        ASSERT_TRUE(QTest::qWaitFor([&] { return shows(f.root(), u"header"_s); }));
        EXPECT_FALSE(shows(f.root(), u"waiting"_s));
        expectNoWarnings(f.qml);
    }
}

TEST(StatsLumenoView, AnEmptyPageOnceTheAgentAnsweredNothing)
{
    for (const bool isDark : {false, true}) {
        ViewFixture f;
        f.answers = {nightWith(0, 0)};
        ASSERT_TRUE(f.connectAgent());
        StatsLumenoContent* page = f.open(1200, isDark);
        ASSERT_TRUE(page) << f.qml.errors().toStdString();
        for (int i = 0; i < 20 && f.model.isLoading(); ++i) {
            ASSERT_TRUE(f.drainAgent());
            f.advance(500ms);
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return shows(f.root(), u"header"_s); }));
        EXPECT_TRUE(QmlHarness::showsText(f.window, u"0 jour d'historique · 100 % local"_s));
        EXPECT_TRUE(QmlHarness::showsText(f.window, u"0 jour d'historique · rétention 30 j"_s));
        EXPECT_TRUE(QmlHarness::showsText(f.window, u"0 mesures · 100 % local"_s));
        saveShot(f.qml.render(f.window), shotName("empty", isDark));
        expectNoWarnings(f.qml);
    }
}

TEST(StatsLumenoView, HeaderInThreeTiers)
{
    const struct {
        int width;
        int tier;
        bool historyLine;
        const char* shot;
    } cases[] = {{1200, 0, true, "wide"}, {1000, 1, true, "medium"}, {700, 2, false, "compact"}};
    for (const bool isDark : {false, true}) {
        for (const auto& c : cases) {
            ViewFixture f;
            f.model.partition(f.daysBefore({{0, 80}, {1, 60}, {2, 75}}));
            StatsLumenoContent* page = f.open(c.width, isDark);
            ASSERT_TRUE(page) << f.qml.errors().toStdString();
            ASSERT_TRUE(QTest::qWaitFor([&] { return page->tierValue() == c.tier; })) << c.width;
            EXPECT_EQ(shows(f.root(), u"historyLine"_s), c.historyLine) << c.width;
            EXPECT_TRUE(shows(f.root(), u"periodChoice"_s));
            EXPECT_TRUE(shows(f.root(), u"modeChoice"_s));
            if (c.historyLine) {
                EXPECT_TRUE(QmlHarness::showsText(f.window, u"3 jours d'historique · 100 % local"_s));
            }
            // The controls stay inside the page.
            const QQuickItem* mode = item(f.root(), u"modeChoice"_s);
            EXPECT_LE(mode->mapToScene(QPointF(mode->width(), 0)).x(), c.width - 19.5) << c.width;
            saveShot(f.qml.render(f.window), shotName(c.shot, isDark));
            expectNoWarnings(f.qml);
        }
    }
}

TEST(StatsLumenoView, AbsenceCardStates)
{
    for (const bool isDark : {false, true}) {
        ViewFixture f;
        f.clock.setWall(localDate(2024, 6, 15, 10));
        f.model.partition(f.daysBefore({{0, 80}}));
        f.holds = true;
        StatsLumenoContent* page = f.open(1200, isDark);
        ASSERT_TRUE(page) << f.qml.errors().toStdString();
        page->fetchAbsence();
        ASSERT_TRUE(QTest::qWaitFor([&] { return shows(f.root(), u"absenceLoading"_s); }));
        EXPECT_TRUE(QmlHarness::showsText(f.window, u"Je relis la nuit dernière…"_s));
        saveShot(f.qml.render(f.window), shotName("absence-loading", isDark));

        f.holds = false;
        f.answerHeld();
        for (int wait = 0; wait < 3; ++wait) f.advance(2s);
        ASSERT_TRUE(QTest::qWaitFor([&] { return shows(f.root(), u"absenceFailure"_s); }));
        EXPECT_FALSE(shows(f.root(), u"absenceLoading"_s));
        saveShot(f.qml.render(f.window), shotName("absence-failed", isDark));

        ForensicSummary night = nightWith(120, 12.5, {"compilateur", "**navigateur**", "<b>x</b>", "quatrième"});
        night.window = {localDate(2024, 6, 14, 23), localDate(2024, 6, 15, 9)};
        f.answers = {night};
        page->kickFetches();
        ASSERT_TRUE(QTest::qWaitFor([&] { return shows(f.root(), u"absenceStory"_s); }));
        EXPECT_FALSE(shows(f.root(), u"absenceFailure"_s));
        EXPECT_TRUE(QmlHarness::showsText(f.window, u"cette nuit, 23 h 00 → 9 h 00"_s));
        // Program names are shown as typed.
        EXPECT_TRUE(QmlHarness::showsText(f.window, u"**navigateur**"_s));
        EXPECT_TRUE(QmlHarness::showsText(f.window, u"<b>x</b>"_s));
        EXPECT_FALSE(QmlHarness::showsText(f.window, u"quatrième"_s));
        saveShot(f.qml.render(f.window), shotName("absence", isDark));
        expectNoWarnings(f.qml);
    }
}

TEST(StatsLumenoView, CompleteReadingShowsTheFooterBar)
{
    ViewFixture f;
    f.model.partition(f.daysBefore({{0, 80}, {1, 60}}));
    StatsLumenoContent* page = f.open(1200, false);
    ASSERT_TRUE(page) << f.qml.errors().toStdString();
    EXPECT_TRUE(shows(f.root(), u"absenceCard"_s));
    EXPECT_FALSE(shows(f.root(), u"footerBar"_s));
    page->chooseMode(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shows(f.root(), u"footerBar"_s); }));
    EXPECT_FALSE(shows(f.root(), u"absenceCard"_s));
    EXPECT_TRUE(QmlHarness::showsText(f.window, u"2 jours affichés · rétention 30 j"_s));
    expectNoWarnings(f.qml);
}

TEST(StatsLumenoView, PeriodChangeEasesInUnlessMotionIsReduced)
{
    for (const bool reduce : {false, true}) {
        MotionSetting motion(reduce);
        ViewFixture f;
        f.model.partition(f.daysBefore({{0, 80}}));
        StatsLumenoContent* page = f.open(1200, false);
        ASSERT_TRUE(page) << f.qml.errors().toStdString();
        QQuickItem* sections = item(f.root(), u"sections"_s);
        ASSERT_TRUE(sections);
        page->choosePeriod(2);
        EXPECT_EQ(f.model.selectedDays(), 90);
        if (reduce) {
            EXPECT_EQ(sections->opacity(), 1.0);
        } else {
            EXPECT_LT(sections->opacity(), 1.0);
            ASSERT_TRUE(QTest::qWaitFor([&] { return sections->opacity() == 1.0; }));
        }
        expectNoWarnings(f.qml);
    }
}

namespace {
// Thirty days ending today, scores rising with a slow stretch ten days ago, a previous period below them.
std::vector<DailyMetricAggregate> monthWithChanges(Date today)
{
    std::vector<DailyMetricAggregate> days;
    for (int ago = 0; ago < 60; ++ago) {
        const bool current = ago < 30;
        const std::int64_t score = current ? (ago >= 9 && ago <= 11 ? 41 : 82 - ago % 7) : 70;
        days.push_back(aggregateBefore(today, ago,
                                       {.cpuAvg = double(ago % 5) * 18,
                                        .ramAvg = current ? 58.0 : 51.0,
                                        .scoreAvg = score,
                                        .tempAvgC = 47,
                                        .tempMaxC = 71}));
    }
    return days;
}
}  // namespace

TEST(StatsLumenoView, HeroRowInThreeTiers)
{
    const struct {
        int width;
        bool compact;
        const char* shot;
    } tiers[] = {{1200, false, "wide"}, {1000, false, "medium"}, {760, true, "compact"}};
    const struct {
        const char* name;
        int days;
    } periods[] = {{"no-day", 0}, {"one-day", 1}, {"month", 30}};
    for (const bool isDark : {false, true}) {
        for (const auto& period : periods) {
            for (const auto& tier : tiers) {
                MotionSetting still(true);  // the rings drawn at their score, not mid-count
                ViewFixture f;
                f.model.setPeriod(30);
                if (period.days == 30)
                    f.model.partition(monthWithChanges(f.today));
                else if (period.days == 1)
                    f.model.partition(f.daysBefore({{0, 77}}));
                else
                    f.model.partition({});
                StatsLumenoContent* page = f.open(tier.width, isDark);
                ASSERT_TRUE(page) << f.qml.errors().toStdString();
                if (period.days == 0) {
                    // The agent answered nothing: the page shows with zero days.
                    ASSERT_TRUE(f.connectAgent());
                    for (int i = 0; i < 20 && f.model.isLoading(); ++i) {
                        ASSERT_TRUE(f.drainAgent());
                        f.advance(500ms);
                    }
                }
                ASSERT_TRUE(QTest::qWaitFor([&] { return shows(f.root(), u"heroRow"_s); }));
                EXPECT_EQ(shows(f.root(), u"ringCardCompact"_s), tier.compact);
                EXPECT_EQ(shows(f.root(), u"ringCard"_s), !tier.compact);
                EXPECT_TRUE(shows(f.root(), u"voiceRow"_s));
                EXPECT_EQ(shows(f.root(), u"worstDayChip"_s), period.days >= 2);
                if (tier.compact) {
                    // The summary stands above the score card.
                    EXPECT_LT(item(f.root(), u"voiceRow"_s)->mapToScene({0, 0}).y(),
                              item(f.root(), u"ringCardCompact"_s)->mapToScene({0, 0}).y());
                }
                // The compact card has no coverage line.
                if (period.days == 0) {
                    EXPECT_EQ(QmlHarness::showsText(f.window, u"0 jour · 0 mesures"_s), !tier.compact);
                }
                saveShot(f.qml.render(f.window), std::string("stats-lumeno-hero-") + period.name + "-" + tier.shot +
                                                     (isDark ? "-dark.png" : ".png"));
                expectNoWarnings(f.qml);
            }
        }
    }
}

TEST(StatsLumenoView, TheWorstDayChipOpensTheCompleteReadingOnThatDay)
{
    for (const bool reduce : {false, true}) {
        for (const int width : {1200, 760}) {
            MotionSetting motion(reduce);
            ViewFixture f;
            f.model.partition(f.daysBefore({{0, 80}, {1, 44}, {2, 70}}));
            StatsLumenoContent* page = f.open(width, false);
            ASSERT_TRUE(page) << f.qml.errors().toStdString();
            QQuickItem* chip = item(f.root(), u"worstDayChip"_s);
            ASSERT_TRUE(chip && chip->isVisible());
            (void)grab(f.window);
            QTest::mouseClick(f.window, Qt::LeftButton, {}, centreOf(chip));
            // Eased in over the curve, or there at once.
            const double opacity = item(f.root(), u"sections"_s)->opacity();
            if (reduce)
                EXPECT_EQ(opacity, 1.0);
            else
                EXPECT_LT(opacity, 1.0);
            EXPECT_TRUE(page->expertMode());
            ASSERT_TRUE(page->selDay());
            EXPECT_EQ(*page->selDay(), page->worstAgg()->day);
            ASSERT_TRUE(QTest::qWaitFor([&] { return shows(f.root(), u"footerBar"_s); }));
            expectNoWarnings(f.qml);
        }
    }
}
