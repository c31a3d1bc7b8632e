// The first-generation statistics page on the offscreen window, light and dark: the waiting owl, an empty page, the
// header in its three tiers, the absence card's states, the reading swap, and the period eased in or set at once.
// Pictures for review go to ORVANEL_SHOTS_DIR when it is set.

#include "StatsLumenoTestSupport.h"

#include "Design/V5/State/OrvanelModule.h"
#include "LocalDay.h"
#include "Statistics/Views/StatsLumenoVerdict.h"
#include "LumenoViews.h"
#include "V5ControlViewsSupport.h"

#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using namespace StatsLumenoTest;
using namespace V5ControlTest;

namespace {

// Drawn only when a folder asks for the pictures: otherwise the page would be rendered once more for nothing.
void saveShot(QmlHarness& qml, QQuickWindow* window, const std::string& name)
{
    // The variable is both the switch and the target folder: unset or empty, nothing is rendered
    // or written, so the tests' checks do not depend on the pictures.
    if (const QByteArray folder = qgetenv("ORVANEL_SHOTS_DIR"); !folder.isEmpty())
        QmlHarness::writePng(qml.render(window), std::filesystem::path(folder.toStdString()) / name);
}

// Light pictures carry no suffix: "waiting" gives stats-lumeno-waiting.png, and
// stats-lumeno-waiting-dark.png in the dark theme.
std::string shotName(const char* what, bool isDark)
{
    return std::string("stats-lumeno-") + what + (isDark ? "-dark.png" : ".png");
}

// False for an item that does not exist as well as for a hidden one. Visibility in Qt Quick is the
// effective one, so an item under a hidden parent counts as hidden too. A test that goes on to use
// the item has to fetch it and check the pointer.
bool shows(QQuickItem* root, const QString& name) { return item(root, name) && item(root, name)->isVisible(); }

// A test's cases can share one harness: each case's window is made anew, but the views' types are compiled once
// instead of once a case, which a loaded machine makes many seconds slower.
struct ViewFixture : Fixture {
    // With a shared harness `own` stays empty and the reference points at the caller's, which must
    // therefore outlive the fixture; without one the fixture builds its own.
    explicit ViewFixture(QmlHarness* shared = nullptr) : qml(shared ? *shared : own.emplace()) {}
    // Must stay declared before `qml`: members are initialised in declaration order, and the
    // initialiser of `qml` calls emplace() on this one, which has to be constructed by then.
    std::optional<QmlHarness> own;
    QmlHarness& qml;
    // Owns the window. Declared after the harness and built on a base that holds the host, it is
    // destroyed before both, so the views never outlive the objects they are bound to.
    std::unique_ptr<QObject> created;
    // Borrowed from `created`: null until open() has run, and replaced by the next call.
    QQuickWindow* window = nullptr;

    // Gives the page behind the view, or null when the QML does not load, the window is not
    // exposed in time or the view is not found. Callers assert on the result and print the
    // harness's errors, which name the cause when loading failed.
    StatsLumenoContent* open(int width, bool isDark, int height = 760)
    {
        // The host and the theme are handed over at creation, so the first bindings already see
        // them. Setting them afterwards would let the page start without its model.
        created = qml.create(u"file://" ORVANEL_SOURCE_DIR "/tests/app/Statistics/Views/StatsLumenoHost.qml"_s,
                             {{"host", QVariant::fromValue<QObject*>(&host)}, {"isDark", isDark}});
        if (!created) return nullptr;
        window = qobject_cast<QQuickWindow*>(created.get());
        window->setWidth(width);
        window->setHeight(height);
        window->show();
        if (!QTest::qWaitForWindowExposed(window)) return nullptr;
        QObject* view = find(window->contentItem(), u"view"_s);
        return view ? view->property("page").value<StatsLumenoContent*>() : nullptr;
    }
    // Usable only once open() has made the window.
    QQuickItem* root() const { return window->contentItem(); }
};

}  // namespace

TEST(StatsLumenoView, WaitingWhileNothingShowsAndTheAgentIsAway)
{
    QmlHarness qml;  // shared by the cases
    for (const bool isDark : {false, true}) {
        // A new fixture for each theme: only the compiled views are shared, never the model, the
        // clock or the agent of the previous case.
        ViewFixture f(&qml);
        StatsLumenoContent* page = f.open(1200, isDark);
        ASSERT_TRUE(page) << f.qml.errors().toStdString();
        EXPECT_TRUE(shows(f.root(), u"waiting"_s));
        EXPECT_FALSE(shows(f.root(), u"header"_s));
        EXPECT_TRUE(QmlHarness::showsText(f.window, u"Je relis l'historique de ton ordinateur"_s));
        saveShot(f.qml, f.window, shotName("waiting", isDark));
        // Days held already show at once.
        f.model.partition(f.daysBefore({{0, 80}, {1, 60}}));
        // The days were put straight into the model, without any agent, so having something to
        // show is enough to end the waiting. The view follows through its bindings, hence a wait
        // and not an immediate check.
        ASSERT_TRUE(QTest::qWaitFor([&] { return shows(f.root(), u"header"_s); }));
        EXPECT_FALSE(shows(f.root(), u"waiting"_s));
        expectNoWarnings(f.qml);
    }
}

TEST(StatsLumenoView, AnEmptyPageOnceTheAgentAnsweredNothing)
{
    QmlHarness qml;  // shared by the cases
    for (const bool isDark : {false, true}) {
        ViewFixture f(&qml);
        // Queued before the page opens, because an answer is taken from the queue at the moment of
        // the request. It is a night without a single sample, which is an answer and not a
        // failure.
        f.answers = {nightWith(0, 0)};
        ASSERT_TRUE(f.connectAgent());
        StatsLumenoContent* page = f.open(1200, isDark);
        ASSERT_TRUE(page) << f.qml.errors().toStdString();
        // The model runs on the manual clock, so nothing falls due until the test moves it. Each
        // turn lets the agent answer what was asked, then advances by half a second for the next
        // step. The limit of 20 turns, ten seconds of that clock, keeps a load that never ends
        // from blocking the test.
        for (int i = 0; i < 20 && f.model.isLoading(); ++i) {
            ASSERT_TRUE(f.drainAgent());
            f.advance(500ms);
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return shows(f.root(), u"header"_s); }));
        // Zero takes the singular for days ("0 jour") but the plural for measures ("0 mesures"),
        // as the three texts show.
        EXPECT_TRUE(QmlHarness::showsText(f.window, u"0 jour d'historique · 100 % local"_s));
        EXPECT_TRUE(QmlHarness::showsText(f.window, u"0 jour d'historique · rétention 30 j"_s));
        EXPECT_TRUE(QmlHarness::showsText(f.window, u"0 mesures · 100 % local"_s));
        saveShot(f.qml, f.window, shotName("empty", isDark));
        expectNoWarnings(f.qml);
    }
}

TEST(StatsLumenoView, HeaderInThreeTiers)
{
    QmlHarness qml;  // shared by the cases
    // One width for each tier. The history line is dropped only in the narrowest one, while both
    // choices stay in all three.
    const struct {
        int width;
        int tier;
        bool historyLine;
        const char* shot;
    } cases[] = {{1200, 0, true, "wide"}, {1000, 1, true, "medium"}, {700, 2, false, "compact"}};
    for (const bool isDark : {false, true}) {
        for (const auto& c : cases) {
            ViewFixture f(&qml);
            f.model.partition(f.daysBefore({{0, 80}, {1, 60}, {2, 75}}));
            StatsLumenoContent* page = f.open(c.width, isDark);
            ASSERT_TRUE(page) << f.qml.errors().toStdString();
            // The tier follows the laid-out width, so it is awaited before any item that depends
            // on it is looked at.
            ASSERT_TRUE(QTest::qWaitFor([&] { return page->tierValue() == c.tier; })) << c.width;
            EXPECT_EQ(shows(f.root(), u"historyLine"_s), c.historyLine) << c.width;
            EXPECT_TRUE(shows(f.root(), u"periodChoice"_s));
            EXPECT_TRUE(shows(f.root(), u"modeChoice"_s));
            if (c.historyLine) {
                EXPECT_TRUE(QmlHarness::showsText(f.window, u"3 jours d'historique · 100 % local"_s));
            }
            // The controls stay inside the page.
            const QQuickItem* mode = item(f.root(), u"modeChoice"_s);
            // The right edge must keep the page's margin of 20, less half a pixel for rounding: at
            // 1200 it may reach 1180.5. This is where a header too wide for its tier would show.
            EXPECT_LE(mode->mapToScene(QPointF(mode->width(), 0)).x(), c.width - 19.5) << c.width;
            saveShot(f.qml, f.window, shotName(c.shot, isDark));
            expectNoWarnings(f.qml);
        }
    }
}

TEST(StatsLumenoView, AbsenceCardStates)
{
    QmlHarness qml;  // shared by the cases
    for (const bool isDark : {false, true}) {
        ViewFixture f(&qml);
        f.clock.setWall(localDate(2024, 6, 15, 10));
        f.model.partition(f.daysBefore({{0, 80}}));
        // Set before the page asks for anything, so that the request stays open and the loading
        // state lasts long enough to be checked.
        f.holds = true;
        StatsLumenoContent* page = f.open(1200, isDark);
        ASSERT_TRUE(page) << f.qml.errors().toStdString();
        page->fetchAbsence();
        ASSERT_TRUE(QTest::qWaitFor([&] { return shows(f.root(), u"absenceLoading"_s); }));
        EXPECT_TRUE(QmlHarness::showsText(f.window, u"Je relis la nuit dernière…"_s));
        saveShot(f.qml, f.window, shotName("absence-loading", isDark));

        // Holding ends first, so that a request made again during the advances is answered at
        // once. The held reply was fixed when it was asked, with an empty queue, so it carries no
        // summary; later requests get none either, and the card ends in its failure state.
        f.holds = false;
        f.answerHeld();
        for (int wait = 0; wait < 3; ++wait) f.advance(2s);
        ASSERT_TRUE(QTest::qWaitFor([&] { return shows(f.root(), u"absenceFailure"_s); }));
        EXPECT_FALSE(shows(f.root(), u"absenceLoading"_s));
        saveShot(f.qml, f.window, shotName("absence-failed", isDark));

        // Four names, of which the card shows three. The second and third contain Markdown and
        // HTML marks, which would vanish from the displayed text if the label interpreted them.
        ForensicSummary night = nightWith(120, 12.5, {"compilateur", "**navigateur**", "<b>x</b>", "quatrième"});
        // The caption's hours, 23 h 00 and 9 h 00, are those of this window.
        night.window = {localDate(2024, 6, 14, 23), localDate(2024, 6, 15, 9)};
        // The answer has to be in the queue before the page is made to ask again, or the new
        // request would come back empty like the others.
        f.answers = {night};
        page->kickFetches();
        ASSERT_TRUE(QTest::qWaitFor([&] { return shows(f.root(), u"absenceStory"_s); }));
        EXPECT_FALSE(shows(f.root(), u"absenceFailure"_s));
        EXPECT_TRUE(QmlHarness::showsText(f.window, u"cette nuit, 23 h 00 → 9 h 00"_s));
        // Program names are shown as typed.
        EXPECT_TRUE(QmlHarness::showsText(f.window, u"**navigateur**"_s));
        EXPECT_TRUE(QmlHarness::showsText(f.window, u"<b>x</b>"_s));
        EXPECT_FALSE(QmlHarness::showsText(f.window, u"quatrième"_s));
        saveShot(f.qml, f.window, shotName("absence", isDark));
        expectNoWarnings(f.qml);
    }
}

TEST(StatsLumenoView, CompleteReadingShowsTheFooterBar)
{
    ViewFixture f;
    f.model.partition(f.daysBefore({{0, 80}, {1, 60}}));
    StatsLumenoContent* page = f.open(1200, false);
    ASSERT_TRUE(page) << f.qml.errors().toStdString();
    // Without a stored preference the page opens on the essential reading, which has the absence
    // card and no footer bar. The complete reading has the reverse.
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
    QmlHarness qml;  // shared by the cases
    for (const bool reduce : {false, true}) {
        // Made before the fixture, so the setting holds from the page's first frame, and undone
        // only after the window is gone.
        MotionSetting motion(reduce);
        ViewFixture f(&qml);
        f.model.partition(f.daysBefore({{0, 80}}));
        StatsLumenoContent* page = f.open(1200, false);
        ASSERT_TRUE(page) << f.qml.errors().toStdString();
        QQuickItem* sections = item(f.root(), u"sections"_s);
        ASSERT_TRUE(sections);
        // The argument is a position in the period choice, not a number of days: 2 selects 90
        // days.
        page->choosePeriod(2);
        EXPECT_EQ(f.model.selectedDays(), 90);
        if (reduce) {
            // Read straight after the call, without letting the event loop run: with reduced
            // motion the opacity must not dip at all, not merely come back quickly.
            EXPECT_EQ(sections->opacity(), 1.0);
        } else {
            // The drop happens within the call itself and only the rise is animated, so it can be
            // seen here before waiting for the end.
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
    // Sixty days, newest first. Days 0 to 29 are the current period, scored 76 to 82, except for
    // 41 on days 9 to 11; day 13, for example, gets 82 - 6 = 76. Days 30 to 59 all score 70 with
    // less memory in use, so that the two periods differ.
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
    QmlHarness qml;  // shared by the cases
    // 820 is the last width with the full card, and 760 already has the compact one. The narrowest
    // medium width leaves the landmarks the least room, which matters for the overlap check below.
    const struct {
        int width;
        bool compact;
        const char* shot;
    } tiers[] = {
        {1200, false, "wide"}, {1000, false, "medium"}, {820, false, "medium-narrowest"}, {760, true, "compact"}};
    const struct {
        const char* name;
        int days;
    } periods[] = {{"no-day", 0}, {"one-day", 1}, {"month", 30}};
    for (const bool isDark : {false, true}) {
        for (const auto& period : periods) {
            for (const auto& tier : tiers) {
                MotionSetting still(true);  // the rings drawn at their score, not mid-count
                ViewFixture f(&qml);
                // The period is chosen before the days are handed over, since partition() takes no
                // period of its own.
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
                // Exactly one of the two ring cards shows at any width.
                EXPECT_EQ(shows(f.root(), u"ringCardCompact"_s), tier.compact);
                EXPECT_EQ(shows(f.root(), u"ringCard"_s), !tier.compact);
                EXPECT_TRUE(shows(f.root(), u"voiceRow"_s));
                // A worst day needs something to be compared with: with no day or a single one the
                // chip stays away.
                EXPECT_EQ(shows(f.root(), u"worstDayChip"_s), period.days >= 2);
                if (tier.compact) {
                    // The summary stands above the score card.
                    EXPECT_LT(item(f.root(), u"voiceRow"_s)->mapToScene({0, 0}).y(),
                              item(f.root(), u"ringCardCompact"_s)->mapToScene({0, 0}).y());
                }
                // Each landmark's value beside its label, or under it where both do not fit: never over it.
                QList<QQuickItem*> values;
                // A std::function and not a plain lambda, because it has to call itself by name.
                // It walks the visual children, which also reaches items created by repeaters.
                const std::function<void(QQuickItem*)> gather = [&](QQuickItem* at) {
                    for (QQuickItem* child : at->childItems()) {
                        if (child->objectName() == u"factValue" && child->isVisible()) values << child;
                        gather(child);
                    }
                };
                gather(f.root());
                // Without this the loop below could pass by having nothing to check. The compact
                // card is exempt.
                if (!tier.compact) { EXPECT_FALSE(values.isEmpty()); }
                for (QQuickItem* value : values) {
                    const QRectF valueRect = value->mapRectToScene(QRectF(0, 0, value->width(), value->height()));
                    for (QQuickItem* sibling : value->parentItem()->childItems()) {
                        if (sibling == value) continue;
                        // The common part of the two rectangles, empty when they do not meet. Up
                        // to one pixel in either direction is accepted, so neighbours that touch
                        // or are rounded to the same pixel do not fail.
                        const QRectF met =
                            valueRect & sibling->mapRectToScene(QRectF(0, 0, sibling->width(), sibling->height()));
                        EXPECT_FALSE(met.width() > 1 && met.height() > 1)
                            << value->property("text").toString().toStdString();
                    }
                }
                // The compact card has no coverage line.
                if (period.days == 0) {
                    EXPECT_EQ(QmlHarness::showsText(f.window, u"0 jour · 0 mesures"_s), !tier.compact);
                }
                saveShot(f.qml, f.window,
                         std::string("stats-lumeno-hero-") + period.name + "-" + tier.shot +
                             (isDark ? "-dark.png" : ".png"));
                expectNoWarnings(f.qml);
            }
        }
    }
}

TEST(StatsLumenoView, TheWorstDayChipOpensTheCompleteReadingOnThatDay)
{
    QmlHarness qml;  // shared by the cases
    for (const bool reduce : {false, true}) {
        for (const int width : {1200, 760}) {
            MotionSetting motion(reduce);
            ViewFixture f(&qml);
            // Yesterday, with 44, is the worst of the three days and therefore the one the chip
            // must open.
            f.model.partition(f.daysBefore({{0, 80}, {1, 44}, {2, 70}}));
            StatsLumenoContent* page = f.open(width, false);
            ASSERT_TRUE(page) << f.qml.errors().toStdString();
            QQuickItem* chip = item(f.root(), u"worstDayChip"_s);
            ASSERT_TRUE(chip && chip->isVisible());
            (void)grab(f.window);
            // Eased in over the curve, or there at once: the lowest opacity it passes, however slow the machine.
            QQuickItem* sections = item(f.root(), u"sections"_s);
            double lowest = sections->opacity();
            // The signal is watched because the opacity may fall and rise again while the click is
            // being processed; reading it afterwards could miss the dip.
            const QMetaObject::Connection watch = QObject::connect(
                sections, &QQuickItem::opacityChanged, [&] { lowest = std::min(lowest, sections->opacity()); });
            QTest::mouseClick(f.window, Qt::LeftButton, {}, centreOf(chip));
            if (reduce)
                EXPECT_EQ(lowest, 1.0);
            else
                EXPECT_LT(lowest, 1.0);
            // The mode and the selection have changed by the time the click returns. Only the
            // footer bar, which the view builds from them, is waited for.
            EXPECT_TRUE(page->expertMode());
            ASSERT_TRUE(page->selDay());
            EXPECT_EQ(*page->selDay(), page->worstAgg()->day);
            ASSERT_TRUE(QTest::qWaitFor([&] { return shows(f.root(), u"footerBar"_s); }));
            // The handler writes to a local variable that dies before the fixture and its window.
            // Left connected, an opacity change during teardown would write to memory no longer
            // valid.
            QObject::disconnect(watch);
            expectNoWarnings(f.qml);
        }
    }
}

namespace {
// The visible items of `root` whose name starts with `prefix`.
std::vector<QQuickItem*> allNamed(QQuickItem* root, const QString& prefix)
{
    // Collected depth first, a parent before its children, in the order of the visual tree. The
    // match is on the beginning of the name, so "rhythmColumn" finds rhythmColumn0, rhythmColumn1
    // and so on; a new item whose name starts the same way would be counted as well.
    std::vector<QQuickItem*> found;
    if (!root) return found;
    if (root->objectName().startsWith(prefix) && root->isVisible()) found.push_back(root);
    for (QQuickItem* child : root->childItems()) {
        const std::vector<QQuickItem*> inner = allNamed(child, prefix);
        found.insert(found.end(), inner.begin(), inner.end());
    }
    return found;
}

// `count` days ending `endsAgo` days before today, oldest first, scored from `first` up by three (wrapping).
std::vector<DailyMetricAggregate> daysEnding(Date today, int count, std::int64_t first, int endsAgo = 0)
{
    // Scores stay between 40 and 94 as long as `first` is at least 40. From 60 they run 60, 63, 66
    // and so on up to 93 for the twelfth day; the thirteenth gives (20 + 36) % 55 = 1, so 41. No
    // generated day scores 0, the case that leaves a bar without height.
    std::vector<DailyMetricAggregate> days;
    for (int i = 0; i < count; ++i)
        days.push_back(aggregateBefore(today, endsAgo + count - 1 - i,
                                       {.cpuAvg = double(i % 4) * 15, .scoreAvg = 40 + (first - 40 + i * 3) % 55}));
    return days;
}

struct RhythmFixture : ViewFixture {
    using ViewFixture::ViewFixture;
    // Set by openWith() and read by the helpers below. A test that calls open() directly has to
    // look the strip up itself before using them.
    QQuickItem* strip = nullptr;
    // The page at a period, with `count` days and `previous` days before them, on a window tall enough to reach
    // the strip.
    StatsLumenoContent* openWith(int period, int count, int previous, bool isDark = false)
    {
        model.setPeriod(period);
        // The previous days end `period` days before today, just before the current period begins.
        // At 7 with five previous days they are 11 to 7 days ago, and the current ones at most 6
        // to 0. `count` must not exceed `period`, or the two runs would overlap.
        std::vector<DailyMetricAggregate> all = daysEnding(today, previous, 45, period);
        const std::vector<DailyMetricAggregate> current = daysEnding(today, count, 60);
        // Appended after the previous days, so the whole list stays oldest first.
        all.insert(all.end(), current.begin(), current.end());
        model.partition(all);
        StatsLumenoContent* page = open(1200, isDark, 1500);
        if (!page) return nullptr;
        // Without a day the page keeps waiting until the agent has answered, so this case needs a
        // connection and a finished load. With days it can show at once.
        if (count == 0) {
            // The page shows without a day once the agent answered nothing.
            if (!connectAgent()) return nullptr;
            for (int i = 0; i < 20 && model.isLoading(); ++i) {
                if (!drainAgent()) return nullptr;
                advance(std::chrono::milliseconds(500));
            }
            if (!QTest::qWaitFor([&] { return !page->showsWaiting(); })) return nullptr;
        }
        strip = item(root(), u"rhythmStrip"_s);
        return strip ? page : nullptr;
    }
    // Columns are numbered over the measured days, not over the slots: column 0 is the oldest
    // measured day even when placeholders stand before it.
    QQuickItem* column(int index) const { return item(strip, u"rhythmColumn"_s + QString::number(index)); }
    QQuickItem* part(int index, const QString& name) const { return item(column(index), name); }
    QString labelOf(int index) const { return part(index, u"dayLabel"_s)->property("text").toString(); }
};
}  // namespace

TEST(StatsLumenoView, RhythmStripEdgeCases)
{
    QmlHarness qml;  // shared by the cases
    MotionSetting still(true);
    {
        // No day at 7: seven placeholders and the two levels; at 90, the levels alone.
        for (const int period : {7, 90}) {
            RhythmFixture f(&qml);
            ASSERT_TRUE(f.openWith(period, 0, 0)) << f.qml.errors().toStdString();
            // Only periods of up to 30 days reserve a slot for each day; at 90, a strip without
            // measures has no column of any kind.
            EXPECT_EQ(allNamed(f.strip, u"placeholder"_s).size(), period == 7 ? 7u : 0u);
            EXPECT_TRUE(allNamed(f.strip, u"rhythmColumn"_s).empty());
            EXPECT_TRUE(shows(f.strip, u"level50"_s));
            EXPECT_TRUE(shows(f.strip, u"level75"_s));
            EXPECT_FALSE(shows(f.strip, u"hoverLabel"_s));
            expectNoWarnings(f.qml);
        }
    }
    {
        // Four days of seven: three placeholders on the left, then four bars.
        RhythmFixture f(&qml);
        ASSERT_TRUE(f.openWith(7, 4, 0)) << f.qml.errors().toStdString();
        const std::vector<QQuickItem*> placeholders = allNamed(f.strip, u"placeholder"_s);
        ASSERT_EQ(placeholders.size(), 3u);
        ASSERT_EQ(allNamed(f.strip, u"rhythmColumn"_s).size(), 4u);
        for (QQuickItem* placeholder : placeholders) EXPECT_LT(placeholder->x(), f.column(0)->x());
        // Seven slots share what six gaps of 8 leave of the width. The first of four bars thus
        // starts after three slots and three gaps, and the last one ends on the strip's right
        // edge.
        const double slotWidth = (f.strip->width() - 6 * 8) / 7;
        EXPECT_NEAR(f.column(0)->x(), 3 * (slotWidth + 8), 0.01);
        EXPECT_NEAR(f.column(3)->x() + f.column(3)->width(), f.strip->width(), 0.01);
        // Every day of the month under 31 days.
        EXPECT_EQ(f.labelOf(3), u"15"_s);
        // The clock stands on 15 June, so the four columns are the 12th to the 15th.
        EXPECT_EQ(f.labelOf(0), u"12"_s);
        // With no previous period: no ghost, the note, no legend.
        EXPECT_FALSE(f.part(0, u"ghost"_s)->isVisible());
        EXPECT_TRUE(shows(f.root(), u"rhythmNote"_s));
        EXPECT_FALSE(shows(f.root(), u"previousLegend"_s));
        expectNoWarnings(f.qml);
    }
    {
        // A single day: no best or worst, so amber.
        RhythmFixture f(&qml);
        StatsLumenoContent* page = f.openWith(7, 1, 0);
        ASSERT_TRUE(page) << f.qml.errors().toStdString();
        // Checked twice, as data and as drawn: the column must name the colour, and the bar must
        // be filled with the palette's value for that name.
        const QVariantList columns = page->rhythmColumns();
        ASSERT_EQ(columns.size(), 1);
        EXPECT_EQ(columns[0].toMap()[u"color"_s], u"amber"_s);
        EXPECT_EQ(f.part(0, u"bar"_s)->property("fill").value<QColor>(), LumenoPalette::of(false).amber);
    }
    {
        // Worst and best on one day (every score equal): the alert colour.
        RhythmFixture f(&qml);
        // The older of the two equal days, column 0, is both worst and best. Worst is decided
        // first, so it is shown as an alert and never as good, and the other day stays amber.
        f.model.setPeriod(7);
        f.model.partition(f.daysBefore({{1, 70}, {0, 70}}));
        StatsLumenoContent* page = f.open(1200, false, 1500);
        ASSERT_TRUE(page) << f.qml.errors().toStdString();
        const QVariantList columns = page->rhythmColumns();
        ASSERT_EQ(columns.size(), 2);
        EXPECT_EQ(columns[0].toMap()[u"color"_s], u"alert"_s);
        EXPECT_EQ(columns[1].toMap()[u"color"_s], u"amber"_s);
    }
    {
        // Five against seven: every bar has a ghost; seven against five: the first two none. The legend shows.
        RhythmFixture f(&qml);
        // Ghosts are matched from the end: bar i takes previous day i + previous - current. With
        // five against seven, bar 0 takes index 2. With seven against five, bars 0 and 1 would
        // fall at -2 and -1 and get none, and bar 2 takes index 0.
        ASSERT_TRUE(f.openWith(7, 5, 7)) << f.qml.errors().toStdString();
        for (int i = 0; i < 5; ++i) EXPECT_TRUE(f.part(i, u"ghost"_s)->isVisible()) << i;
        EXPECT_TRUE(shows(f.root(), u"previousLegend"_s));
        EXPECT_FALSE(shows(f.root(), u"rhythmNote"_s));
        RhythmFixture g(&qml);
        ASSERT_TRUE(g.openWith(7, 7, 5)) << g.qml.errors().toStdString();
        for (int i = 0; i < 7; ++i) EXPECT_EQ(g.part(i, u"ghost"_s)->isVisible(), i >= 2) << i;
        expectNoWarnings(g.qml);
    }
    {
        // 90 days: labels under columns 0, 7, 14 … only, no placeholder with fewer days.
        RhythmFixture f(&qml);
        ASSERT_TRUE(f.openWith(90, 40, 0)) << f.qml.errors().toStdString();
        EXPECT_TRUE(allNamed(f.strip, u"placeholder"_s).empty());
        // Trimmed because a column without a day number carries a single space and not an empty
        // text. Of the 40 columns, 0, 7, 14, 21, 28 and 35 have a number.
        for (int i = 0; i < 40; ++i) EXPECT_EQ(f.labelOf(i).trimmed().isEmpty(), i % 7 != 0) << i;
        expectNoWarnings(f.qml);
    }
    {
        // Score 0: no bar, label and tooltip kept.
        RhythmFixture f(&qml);
        f.model.setPeriod(7);
        f.model.partition(f.daysBefore({{1, 0}, {0, 80}}));
        ASSERT_TRUE(f.open(1200, false, 1500));
        // This case opens the page itself to choose its own scores, so the strip has to be set
        // here for the column helpers.
        f.strip = item(f.root(), u"rhythmStrip"_s);
        ASSERT_TRUE(f.strip);
        // Column 0 is yesterday, the day scored 0. Only the bar loses its height; the column keeps
        // its place, its label and its tooltip, so the day can still be read.
        EXPECT_EQ(f.part(0, u"bar"_s)->height(), 0);
        EXPECT_FALSE(f.labelOf(0).trimmed().isEmpty());
        EXPECT_TRUE(f.column(0)->property("tip").toString().contains(u"— score 0 ·"_s));
    }
}

TEST(StatsLumenoView, RhythmStripSelectsOnlyInExpertMode)
{
    MotionSetting still(true);
    RhythmFixture f;
    StatsLumenoContent* page = f.openWith(7, 5, 0);
    ASSERT_TRUE(page) << f.qml.errors().toStdString();
    (void)grab(f.window);
    // Expert mode off: a click does nothing and a held day is not outlined.
    QTest::mouseClick(f.window, Qt::LeftButton, {}, centreOf(f.part(2, u"bar"_s)));
    EXPECT_FALSE(page->selDay());
    // The selection itself does not depend on the mode: a day set from code is held. The mode only
    // governs whether a click selects and whether the outline is drawn.
    page->selectDay(page->days()[2].day.secondsSinceReference());
    EXPECT_TRUE(page->selDay());
    EXPECT_TRUE(allNamed(f.strip, u"outline"_s).empty());
    // Cleared so that the selection found after the next click can only come from that click.
    page->setSelDay(std::nullopt);

    page->setExpertMode(true);
    (void)grab(f.window);
    int changes = 0;
    // Connected after the mode switch, so a selection change caused by the switch is not counted
    // along with the click's.
    QObject::connect(page, &StatsLumenoContent::selDayChanged, [&] { ++changes; });
    QTest::mouseClick(f.window, Qt::LeftButton, {}, centreOf(f.part(3, u"bar"_s)));
    ASSERT_TRUE(page->selDay());
    EXPECT_EQ(*page->selDay(), page->days()[3].day);
    EXPECT_EQ(changes, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.part(3, u"outline"_s)->isVisible(); }));
    // One outline in all: selecting a day must not leave another one outlined.
    EXPECT_EQ(allNamed(f.strip, u"outline"_s).size(), 1u);
    expectNoWarnings(f.qml);
}

TEST(StatsLumenoView, RhythmHoverLabelFollowsThePointer)
{
    QmlHarness qml;  // shared by the cases
    for (const bool reduce : {false, true}) {
        MotionSetting motion(reduce);
        RhythmFixture f(&qml);
        // As many previous days as current ones, so every bar has a ghost and the hover text has
        // its part about the previous period.
        StatsLumenoContent* page = f.openWith(30, 30, 30);
        ASSERT_TRUE(page) << f.qml.errors().toStdString();
        QQuickItem* label = item(f.strip, u"hoverLabel"_s);
        ASSERT_TRUE(label);
        (void)grab(f.window);
        const QPoint first = centreOf(f.column(0));
        QTest::mouseMove(f.window, first);
        ASSERT_TRUE(QTest::qWaitFor([&] { return label->opacity() == 1.0; }));
        // The expected text is taken from the page's own column data, so this checks that the
        // label shows the hovered column; the wording itself is checked in the rhythm tests.
        const QString expected = page->rhythmColumns()[0].toMap()[u"hoverText"_s].toString();
        EXPECT_EQ(item(label, u"hoverText"_s)->property("text").toString(), expected);
        EXPECT_TRUE(expected.contains(u"période préc. :"_s));
        // Over the first bar, inside the strip.
        const double left = label->mapToItem(f.strip, QPointF(0, 0)).x();
        ASSERT_TRUE(QTest::qWaitFor([&] { return label->mapToItem(f.strip, QPointF(0, 0)).x() >= -0.01; }));
        // `left` was read before the wait above. With reduced motion the label must already have
        // been inside at that moment. With animation it may still have been on its way, so the
        // bound of -1e9 asks nothing of it.
        EXPECT_GE(left, reduce ? -0.01 : -1e9);
        // Onto the last bar: the label moves, still inside.
        QTest::mouseMove(f.window, centreOf(f.column(29)));
        // The text is what shows that the label has moved on to column 29; until then its position
        // could still be the one it had over the first bar.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return item(label, u"hoverText"_s)->property("text").toString() ==
                   page->rhythmColumns()[29].toMap()[u"hoverText"_s].toString();
        }));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return label->mapToItem(f.strip, QPointF(label->width(), 0)).x() <= f.strip->width() + 0.01; }));
        // Leaving the strip clears it; under Reduce Motion at once.
        QTest::mouseMove(f.window, QPoint(5, 5));
        // Read straight after the pointer has left: with reduced motion the label is already gone,
        // otherwise its fade has only begun. The wait below covers the end of the fade.
        if (reduce)
            EXPECT_EQ(label->opacity(), 0.0);
        else
            EXPECT_GT(label->opacity(), 0.0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !label->isVisible(); }));
        expectNoWarnings(f.qml);
    }
}

TEST(StatsLumenoView, RhythmBarsGrowOnceUnlessMotionIsReduced)
{
    QmlHarness qml;  // shared by the cases
    for (const bool reduce : {false, true}) {
        MotionSetting motion(reduce);
        RhythmFixture f(&qml);
        ASSERT_TRUE(f.openWith(7, 7, 0)) << f.qml.errors().toStdString();
        QQuickItem* bar = f.part(6, u"bar"_s);
        // The bar area is the strip's height less 20 for the day labels. The last of the seven
        // days scores 40 + (20 + 18) % 55 = 78, so the bar should fill 0.78 of it; a strip of 138
        // would give 118 * 0.78 = 92.04. The fraction is read from the column item, two parents
        // above the bar.
        const double full = (f.strip->height() - 20) *
                            bar->parentItem()->parentItem()->property("modelData").toMap()[u"fraction"_s].toDouble();
        // With a full height of 0 the final wait would hold without anything having grown.
        ASSERT_GT(full, 0);
        if (reduce)
            EXPECT_EQ(bar->height(), full);
        else
            EXPECT_LT(bar->height(), full);
        ASSERT_TRUE(QTest::qWaitFor([&] { return bar->height() == full; }));
        expectNoWarnings(f.qml);
    }
}

TEST(StatsLumenoView, RhythmCardRenders)
{
    QmlHarness qml;  // shared by the cases
    // Each period comes once partly filled, without a previous period, and once complete, with
    // previous days and a selection. Together they show the placeholders, the note, the ghosts,
    // the legend and the outline.
    const struct {
        const char* name;
        int period;
        int days;
        int previous;
        bool selected;
    } cases[] = {{"7", 7, 5, 0, false},    {"7-previous", 7, 7, 7, true},
                 {"30", 30, 18, 0, false}, {"30-previous", 30, 30, 30, true},
                 {"90", 90, 60, 0, false}, {"90-previous", 90, 90, 90, true}};
    for (const bool isDark : {false, true}) {
        for (const auto& c : cases) {
            MotionSetting still(true);
            RhythmFixture f(&qml);
            StatsLumenoContent* page = f.openWith(c.period, c.days, c.previous, isDark);
            ASSERT_TRUE(page) << f.qml.errors().toStdString();
            if (c.selected) {
                // Expert mode comes first, since the outline is drawn only there. The day is set
                // afterwards, so it replaces whatever selection the mode switch may have made.
                page->setExpertMode(true);
                page->setSelDay(page->days()[std::size_t(c.days / 2)].day);
            }
            EXPECT_EQ(allNamed(f.strip, u"rhythmColumn"_s).size(), std::size_t(c.days));
            EXPECT_EQ(shows(f.root(), u"previousLegend"_s), c.previous > 0);
            EXPECT_EQ(allNamed(f.strip, u"outline"_s).size(), c.selected ? 1u : 0u);
            saveShot(f.qml, f.window,
                     std::string("stats-lumeno-rhythm-") + c.name + (c.selected ? "-selected" : "") +
                         (isDark ? "-dark.png" : ".png"));
            expectNoWarnings(f.qml);
        }
    }
}

namespace {
// A period with four notable moments and programs behind it, loaded through the agent.
struct EssentialFixture : ViewFixture {
    using ViewFixture::ViewFixture;
    StatsLumenoContent* openLoaded(int width, bool isDark, std::vector<TopProcessRecord> top)
    {
        // Each extreme belongs to one day: the highest CPU peak and the best score three days ago,
        // the highest memory peak and the worst score two days ago, the highest average load
        // yesterday. Giving two days the same extreme would make the notable moments depend on how
        // ties are settled.
        const std::vector<DailyMetricAggregate> days = {
            aggregateBefore(today, 3, {.cpuAvg = 12, .cpuMax = 95, .ramMax = 60, .scoreAvg = 93}),
            aggregateBefore(today, 2, {.cpuAvg = 45, .cpuMax = 50, .ramMax = 90, .scoreAvg = 30}),
            aggregateBefore(today, 1, {.cpuAvg = 82, .cpuMax = 60, .ramMax = 60, .scoreAvg = 70}),
            aggregateBefore(today, 0, {.cpuAvg = 20, .cpuMax = 40, .ramMax = 50, .scoreAvg = 75}),
        };
        // Both replies are scripted before the client connects, so even the first request gets
        // them. Here the days go through the JSON that the agent would send, not straight into the
        // model.
        if (!connectAgent(*StrictJson::encode(top), *StrictJson::encode(days))) return nullptr;
        StatsLumenoContent* page = open(width, isDark, 1500);
        if (!page) return nullptr;
        // The clock is moved inside the polled condition, because the model's timers would never
        // fall due otherwise. An empty program list is accepted as loaded; waiting for entries
        // that cannot come would use up the ten seconds.
        const bool loaded = QTest::qWaitFor(
            [&] {
                advance(std::chrono::milliseconds(100));
                return !model.isLoading() && !model.notableEvents().empty() &&
                       (top.empty() || !model.topProcesses().empty());
            },
            10000);
        return loaded ? page : nullptr;
    }
};

// The text of an item's attached tooltip.
QString attachedTip(QObject* object)
{
    // The attached object is found by its class name among the item's direct children. An item
    // without a tooltip gives an empty text, which fails a comparison instead of crashing.
    for (QObject* child : object->children())
        if (qstrcmp(child->metaObject()->className(), "QQuickToolTipAttached") == 0)
            return child->property("text").toString();
    return {};
}

std::vector<TopProcessRecord> sevenPrograms()
{
    // Already sorted by falling load, the first being the reference for the bars. 12.5 and 12.4
    // lie on either side of a rounding step, 13 and 12. The first program's 1.34e9 bytes read "1,3
    // Go" in decimal units; dividing by 1024 three times would give 1,2.
    std::vector<TopProcessRecord> top;
    const char* names[] = {"navigateur", "compilateur", "atelier", "<b>lecteur</b>", "indexeur", "sixième", "septième"};
    const double loads[] = {60, 30, 12.5, 12.4, 3, 2, 1};
    for (int i = 0; i < 7; ++i) top.push_back({.name = names[i], .avgCpu = loads[i], .avgRamBytes = 1.34e9 * (i + 1)});
    return top;
}
}  // namespace

TEST(StatsLumenoView, EssentialBlocksArrangeByTier)
{
    QmlHarness qml;  // shared by the cases
    // 819 and 820 are the two sides of the change from one column to two.
    for (const int width : {819, 820, 1200}) {
        EssentialFixture f(&qml);
        StatsLumenoContent* page = f.openLoaded(width, false, sevenPrograms());
        ASSERT_TRUE(page) << f.qml.errors().toStdString();
        QQuickItem* regimes = item(f.root(), u"regimesCard"_s);
        QQuickItem* top = item(f.root(), u"topAppsCard"_s);
        QQuickItem* notables = item(f.root(), u"notablesCard"_s);
        QQuickItem* absence = item(f.root(), u"absenceCard"_s);
        ASSERT_TRUE(regimes && top && notables && absence);
        const auto y = [](QQuickItem* card) { return card->mapToScene({0, 0}).y(); };
        // What remains between the page's margins of 20 on each side: 779 at 819, 1160 at 1200.
        const double column = width - 40;
        if (width == 819) {
            // Stacked in order, each over the full width.
            EXPECT_LT(y(regimes), y(top));
            EXPECT_LT(y(top), y(notables));
            EXPECT_LT(y(notables), y(absence));
            for (QQuickItem* card : {regimes, top, notables, absence}) EXPECT_EQ(card->width(), column);
        } else {
            // Two rows of two, each row's cards sharing a height; the regimes card stops at 330.
            EXPECT_EQ(y(regimes), y(top)) << width;
            // The cards hold different contents, so equal heights mean that the row stretches the
            // shorter one to match the taller.
            EXPECT_EQ(regimes->height(), top->height()) << width;
            EXPECT_EQ(y(notables), y(absence)) << width;
            EXPECT_EQ(notables->height(), absence->height()) << width;
            EXPECT_GT(y(notables), y(regimes)) << width;
            EXPECT_EQ(regimes->width(), 330) << width;
            // The regimes card keeps its 330, the gap takes 11 and the programs card gets the
            // rest: 439 at 820, 819 at 1200.
            EXPECT_EQ(top->width(), column - 330 - 11) << width;
        }
        expectNoWarnings(f.qml);
    }
}

TEST(StatsLumenoView, EveryTopApplicationRowOpensTheProcessPage)
{
    EssentialFixture f;
    StatsLumenoContent* page = f.openLoaded(1200, false, sevenPrograms());
    ASSERT_TRUE(page) << f.qml.errors().toStdString();
    std::vector<QString> asked;
    // Listens on the centre given to the host, so the requests are recorded here and no other page
    // needs to exist.
    f.center.addObserver(orvanelOuvrirDestination, nullptr,
                         [&](const QVariant& object) { asked.push_back(object.toString()); });
    // Five rows of seven; the reference is the first row's load, so its bar fills the track.
    ASSERT_EQ(allNamed(f.root(), u"topAppRow"_s).size(), 5u);
    QQuickItem* first = item(f.root(), u"topAppRow0"_s);
    EXPECT_EQ(item(first, u"topAppBar"_s)->width(), item(first, u"topAppTrack"_s)->width());
    EXPECT_TRUE(QmlHarness::showsText(f.window, u"<b>lecteur</b>"_s));
    // The third program's 12.5 is rounded up to 13.
    EXPECT_TRUE(QmlHarness::showsText(f.window, u"13"_s));
    EXPECT_TRUE(QmlHarness::showsText(f.window, u"1,3 Go"_s));
    EXPECT_FALSE(QmlHarness::showsText(f.window, u"sixième"_s));
    (void)grab(f.window);
    // The icon, the gap after the name and the memory column all open the page.
    for (int index = 0; index < 5; ++index) {
        QQuickItem* row = item(f.root(), u"topAppRow"_s + QString::number(index));
        // At 2, 50 and 98 percent of the row's width, so that the whole row has to react and not
        // only its texts.
        for (const double at : {0.02, 0.5, 0.98}) {
            const QPointF point = row->mapToScene({row->width() * at, row->height() / 2});
            QTest::mouseClick(f.window, Qt::LeftButton, {}, point.toPoint());
        }
    }
    // Five rows clicked at three places each: one request a click.
    ASSERT_TRUE(QTest::qWaitFor([&] { return asked.size() == 15; }));
    for (const QString& destination : asked) EXPECT_EQ(destination, u"nav.processes"_s);
    EXPECT_EQ(attachedTip(first), u"Voir dans Processus"_s);
    expectNoWarnings(f.qml);
}

TEST(StatsLumenoView, EssentialCardsRenderEmptyAndFilled)
{
    QmlHarness qml;  // shared by the cases
    for (const bool isDark : {false, true}) {
        for (const int width : {1200, 760}) {
            {
                // Nothing recorded: the three empty texts, the footnote kept.
                ViewFixture f(&qml);
                // Connected with the default replies, two empty lists: the agent has answered and
                // has nothing, which is not the same as still waiting for it.
                ASSERT_TRUE(f.connectAgent());
                StatsLumenoContent* page = f.open(width, isDark, 1500);
                ASSERT_TRUE(page) << f.qml.errors().toStdString();
                for (int i = 0; i < 20 && f.model.isLoading(); ++i) {
                    ASSERT_TRUE(f.drainAgent());
                    f.advance(500ms);
                }
                ASSERT_TRUE(QTest::qWaitFor([&] { return shows(f.root(), u"regimesCard"_s); }));
                EXPECT_TRUE(shows(f.root(), u"regimesBuilding"_s));
                EXPECT_FALSE(shows(f.root(), u"regimesBar"_s));
                EXPECT_TRUE(shows(f.root(), u"topAppsEmpty"_s));
                EXPECT_TRUE(shows(f.root(), u"notablesEmpty"_s));
                EXPECT_TRUE(shows(f.root(), u"notablesFootnote"_s));
                saveShot(f.qml, f.window,
                         std::string("stats-lumeno-essential-empty-") + (width > 800 ? "wide" : "compact") +
                             (isDark ? "-dark.png" : ".png"));
                expectNoWarnings(f.qml);
            }
            {
                EssentialFixture f(&qml);
                StatsLumenoContent* page = f.openLoaded(width, isDark, sevenPrograms());
                ASSERT_TRUE(page) << f.qml.errors().toStdString();
                EXPECT_FALSE(shows(f.root(), u"regimesBuilding"_s));
                EXPECT_TRUE(shows(f.root(), u"regimesBar"_s));
                // One calm, two at work (45 and 20 is calm), one hot: lines as the card reads them.
                EXPECT_TRUE(QmlHarness::showsText(f.window, u"2 jours · 50 %"_s));
                // The loads are 12, 45, 82 and 20. Two lie below 30, one lies between 30 and 70
                // and one above: 2, 1 and 1 of four days, or 50, 25 and 25 percent.
                EXPECT_TRUE(QmlHarness::showsText(f.window, u"1 jour · 25 %"_s));
                const std::vector<QQuickItem*> notables = allNamed(f.root(), u"notableRow"_s);
                // The card shows four rows at most, and fewer when the model finds fewer moments.
                EXPECT_EQ(notables.size(), std::min<std::size_t>(4, f.model.notableEvents().size()));
                EXPECT_FALSE(shows(f.root(), u"topAppsEmpty"_s));
                EXPECT_FALSE(shows(f.root(), u"notablesEmpty"_s));
                EXPECT_TRUE(shows(f.root(), u"notablesFootnote"_s));
                saveShot(f.qml, f.window,
                         std::string("stats-lumeno-essential-filled-") + (width > 800 ? "wide" : "compact") +
                             (isDark ? "-dark.png" : ".png"));
                expectNoWarnings(f.qml);
            }
        }
    }
}

namespace {
struct CompleteFixture : ViewFixture {
    using ViewFixture::ViewFixture;
    // The complete reading at `width` over `count` days ending today.
    StatsLumenoContent* openComplete(int width, int count, bool isDark = false, int period = 30)
    {
        // Stored before the page exists, so that it opens directly in the complete reading and not
        // through a mode change.
        defaults.setBool(StatsLumenoContent::kExpertModeKey, true);
        model.setPeriod(period);
        std::vector<DailyMetricAggregate> days;
        for (int i = 0; i < count; ++i)
            days.push_back(aggregateBefore(today, count - 1 - i,
                                           {.cpuAvg = double(i % 5) * 11.5,
                                            .cpuMax = 40 + double(i % 7) * 8,
                                            .ramAvg = 55.5,
                                            .scoreAvg = 50 + (i * 7) % 45,
                                            .tempMaxC = i % 3 == 0 ? 0.0 : 66.0}));
        model.partition(days);
        // No agent is connected here, as days put into the model are enough. With a `count` of 0
        // the caller has to connect it first, or the page would keep waiting.
        return open(width, isDark, 1500);
    }
};
}  // namespace

TEST(StatsLumenoView, CompleteViewRowsSelectAndFetchOnce)
{
    CompleteFixture f;
    // The replies are kept back so that the loading text stays visible, and the number of requests
    // can be compared before and after each click.
    f.holds = true;
    StatsLumenoContent* page = f.openComplete(1200, 7);
    ASSERT_TRUE(page) << f.qml.errors().toStdString();
    // On screen without a selection: the most recent day.
    ASSERT_TRUE(page->selDay());
    // The page holds its days oldest first, so the most recent is the last one, while the rows are
    // listed the other way round.
    EXPECT_EQ(*page->selDay(), page->days().back().day);
    // Opening asks for a single window, the one for the day selected by default.
    EXPECT_EQ(f.asked.size(), 1u);
    ASSERT_TRUE(shows(f.root(), u"processLoading"_s));
    EXPECT_EQ(allNamed(f.root(), u"dayRow"_s).size(), 7u);
    (void)grab(f.window);
    // The third row (newest first) is two days ago; a tap anywhere in it selects it once.
    QQuickItem* row = item(f.root(), u"dayRow2"_s);
    ASSERT_TRUE(row);
    // Four pixels from the right edge, to show that the row reacts over its full width.
    QTest::mouseClick(f.window, Qt::LeftButton, {}, row->mapToScene({row->width() - 4, row->height() / 2}).toPoint());
    ASSERT_TRUE(page->selDay());
    // Row 2 of seven, counted from the newest, is index 6 - 2 = 4 in the page's oldest-first list.
    EXPECT_EQ(*page->selDay(), page->days()[4].day);
    EXPECT_EQ(f.asked.size(), 2u);
    // The rows are drawn anew with the selection.
    row = item(f.root(), u"dayRow2"_s);
    ASSERT_TRUE(row);
    (void)grab(f.window);
    QTest::mouseClick(f.window, Qt::LeftButton, {}, centreOf(row));
    // Still two requests: a click on the day already selected must not ask for its summary again.
    EXPECT_EQ(f.asked.size(), 2u);
    EXPECT_TRUE(QmlHarness::showsText(f.window, StatsLumenoVerdict::dayFormatter(page->days()[4].day)));
    // A period change clears the selection and the summary.
    f.holds = false;
    // The replies kept back are released before the period changes, so none is left to arrive
    // later and bring a summary back.
    f.answerHeld();
    page->choosePeriod(0);
    EXPECT_FALSE(page->hasSelDay());
    EXPECT_FALSE(page->daySummary());
    expectNoWarnings(f.qml);
}

TEST(StatsLumenoView, CompleteViewWithoutDaysAndTheSheetWidths)
{
    QmlHarness qml;  // shared by the cases
    {
        ViewFixture f(&qml);
        f.defaults.setBool(StatsLumenoContent::kExpertModeKey, true);
        ASSERT_TRUE(f.connectAgent());
        StatsLumenoContent* page = f.open(1200, false, 1500);
        ASSERT_TRUE(page) << f.qml.errors().toStdString();
        for (int i = 0; i < 20 && f.model.isLoading(); ++i) {
            ASSERT_TRUE(f.drainAgent());
            f.advance(500ms);
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return shows(f.root(), u"completBlock"_s); }));
        // The default selection has no day to take, so the sheet shows its prompt instead of a
        // day.
        EXPECT_FALSE(page->hasSelDay());
        EXPECT_TRUE(shows(f.root(), u"daysHeader"_s));
        EXPECT_TRUE(shows(f.root(), u"noHistory"_s));
        EXPECT_TRUE(shows(f.root(), u"sheetPrompt"_s));
        expectNoWarnings(f.qml);
    }
    // The sheet has two widths, 442 from 1080 on and 332 just below; at 819 it is hidden together
    // with its rule. The 0 stands for hidden and is not compared as a width.
    const struct {
        int width;
        double sheet;
    } widths[] = {{1080, 442}, {1079, 332}, {819, 0}};
    for (const auto& c : widths) {
        CompleteFixture f(&qml);
        StatsLumenoContent* page = f.openComplete(c.width, 3);
        ASSERT_TRUE(page) << f.qml.errors().toStdString();
        QQuickItem* sheet = item(f.root(), u"daySheet"_s);
        ASSERT_TRUE(sheet);
        EXPECT_EQ(sheet->isVisible(), c.sheet > 0) << c.width;
        EXPECT_EQ(shows(f.root(), u"sheetRule"_s), c.sheet > 0) << c.width;
        if (c.sheet > 0) { EXPECT_EQ(sheet->width(), c.sheet) << c.width; }
        // The selection still fetches without a sheet.
        EXPECT_EQ(f.asked.size(), 1u) << c.width;
        expectNoWarnings(f.qml);
    }
}

TEST(StatsLumenoView, CompleteViewRenders)
{
    QmlHarness qml;  // shared by the cases
    for (const bool isDark : {false, true}) {
        for (const int count : {7, 90}) {
            for (const char* state : {"loading", "summary", "none"}) {
                MotionSetting still(true);
                CompleteFixture f(&qml);
                // The summary covers the whole of today, midnight to midnight. The end is found by
                // adding a calendar day and not 24 hours, which would be wrong on a day when the
                // clocks change.
                const Date shown = LocalDay::startOfDay(f.today);
                ForensicSummary summary =
                    nightWith(400, 30, {"navigateur", "compilateur", "atelier", "indexeur", "x", "y"});
                summary.window = {shown, *LocalDay::addingDays(shown, 1)};
                summary.cpuPeakPercent = 92.4;
                summary.cpuPeakAt = localDate(2024, 6, 15, 11, 20);
                // The three states differ only in how the request is answered: kept back for
                // "loading", with the queued summary for "summary", with nothing for "none". Both
                // settings must be made before the page opens, as it asks at once for the selected
                // day.
                f.holds = std::string(state) == "loading";
                if (std::string(state) == "summary") f.answers = {summary};
                // The period follows the number of days, so all of them fall within it and each
                // gets a row.
                StatsLumenoContent* page = f.openComplete(1200, count, isDark, count == 90 ? 90 : 7);
                ASSERT_TRUE(page) << f.qml.errors().toStdString();
                // Moves the clock past the first empty reply, so that whatever the page does next
                // falls due and the text about unavailable data can replace the loading one.
                if (std::string(state) == "none") f.advance(1500ms);
                if (std::string(state) == "loading") {
                    EXPECT_TRUE(shows(f.root(), u"processLoading"_s));
                } else if (std::string(state) == "summary") {
                    // Six programs are in the summary and four lines are shown. The wait is for
                    // that exact number, so a longer list would fail.
                    ASSERT_TRUE(QTest::qWaitFor([&] { return allNamed(f.root(), u"processLine"_s).size() == 4; }));
                    EXPECT_TRUE(QmlHarness::showsText(f.window, u"la plus vue"_s));
                    // The peak of 92.4 is rounded to 92 and its time is written the way the
                    // absence story writes hours.
                    EXPECT_TRUE(QmlHarness::showsText(f.window, u"92 % · à 11 h 20"_s));
                } else {
                    ASSERT_TRUE(QTest::qWaitFor([&] { return shows(f.root(), u"processText"_s); }));
                    EXPECT_TRUE(QmlHarness::showsText(f.window, u"bruts indisponibles pour l'instant"_s));
                }
                EXPECT_EQ(allNamed(f.root(), u"dayRow"_s).size(), std::size_t(count));
                saveShot(f.qml, f.window,
                         std::string("stats-lumeno-complete-") + std::to_string(count) + "-" + state +
                             (isDark ? "-dark.png" : ".png"));
                expectNoWarnings(f.qml);
            }
        }
        {
            // The prompt: no day to show.
            CompleteFixture f(&qml);
            // With no day in the model, only an agent that answers can bring the page out of its
            // waiting state.
            ASSERT_TRUE(f.connectAgent());
            StatsLumenoContent* page = f.openComplete(1200, 0, isDark);
            ASSERT_TRUE(page) << f.qml.errors().toStdString();
            for (int i = 0; i < 20 && f.model.isLoading(); ++i) {
                ASSERT_TRUE(f.drainAgent());
                f.advance(500ms);
            }
            ASSERT_TRUE(QTest::qWaitFor([&] { return shows(f.root(), u"sheetPrompt"_s); }));
            EXPECT_TRUE(QmlHarness::showsText(f.window, u"Clique un jour —\nsa fiche s'ouvre ici."_s));
            saveShot(f.qml, f.window, std::string("stats-lumeno-complete-prompt") + (isDark ? "-dark.png" : ".png"));
            expectNoWarnings(f.qml);
        }
    }
}
