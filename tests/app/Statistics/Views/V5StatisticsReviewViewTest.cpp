// The statistics page's review card, landmarks card and landmark register on the offscreen window, light and dark,
// over weeks loaded through the real client from a scripted agent: what each shows while loading, with nothing to
// review, with one and with four landmarks; then the choices they offer: a row or a landmark picks its day for the
// whole page, gliding there unless Reduce Motion is on, and the button opens the complete history. Pictures for
// review go to ORVANEL_SHOTS_DIR when it is set.

#include "V5ControlViewsSupport.h"
#include "Statistics/Views/V5StatisticsDays.h"
#include "V5StatisticsTestSupport.h"

#include <QAccessible>
#include <QTemporaryDir>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;
using namespace V5ControlTest;

namespace {

// An ordinary day that yields nothing to review. Arguments run processor mean, hottest
// temperature, score, so calm(40, 80, 95) is a busy, hot, high-scoring day. sampleCount keeps its
// default, which counts as fully measured.
DailyMetricAggregate calm(double cpuAvg = 20, double tempMaxC = 60, std::int64_t score = 85)
{
    return {.cpuAvg = cpuAvg, .cpuMax = 70, .ramMax = 55, .scoreAvg = score, .tempMaxC = tempMaxC};
}
DailyMetricAggregate slow()
{
    // Differs from a calm day by its score alone, so whatever the page shows differently comes
    // from the slowdown.
    DailyMetricAggregate day = calm();
    day.scoreAvg = 50;
    return day;
}

// 9 to 15 June: slowdowns on the 10th, 11th, 13th and 14th, the 9th half measured: five items to review. The
// 15th is the busiest, hottest and best day, the 12th the calmest.
std::vector<DailyMetricAggregate> busyWeek(Date today)
{
    DailyMetricAggregate halfDay = calm();
    halfDay.sampleCount = 144;
    // The second argument counts days back from today: 6 is the 9th, 3 the 12th and 0 the 15th.
    // The 12th's 5 % against 20 % elsewhere makes it the calmest.
    return {aggregateBefore(today, 6, halfDay),         aggregateBefore(today, 5, slow()),
            aggregateBefore(today, 4, slow()),          aggregateBefore(today, 3, calm(5)),
            aggregateBefore(today, 2, slow()),          aggregateBefore(today, 1, slow()),
            aggregateBefore(today, 0, calm(40, 80, 95))};
}

// Calm days but the 13th, a slowdown measured for half the day: two items of one day.
std::vector<DailyMetricAggregate> halfSlowWeek(Date today)
{
    DailyMetricAggregate halfSlow = slow();
    halfSlow.sampleCount = 144;
    std::vector<DailyMetricAggregate> days;
    // Runs from the oldest day to today; d == 2 is two days before the 15th, hence the 13th.
    for (int d = 6; d >= 0; --d) days.push_back(aggregateBefore(today, d, d == 2 ? halfSlow : calm()));
    return days;
}

// One calm, fully measured day, the 12th, with no processor use nor temperature read: only the best day.
std::vector<DailyMetricAggregate> singleQuietDay(Date today) { return {aggregateBefore(today, 3, calm(0, 0, 88))}; }

// Collects the visible descendants with that name, not the root itself. A hidden item cuts off its
// whole subtree, and a null root gives an empty list. The search goes on below a match, so nested
// items of one name are found too.
QList<QQuickItem*> visibleNamed(QQuickItem* root, const QString& name)
{
    QList<QQuickItem*> found;
    if (!root || !root->isVisible()) return found;
    for (QQuickItem* child : root->childItems()) {
        if (child->objectName() == name && child->isVisible()) found << child;
        found << visibleNamed(child, name);
    }
    // Sorts by place on screen, top to bottom then left to right, because the order of
    // childItems() need not be the order shown. The tests rely on this when they take rows[0] as
    // the top row or plate 6 as the last day.
    std::sort(found.begin(), found.end(), [](QQuickItem* a, QQuickItem* b) {
        const QPointF pa = a->mapToScene({0, 0}), pb = b->mapToScene({0, 0});
        return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
    });
    return found;
}

// Looks for an item whose whole text equals the one given; a part of a longer text doesn't count.
// Items without a text property read as an empty string and are passed over, and hidden subtrees
// are skipped.
bool showsVisibleText(QQuickItem* root, const QString& text)
{
    if (!root || !root->isVisible()) return false;
    if (root->property("text").toString() == text) return true;
    const auto children = root->childItems();
    return std::any_of(children.begin(), children.end(),
                       [&](QQuickItem* child) { return showsVisibleText(child, text); });
}

// The name a screen reader would get. An item without an accessible interface gives an empty
// string, which then fails the comparison instead of crashing.
QString accessibleName(QQuickItem* item)
{
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(item);
    return node ? node->text(QAccessible::Name) : QString();
}

QString textOf(QQuickItem* root, const char* name)
{
    // The item is used without a null check, so the name must exist below the root. It reads
    // hidden items as well, since visibility isn't looked at.
    return item(root, QString::fromLatin1(name))->property("text").toString();
}

// One statistics page with all it stands on. Load data through the fixture before open() if the
// test needs any, then tap and read. Declaration order matters: the shell is built on
// shellDefaults, which in turn stores into shellFolder, so each must come after what it uses.
struct Page {
    StatisticsFixture fixture;
    QTemporaryDir shellFolder;
    Defaults shellDefaults{Defaults::kStandardSuite, shellFolder.path().toStdString()};
    V5ShellState shell{V5Destination::statistics, shellDefaults};
    QmlHarness qml;
    std::unique_ptr<QObject> host;
    QQuickWindow* window = nullptr;

    bool open(bool isDark, QSize size, bool expert)
    {
        // Set before the host is created, so the page comes up in the right mode and doesn't
        // switch after its first frame.
        shell.setExpertMode(expert);
        host = qml.create(QStringLiteral("file://" ORVANEL_SOURCE_DIR "/tests/app/Statistics/Views/StatisticsHost.qml"),
                          {{"statistics", QVariant::fromValue<QObject*>(&fixture.model)},
                           {"connection", QVariant::fromValue<QObject*>(&fixture.client)},
                           {"shell", QVariant::fromValue<QObject*>(&shell)},
                           {"defaults", QVariant::fromValue<QObject*>(&fixture.defaults)},
                           {"isDark", isDark}});
        window = qobject_cast<QQuickWindow*>(host.get());
        // Null when the QML failed to load or its root isn't a window. The tests stop there and
        // print the QML errors, since the other methods use the window unchecked.
        if (!window) return false;
        window->resize(size);
        settle();
        return true;
    }
    // The page goes first, while the models, the shell and the QML harness it is bound to are
    // still alive.
    ~Page() { host.reset(); }

    // Brings the page to rest after a change. Handling one event may post others, hence several
    // rounds, and grabbing the window makes the scene lay out and draw a frame, so that positions
    // and sizes read afterwards are current.
    void settle()
    {
        for (int round = 0; round < 3; ++round) QCoreApplication::processEvents();
        // Objects released with deleteLater are not destroyed by processEvents when no event loop
        // is running. Sending these events by hand clears out what a mode switch removed before
        // the next lookup by name.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        window->grabWindow();
    }
    void setExpert(bool expert)
    {
        shell.setExpertMode(expert);
        settle();
    }
    // Read from the page at each call and not kept, so days() and pageState() follow whatever
    // content the page holds at that moment.
    QQuickItem* content() const { return named("page")->property("content").value<QQuickItem*>(); }
    V5StatisticsDays* days() const { return content()->property("days").value<V5StatisticsDays*>(); }
    V5StatisticsInterfaceState* pageState() const
    {
        return content()->property("pageState").value<V5StatisticsInterfaceState*>();
    }
    // Searches the whole window and finds hidden items too; the result is null when there is no
    // such item. Tests use the difference: a card may exist but be invisible, or be gone
    // altogether.
    QQuickItem* named(const char* name) const { return item(window, QString::fromLatin1(name)); }
    QList<QQuickItem*> all(const char* card, const char* name) const
    {
        return visibleNamed(named(card), QString::fromLatin1(name));
    }
    // Sends a real click through the window at the item's centre, so the item must lie inside the
    // window and not be covered. Tests that click further down the page open it taller, 1400
    // instead of 1100.
    void tap(QQuickItem* target)
    {
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centreOf(target));
        settle();
    }
    void picture(const std::string& name)
    {
        const QByteArray folder = qgetenv("ORVANEL_SHOTS_DIR");
        // Without the variable nothing is rendered or written, so the pictures have no part in
        // whether a test passes.
        if (folder.isEmpty()) return;
        QmlHarness::writePng(qml.render(host.get()), std::filesystem::path(folder.toStdString()) / name);
    }
};

std::string suffix(bool isDark) { return isDark ? "-dark.png" : "-light.png"; }

// Compares with the alpha included, which matters because the marked fill is a translucent tint.
QRgb fillOf(QQuickItem* tile) { return item(tile, u"tileFill"_s)->property("fill").value<QColor>().rgba(); }
// 0 for a row that isn't picked, 1 for one that is, and something between while the outline
// glides.
double outlineOpacity(QQuickItem* row) { return item(row, u"selectionOutline"_s)->opacity(); }

}  // namespace

class StatisticsReviewView : public testing::TestWithParam<bool> {
protected:
    // Reduce Motion is on, so fills and outlines reach their final values at once and these tests
    // can read them without stepping a clock.
    MotionSetting motion{true};
    // The parameter is true for dark, so the expected inks follow the same appearance as the page
    // under test.
    const V5DayInksValue inks = V5StatisticsDayLooks().inks(GetParam());
};

TEST_P(StatisticsReviewView, WhileLoadingTheBlocksTheButtonAndNoLandmark)
{
    Page page;
    ASSERT_TRUE(page.open(GetParam(), {1200, 1100}, false)) << page.qml.errors().toStdString();
    // Nothing was loaded through the agent, so the model is still waiting. Asserted because the
    // expectations below hold for that state alone.
    ASSERT_TRUE(page.fixture.model.isLoading());
    QQuickItem* review = page.named("reviewCard");
    EXPECT_TRUE(item(review, u"loading"_s)->isVisible());
    EXPECT_TRUE(showsVisibleText(review, u"Recherche des ralentissements et des journées incomplètes."_s));
    EXPECT_GE(item(review, u"loading"_s)->height(), 110);
    EXPECT_EQ(textOf(review, "tally"), u"rien à relire"_s);
    EXPECT_TRUE(showsVisibleText(review, u"Éléments à examiner"_s));
    // Loading and empty exclude each other: the tally already reads "rien à relire", but the card
    // mustn't claim there is nothing before the days have arrived.
    EXPECT_FALSE(item(review, u"empty"_s)->isVisible());
    EXPECT_TRUE(page.all("reviewCard", "reviewRow").isEmpty());
    EXPECT_TRUE(item(review, u"openHistory"_s)->isVisible());
    QQuickItem* landmarks = page.named("landmarksCard");
    // The card is still in the tree, just hidden; the lookup would otherwise give null and the
    // call would crash.
    EXPECT_FALSE(landmarks->isVisible()) << "no card at all without a landmark";
    page.picture("statistics-review-loading" + suffix(GetParam()));

    page.window->resize(1200, 1400);
    page.setExpert(true);
    QQuickItem* registerCard = page.named("landmarkRegister");
    ASSERT_TRUE(registerCard);
    // The register behaves unlike the card: without a landmark it stays up and says why it has no
    // tiles.
    EXPECT_TRUE(showsVisibleText(registerCard, u"Repères de la période"_s));
    EXPECT_TRUE(showsVisibleText(registerCard, u"Pas assez de journées mesurées pour situer la période."_s));
    EXPECT_TRUE(page.all("landmarkRegister", "landmarkTile").isEmpty());
    page.picture("statistics-landmarks-none" + suffix(GetParam()));
    expectNoWarnings(page.qml);
}

TEST_P(StatisticsReviewView, FiveItemsThreeRowsAndFourLandmarksOneDayMarked)
{
    Page page;
    ASSERT_TRUE(page.fixture.loadThroughAgent(busyWeek(page.fixture.today)));
    ASSERT_TRUE(page.open(GetParam(), {1200, 1100}, false)) << page.qml.errors().toStdString();
    QQuickItem* review = page.named("reviewCard");
    EXPECT_EQ(textOf(review, "tally"), u"5 éléments"_s);
    EXPECT_FALSE(item(review, u"loading"_s)->isVisible());
    EXPECT_FALSE(item(review, u"empty"_s)->isVisible());
    const auto rows = page.all("reviewCard", "reviewRow");
    ASSERT_EQ(rows.size(), 3);
    const QString titles[] = {u"Ralentissement le 14 juin"_s, u"Ralentissement le 13 juin"_s,
                              u"Ralentissement le 11 juin"_s};
    // The screen order must match the review order, newest slowdown first. The tally says five,
    // but the slowdown of the 10th and the half-measured 9th have no row.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(textOf(rows[i], "title"), titles[i]);
        EXPECT_EQ(accessibleName(rows[i]), titles[i]);
        EXPECT_EQ(outlineOpacity(rows[i]), 0) << "no day picked yet";
    }
    EXPECT_EQ(textOf(rows[0], "detail"),
              u"processeur jusqu’à 70 % \u00B7 mémoire jusqu’à 55 % \u00B7 60 °C au plus chaud"_s);
    // The button keeps to the bottom, below the rows.
    QQuickItem* button = item(review, u"openHistory"_s);
    // The row's bottom edge is mapped into the button's parent because the two have different
    // parents. At least 24 must separate them, less half a pixel for rounding.
    EXPECT_GE(button->y(), rows[2]->mapToItem(button->parentItem(), {0, rows[2]->height()}).y() + 24 - 0.5);
    // 16 is the space under the button. Together with the check above, this shows that extra
    // height goes between the rows and the button, not below it.
    EXPECT_NEAR(button->y() + button->height() + 16, review->height(), 0.5);

    const auto lines = page.all("landmarksCard", "landmarkRow");
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(showsVisibleText(page.named("landmarksCard"), u"Repères de la période"_s));
    // Busiest, calmest, hottest, best: the fixed order that later tests count on when they tap a
    // landmark by index.
    EXPECT_EQ(accessibleName(lines[0]), u"Jour le plus chargé : 15 juin \u00B7 40 % en moyenne"_s);
    EXPECT_EQ(accessibleName(lines[1]), u"Jour le plus calme : 12 juin \u00B7 5 % en moyenne"_s);
    EXPECT_EQ(accessibleName(lines[2]), u"Pointe de température : 80 °C le 15 juin"_s);
    EXPECT_EQ(accessibleName(lines[3]), u"Meilleure journée : 95 sur 100 le 15 juin"_s);
    page.picture("statistics-review-five" + suffix(GetParam()));

    // Picks the day straight on the page state, without a click, to show that the tiles follow the
    // shared selection wherever it was made.
    page.pageState()->selectDay(LocalDay::startOfDay(page.fixture.today));
    page.window->resize(1200, 1400);  // the register under the day list and the other registers
    page.setExpert(true);
    const auto tiles = page.all("landmarkRegister", "landmarkTile");
    ASSERT_EQ(tiles.size(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(tiles[i]->height(), 40) << i;
        // Tile 1 is the calmest day, the 12th, and keeps the plain fill; tiles 0, 2 and 3 belong
        // to the 15th and take the marked one.
        EXPECT_EQ(fillOf(tiles[i]), (i == 1 ? inks.sunken : inks.markedFill).rgba()) << "the 15th marks three tiles";
    }
    EXPECT_EQ(textOf(tiles[3], "label"), u"Meilleure journée"_s);
    EXPECT_EQ(textOf(tiles[3], "value"), u"95 sur 100 le 15 juin"_s);
    EXPECT_EQ(accessibleName(tiles[1]), u"Jour le plus calme : 12 juin \u00B7 5 % en moyenne"_s);
    page.picture("statistics-landmarks-four" + suffix(GetParam()));
    expectNoWarnings(page.qml);
}

TEST_P(StatisticsReviewView, NothingToReviewAndASingleLandmark)
{
    Page page;
    // A processor mean and a temperature of zero count as not read, so the busiest and hottest
    // landmarks drop out and the score of 88 gives the one line left.
    ASSERT_TRUE(page.fixture.loadThroughAgent(singleQuietDay(page.fixture.today)));
    ASSERT_TRUE(page.open(GetParam(), {1200, 1100}, false)) << page.qml.errors().toStdString();
    QQuickItem* review = page.named("reviewCard");
    QQuickItem* empty = item(review, u"empty"_s);
    EXPECT_TRUE(empty->isVisible());
    EXPECT_GE(empty->height(), 130);
    EXPECT_TRUE(showsVisibleText(empty, u"Rien à relire"_s));
    EXPECT_TRUE(showsVisibleText(empty, u"Aucun ralentissement, aucune journée incomplète sur la période."_s));
    EXPECT_FALSE(item(empty, u"buttonSlot"_s)->isVisible()) << "the empty state has no action";
    EXPECT_EQ(textOf(review, "tally"), u"rien à relire"_s);
    EXPECT_TRUE(page.all("reviewCard", "reviewRow").isEmpty());
    const auto lines = page.all("landmarksCard", "landmarkRow");
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(textOf(lines[0], "label"), u"Meilleure journée"_s);
    EXPECT_EQ(textOf(lines[0], "value"), u"88 sur 100 le 12 juin"_s);
    page.picture("statistics-review-empty" + suffix(GetParam()));

    page.window->resize(1200, 1400);
    page.setExpert(true);
    const auto tiles = page.all("landmarkRegister", "landmarkTile");
    ASSERT_EQ(tiles.size(), 1);
    EXPECT_EQ(fillOf(tiles[0]), inks.sunken.rgba()) << "no day picked, nothing marked";
    // The sentence for a register without landmarks exists but stays hidden as soon as there is
    // one tile.
    EXPECT_FALSE(page.named("noLandmark")->isVisible());
    page.picture("statistics-landmarks-one" + suffix(GetParam()));
    expectNoWarnings(page.qml);
}

TEST_P(StatisticsReviewView, AVeryLongValueStaysOnOneLine)
{
    Page page;
    ASSERT_TRUE(page.fixture.loadThroughAgent(busyWeek(page.fixture.today)));
    // So narrow that no value fits beside its label.
    ASSERT_TRUE(page.open(GetParam(), {300, 1600}, false)) << page.qml.errors().toStdString();
    for (QQuickItem* line : page.all("landmarksCard", "landmarkRow")) {
        // The value must be cut with an ellipsis, not wrapped: one line, reported as truncated,
        // and its right edge, mapped into the row, no further than the row's own.
        QQuickItem* value = item(line, u"value"_s);
        EXPECT_EQ(value->property("lineCount").toInt(), 1);
        EXPECT_TRUE(value->property("truncated").toBool());
        EXPECT_LE(value->mapToItem(line, {value->width(), 0}).x(), line->width() + 0.5);
    }
    // Narrower still, as the register's tiles are tested at their own limit. A wrapped value would
    // show as a second line or a tile taller than 40.
    page.window->resize(200, 1600);
    page.setExpert(true);
    const auto tiles = page.all("landmarkRegister", "landmarkTile");
    ASSERT_EQ(tiles.size(), 4);
    for (QQuickItem* tile : tiles) {
        EXPECT_DOUBLE_EQ(tile->height(), 40);
        EXPECT_EQ(item(tile, u"value"_s)->property("lineCount").toInt(), 1);
    }
    // Proves that 200 is narrow enough to put the tiles to the test; otherwise one line would be
    // no surprise.
    EXPECT_TRUE(item(tiles[0], u"value"_s)->property("truncated").toBool());
    expectNoWarnings(page.qml);
}
INSTANTIATE_TEST_SUITE_P(Appearances, StatisticsReviewView, testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "dark" : "light"); });

TEST(StatisticsReviewInteraction, ARowMovesThePlateAndTheDetailCardToItsDay)
{
    // Runs with gliding and then with Reduce Motion, on a new page in each pass so that no
    // selection carries over. The day picked must be the same in both; only the way the outline
    // appears may differ.
    for (const bool reduce : {false, true}) {
        MotionSetting motion(reduce);
        // Animations advance only through step(), so a glide can be stopped halfway and checked
        // without depending on the machine's speed.
        SteppedAnimations clock;
        Page page;
        ASSERT_TRUE(page.fixture.loadThroughAgent(halfSlowWeek(page.fixture.today)));
        ASSERT_TRUE(page.open(false, {1200, 1100}, false)) << page.qml.errors().toStdString();
        // Pick another day first, so that the row's day is a move.
        page.tap(page.all("signatureCard", "dayPlate")[6]);
        // Lets the move to the 15th finish, so that the glide measured below starts from rest.
        clock.step(400);
        const auto rows = page.all("reviewCard", "reviewRow");
        // Both rows belong to the 13th: the slowdown on top, then the incomplete reading, which is
        // the one tapped.
        ASSERT_EQ(rows.size(), 2);
        EXPECT_EQ(textOf(rows[1], "title"), u"Relevés incomplets le 13 juin"_s);

        page.tap(rows[1]);
        // The page state holds the start of the day, so the expected date is brought to it as
        // well; two days before the 15th is the 13th.
        const Date thirteenth = LocalDay::startOfDay(*LocalDay::addingDays(page.fixture.today, -2));
        ASSERT_EQ(page.pageState()->selectedDay(), thirteenth) << reduce;
        // Plates run from the oldest day to the newest, so index 4 is the 13th and index 6 the
        // 15th picked earlier.
        const auto plates = page.all("signatureCard", "dayPlate");
        EXPECT_TRUE(plates[4]->property("isSelected").toBool()) << reduce;
        EXPECT_FALSE(plates[6]->property("isSelected").toBool()) << reduce;
        EXPECT_TRUE(showsVisibleText(page.named("dayDetailCard"), u"13 juin"_s)) << reduce;
        // Both rows of the 13th are outlined, together.
        for (QQuickItem* row : rows) EXPECT_TRUE(row->property("isSelected").toBool()) << reduce;
        if (reduce) {
            EXPECT_EQ(outlineOpacity(rows[0]), 1) << "at once under Reduce Motion";
            EXPECT_EQ(outlineOpacity(rows[1]), 1);
        } else {
            // 100 falls inside the glide, where the outline must be strictly between 0 and 1; a
            // jump to the end or a late start would fail. Another 300 makes 400, by which time it
            // has to be complete.
            clock.step(100);
            EXPECT_GT(outlineOpacity(rows[0]), 0);
            EXPECT_LT(outlineOpacity(rows[0]), 1) << "still gliding in";
            clock.step(300);
            EXPECT_EQ(outlineOpacity(rows[0]), 1);
            EXPECT_EQ(outlineOpacity(rows[1]), 1);
        }

        // Choosing it again keeps it.
        page.tap(rows[0]);
        // The other row of the same day was tapped, and time is given for any change to play out:
        // a second choice must not clear the selection or fade the outline.
        clock.step(400);
        EXPECT_EQ(page.pageState()->selectedDay(), thirteenth);
        EXPECT_EQ(outlineOpacity(rows[1]), 1);
        expectNoWarnings(page.qml);
    }
}

TEST(StatisticsReviewInteraction, BestDaySelectsItsDayInBothViews)
{
    for (const bool reduce : {false, true}) {
        MotionSetting motion(reduce);
        SteppedAnimations clock;
        Page page;
        ASSERT_TRUE(page.fixture.loadThroughAgent(busyWeek(page.fixture.today)));
        ASSERT_TRUE(page.open(true, {1200, 1400}, false)) << page.qml.errors().toStdString();
        const Date fifteenth = LocalDay::startOfDay(page.fixture.today);
        // Three days before the 15th: the calmest day of busyWeek, and the target of the tile
        // tapped further down.
        const Date twelfth = LocalDay::startOfDay(*LocalDay::addingDays(page.fixture.today, -3));

        const auto lines = page.all("landmarksCard", "landmarkRow");
        ASSERT_EQ(lines.size(), 4);
        page.tap(lines[3]);  // "Meilleure journée", the 15th
        EXPECT_EQ(page.pageState()->selectedDay(), fifteenth) << reduce;
        EXPECT_TRUE(page.all("signatureCard", "dayPlate")[6]->property("isSelected").toBool()) << reduce;

        // A landmark without a day changes nothing.
        page.days()->chooseDay(std::numeric_limits<double>::quiet_NaN());
        // The call above takes the day as a number, with NaN for "no day". The pick of the 15th
        // has to survive it.
        EXPECT_EQ(page.pageState()->selectedDay(), fifteenth);

        // Switches view on the same page, without picking again: the 15th chosen in the simple
        // view must already be marked in the register.
        page.setExpert(true);
        // Dark inks, because this page was opened dark.
        const V5DayInksValue inks = V5StatisticsDayLooks().inks(true);
        auto tiles = page.all("landmarkRegister", "landmarkTile");
        ASSERT_EQ(tiles.size(), 4);
        EXPECT_EQ(fillOf(tiles[3]), inks.markedFill.rgba());
        EXPECT_EQ(fillOf(tiles[1]), inks.sunken.rgba());

        page.tap(tiles[1]);  // "Jour le plus calme", the 12th
        EXPECT_EQ(page.pageState()->selectedDay(), twelfth) << reduce;
        // The pick reaches beyond the register: the inspector must name the new day too.
        EXPECT_TRUE(showsVisibleText(page.named("dayInspector"), u"12 juin"_s)) << reduce;
        if (reduce) {
            EXPECT_EQ(fillOf(tiles[1]), inks.markedFill.rgba()) << "at once under Reduce Motion";
            EXPECT_EQ(fillOf(tiles[3]), inks.sunken.rgba());
        } else {
            clock.step(100);
            // Halfway, the fill must equal neither end, which tells a real glide from a jump made
            // early or late.
            EXPECT_NE(fillOf(tiles[1]), inks.markedFill.rgba()) << "still gliding";
            EXPECT_NE(fillOf(tiles[1]), inks.sunken.rgba());
            clock.step(300);
            EXPECT_EQ(fillOf(tiles[1]), inks.markedFill.rgba());
            EXPECT_EQ(fillOf(tiles[3]), inks.sunken.rgba());
        }
        page.tap(tiles[3]);
        clock.step(400);
        EXPECT_EQ(page.pageState()->selectedDay(), fifteenth);
        // Back on the 15th, the three tiles that share the day must be marked together, not just
        // the one tapped.
        for (const int marked : {0, 2, 3}) EXPECT_EQ(fillOf(tiles[marked]), inks.markedFill.rgba()) << marked;

        // A day row picks at once, whatever the motion setting: the tiles follow without gliding.
        clock.step(0);
        // The 12th is the middle of the seven days from the 9th to the 15th, so index 3 reaches it
        // whether the list starts with the oldest or the newest day.
        const auto dayRows = visibleNamed(page.named("calendarCard"), u"dayRow"_s);
        ASSERT_GE(dayRows.size(), 4);
        page.tap(dayRows[3]);  // the 12th
        EXPECT_EQ(page.pageState()->selectedDay(), twelfth);
        // The clock isn't stepped between the tap and these checks, so a fill still gliding would
        // be caught here even in the pass with motion on.
        EXPECT_EQ(fillOf(tiles[1]), inks.markedFill.rgba());
        EXPECT_EQ(fillOf(tiles[3]), inks.sunken.rgba());
        expectNoWarnings(page.qml);
    }
}

TEST(StatisticsReviewInteraction, TheButtonTurnsExpertModeOnAndTheCardLeaves)
{
    // The button has to work both while the model is still loading and over a loaded week, since
    // the card shows it in either state.
    for (const bool loaded : {false, true}) {
        MotionSetting motion(true);
        Page page;
        if (loaded) { ASSERT_TRUE(page.fixture.loadThroughAgent(busyWeek(page.fixture.today))); }
        ASSERT_TRUE(page.open(false, {1200, 1400}, false)) << page.qml.errors().toStdString();
        ASSERT_EQ(page.fixture.model.isLoading(), !loaded);
        // A key that was never written reads as off, hence the fallback. It makes sure the tap
        // below is what turns the mode on.
        EXPECT_FALSE(page.shellDefaults.boolValue(V5ShellState::kExpertModeKey).value_or(false));
        page.tap(item(page.named("reviewCard"), u"openHistory"_s));
        // Compared with a filled optional, so the mode must have been written to the defaults; a
        // missing key fails, as does false.
        EXPECT_EQ(page.shellDefaults.boolValue(V5ShellState::kExpertModeKey), std::optional(true)) << loaded;
        // Null, not merely hidden: in expert mode the card leaves the tree and the complete
        // perspective stands in the page.
        EXPECT_FALSE(page.named("reviewCard")) << loaded;
        EXPECT_TRUE(page.named("completePerspective")) << loaded;
        expectNoWarnings(page.qml);
    }
}
