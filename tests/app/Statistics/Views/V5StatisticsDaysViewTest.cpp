// The statistics page's day views on the offscreen window, light and dark: the day list with its work bar and the
// inspector, the signature plates, the day detail card and the stability card, over a history loaded through the
// real client from a scripted agent; and the ask-the-assistant row on its own. Pictures for review go to
// ORVANEL_SHOTS_DIR when it is set.

#include "V5ControlViewsSupport.h"
#include "V5InlineQml.h"
#include "Statistics/Views/V5StatisticsDays.h"
#include "Notifications/UiNotificationCenter.h"
#include "V5StatisticsTestSupport.h"

#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using namespace V5ControlTest;

namespace {

// The last 90 days: every third day unmeasured, slowdowns 3 and 10 days ago, yesterday half measured.
// `tempMaxC` 0: a machine without temperature sensors, whose evidence names the memory peak instead.
std::vector<DailyMetricAggregate> history(Date today, double tempMaxC = 64)
{
    // Today is 15 June, so the landmarks are 14 June half measured, 13 June missing, and slowdowns
    // on 12 and 5 June. Both slow offsets, 3 and 10, escape the skip rule below because their
    // remainders by 3 are 0 and 1.
    std::vector<DailyMetricAggregate> days;
    for (int d = 0; d < 90; ++d) {
        // Drops offsets 2, 5, 8 and so on up to 89, leaving 60 records for 90 days. The page has
        // to fill these gaps with unmeasured days itself.
        if (d % 3 == 2) continue;
        const bool slow = d == 3 || d == 10;
        days.push_back(
            aggregateBefore(today, d,
                            {.cpuAvg = 22,
                             .cpuMax = 71,
                             .ramMax = 60,
                             .scoreAvg = slow ? 52 : 86,
                             .sampleCount = d == 1 ? 21'600 : 43'200,  // a half and a whole day of 2-s samples
                             .tempMaxC = tempMaxC}));
    }
    return days;
}

// Visible items named `name` below `root`, top to bottom, then left to right.
QList<QQuickItem*> visibleNamed(QQuickItem* root, const QString& name)
{
    // A hidden item ends the search of its whole subtree. A null root gives an empty list, so a
    // missing card shows up as a wrong count rather than a crash.
    QList<QQuickItem*> found;
    if (!root || !root->isVisible()) return found;
    for (QQuickItem* child : root->childItems()) {
        if (child->objectName() == name && child->isVisible()) found << child;
        // The search also goes inside a child that matched, so nested items of the same name are
        // found too.
        found << visibleNamed(child, name);
    }
    // Sorts by scene position because the order of child items need not follow the layout. Items
    // on one line must have exactly equal y to be ordered by x, as the plates of the strip are.
    std::sort(found.begin(), found.end(), [](QQuickItem* a, QQuickItem* b) {
        const QPointF pa = a->mapToScene({0, 0}), pb = b->mapToScene({0, 0});
        return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
    });
    return found;
}

// Compares the whole text, not a part of it, so the expected string must match spaces and no-break
// spaces exactly. An item without a text property yields an empty string and cannot match a real
// one.
bool showsVisibleText(QQuickItem* root, const QString& text)
{
    if (!root || !root->isVisible()) return false;
    if (root->property("text").toString() == text) return true;
    const auto children = root->childItems();
    return std::any_of(children.begin(), children.end(),
                       [&](QQuickItem* child) { return showsVisibleText(child, text); });
}

// Holds everything a test page needs. Call load() first, then open(); the loading test skips
// load() on purpose. The order of the members matters: each one may use those declared above it,
// as the shell's settings use the temporary folder.
struct Page {
    StatisticsFixture fixture;
    QTemporaryDir shellFolder;
    // Settings go to a temporary folder, so a run neither reads nor changes those of the user.
    Defaults shellDefaults{Defaults::kStandardSuite, shellFolder.path().toStdString()};
    V5ShellState shell{V5Destination::statistics, shellDefaults};
    UiNotificationCenter notifications;
    QmlHarness qml;
    std::unique_ptr<QObject> host;
    // Points into host, which owns the window; null until open() succeeds.
    QQuickWindow* window = nullptr;

    bool load(int period, double tempMaxC = 64)
    {
        if (!fixture.loadThroughAgent(history(fixture.today, tempMaxC))) return false;
        // Choosing the period already shown starts no reload, so there is nothing to wait for.
        if (period == fixture.model.selectedDays()) return true;
        fixture.model.setPeriod(period);
        // The new period arrives asynchronously; false after ten seconds without it.
        return QTest::qWaitFor([&] { return !fixture.model.isLoading(); }, 10000);
    }
    bool open(bool isDark, QSize size, bool expert)
    {
        // Set before the page is created, so that its first layout already has the right
        // perspective.
        shell.setExpertMode(expert);
        host = qml.create(QStringLiteral("file://" ORVANEL_SOURCE_DIR "/tests/app/Statistics/Views/StatisticsHost.qml"),
                          {{"statistics", QVariant::fromValue<QObject*>(&fixture.model)},
                           {"connection", QVariant::fromValue<QObject*>(&fixture.client)},
                           {"shell", QVariant::fromValue<QObject*>(&shell)},
                           {"defaults", QVariant::fromValue<QObject*>(&fixture.defaults)},
                           {"isDark", isDark}});
        // Null when the QML failed to load or its root is not a window. The tests then print the
        // harness's errors.
        window = qobject_cast<QQuickWindow*>(host.get());
        if (!window) return false;
        window->resize(size);
        // The day views exist only once the page is created, so the notification centre is handed
        // over here, before any tap can post a question.
        days()->setNotifications(&notifications);
        settle();
        return true;
    }
    // Destroys the page before the model, client, shell and notification centre it refers to,
    // which are all still alive while this body runs.
    ~Page() { host.reset(); }

    void settle()
    {
        // Handling one event may post another, hence several rounds. Deferred deletions are sent
        // separately because processEvents() does not deliver them here; without that, removed
        // items could still be found. The grab then forces layout and a frame, and its image is
        // not used.
        for (int round = 0; round < 3; ++round) QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        window->grabWindow();
    }
    // Looked up again at each call instead of being stored, so open() must have succeeded first.
    QQuickItem* content() const { return named("page")->property("content").value<QQuickItem*>(); }
    V5StatisticsDays* days() const { return content()->property("days").value<V5StatisticsDays*>(); }
    V5StatisticsInterfaceState* pageState() const
    {
        return content()->property("pageState").value<V5StatisticsInterfaceState*>();
    }
    QQuickItem* named(const char* name) const { return item(window, QString::fromLatin1(name)); }
    void tap(QQuickItem* target)
    {
        // The click goes through the window at the target's centre, so an item covering it would
        // take the click, as it would for a user.
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centreOf(target));
        settle();
    }
    // Pictures are written for people to look at; no test compares them.
    void picture(const std::string& name)
    {
        const QByteArray folder = qgetenv("ORVANEL_SHOTS_DIR");
        if (folder.isEmpty()) return;
        QmlHarness::writePng(qml.render(host.get()), std::filesystem::path(folder.toStdString()) / name);
    }
};

std::string suffix(bool isDark) { return isDark ? "-dark.png" : "-light.png"; }

}  // namespace

class StatisticsDaysView : public testing::TestWithParam<bool> {
protected:
    // True means reduced motion, so changes reach their final state without an animation. As a
    // member it lasts for the whole test.
    MotionSetting motion{true};
};

TEST_P(StatisticsDaysView, NinetyDaysListedLazilyAndTheInspectorOnTheOldestSlowdown)
{
    Page page;
    ASSERT_TRUE(page.load(90));
    ASSERT_TRUE(page.open(GetParam(), {1200, 900}, true)) << page.qml.errors().toStdString();
    QQuickItem* list = page.named("dayList");
    ASSERT_TRUE(list);
    // Counts the 30 days without a record as well: they get rows of their own.
    EXPECT_EQ(list->property("count").toInt(), 90);
    const auto rows = visibleNamed(page.named("calendarCard"), u"dayRow"_s);
    ASSERT_FALSE(rows.isEmpty());
    // At 62 per row, a window 900 high has room for about 14 rows, while all 90 would need 5580.
    EXPECT_LT(rows.size(), 20) << "rows are made only as they scroll into view";
    EXPECT_DOUBLE_EQ(rows[0]->height(), 62);
    EXPECT_TRUE(showsVisibleText(rows[0], u"Samedi"_s));
    EXPECT_TRUE(showsVisibleText(rows[0], u"15 juin"_s));
    EXPECT_TRUE(showsVisibleText(rows[0], u"100 %"_s));
    // Yesterday's 21'600 samples are half a day.
    EXPECT_TRUE(showsVisibleText(rows[1], u"50 %"_s));
    EXPECT_FALSE(showsVisibleText(rows[2], u"/100"_s)) << "13 June has no reading";
    EXPECT_TRUE(showsVisibleText(rows[2], u"\u2014"_s));
    EXPECT_TRUE(showsVisibleText(rows[2], u"aucun relevé — la journée n’est pas comblée"_s));
    EXPECT_FALSE(page.named("noDay")->isVisible());

    // Nothing picked: the inspector tells the oldest slowdown of the period, 10 days ago.
    QQuickItem* inspector = page.named("dayInspector");
    EXPECT_TRUE(showsVisibleText(inspector, u"5 juin"_s));
    EXPECT_TRUE(showsVisibleText(inspector, u"52"_s));
    EXPECT_TRUE(showsVisibleText(inspector, u"/ 100"_s));
    EXPECT_TRUE(showsVisibleText(inspector, u"Que s’est-il passé sur cet ordinateur le 5 juin\u00A0?"_s));
    page.picture("statistics-days-90" + suffix(GetParam()));
    expectNoWarnings(page.qml);
}

TEST_P(StatisticsDaysView, EssentialCardsOverTheLastWeek)
{
    Page page;
    // The period is 30 days, yet the essential cards keep to the last seven. The title below
    // proves it: over 30 days there would be two slowdowns, over seven there is one.
    ASSERT_TRUE(page.load(30));
    ASSERT_TRUE(page.open(GetParam(), {1200, 1100}, false)) << page.qml.errors().toStdString();
    const auto plates = visibleNamed(page.named("signatureCard"), u"dayPlate"_s);
    // Plates run from the oldest to today, so plate i stands for the day 6 − i days ago: plate 3
    // is 12 June and plate 6 is 15 June.
    ASSERT_EQ(plates.size(), 7);
    EXPECT_TRUE(showsVisibleText(page.named("signatureCard"), u"Un ralentissement sur la période"_s));
    // The most recent slowdown, 3 days ago, is the current day: its plate stands out, the detail card tells it.
    EXPECT_TRUE(plates[3]->property("isSelected").toBool());
    QQuickItem* detail = page.named("dayDetailCard");
    EXPECT_TRUE(showsVisibleText(detail, u"12 juin"_s));
    EXPECT_TRUE(showsVisibleText(detail, u"Ralentissement"_s));
    EXPECT_EQ(visibleNamed(detail, u"figure"_s).size(), 5);
    QQuickItem* stability = page.named("stabilityCard");
    EXPECT_TRUE(showsVisibleText(stability, u"Stabilité sur 7 jours"_s));
    EXPECT_TRUE(showsVisibleText(stability, u"à relire"_s));
    // Of the last seven days, 13 and 10 June have no reading and 14 June is only half measured.
    // That leaves 15, 12, 11 and 9 June, of which one was slow: 3 / 4 = 75 %.
    EXPECT_TRUE(showsVisibleText(stability, u"75"_s));  // 3 of 4 whole days without a slowdown
    // The seven days before also hold readings, so there is a previous period to compare with.
    EXPECT_TRUE(item(stability, u"comparison"_s)->isVisible());
    page.picture("statistics-days-essential" + suffix(GetParam()));

    // A day without a reading: no score block, the sentence instead of the figures, still the ask row.
    page.tap(plates[4]);  // 13 June
    EXPECT_TRUE(showsVisibleText(detail, u"Sans relevé"_s));
    // The block still exists in the card and is only hidden, so it can be looked up and asked for
    // its visibility.
    EXPECT_FALSE(item(detail, u"scoreBlock"_s)->isVisible());
    EXPECT_TRUE(showsVisibleText(detail, u"Aucun relevé ce jour-là."_s));
    EXPECT_FALSE(item(detail, u"figuresNote"_s)->isVisible());
    EXPECT_TRUE(item(detail, u"askRow"_s)->isVisible());
    page.picture("statistics-days-unmeasured" + suffix(GetParam()));
    expectNoWarnings(page.qml);
}
INSTANTIATE_TEST_SUITE_P(Appearances, StatisticsDaysView, testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "dark" : "light"); });

// The page's width at the window's default size (1180, beside the open sidebar), at 1400, and at its minimum
// (1064, beside the collapsed sidebar): no day plate, title, coverage line or row loses letters.
struct FitCase {
    const char* name;
    QSize page;
    bool expert;
};
// The widths are the window's less the sidebar: 1180 − 244 = 936, 1400 − 244 = 1156 and 1064 − 72
// = 992. Each size is given straight to the test window, which has no sidebar.
const FitCase kFitCases[] = {
    {"default_essential", {936, 660}, false},
    {"wide_complete", {1156, 800}, true},
    {"minimum_complete", {992, 520}, true},
    {"minimum_essential", {992, 520}, false},
};
class StatisticsTextsFit : public testing::TestWithParam<FitCase> {};

TEST_P(StatisticsTextsFit, NoTextIsCut)
{
    const FitCase& c = GetParam();
    MotionSetting motion(true);
    Page page;
    ASSERT_TRUE(page.load(30, 0));  // no temperature: the longer evidence "processeur 22 % en moyenne · mémoire 60 %"
    ASSERT_TRUE(page.open(false, c.page, c.expert)) << page.qml.errors().toStdString();
    // Two checks are needed: "truncated" reports text that was elided, while the width check
    // catches text that runs past its item without being elided. The half unit absorbs rounding. A
    // missing item counts as cut.
    const auto whole = [](QQuickItem* text) {
        return text && !text->property("truncated").toBool() &&
               text->property("contentWidth").toDouble() <= text->width() + 0.5;
    };
    // The plates belong to the essential perspective and the day list to the complete one, so each
    // case checks the texts its perspective shows.
    if (!c.expert) {
        const auto plates = visibleNamed(page.named("signatureCard"), u"dayPlate"_s);
        ASSERT_EQ(plates.size(), 7);
        for (QQuickItem* plate : plates) {
            QQuickItem* word = item(plate, u"classWord"_s);
            EXPECT_TRUE(whole(word)) << word->property("text").toString().toStdString();
            EXPECT_LE(word->mapToItem(plate, {word->width(), 0}).x(), plate->width()) << "inside its plate";
            // One strip, one type size and one plate height, whether the class wraps, stands under its chip or
            // fits beside it.
            const auto lineHeight = [](QQuickItem* text) {
                // Divides by the number of lines so that a wrapped word compares with a one-line
                // word: 32 over two lines equals 16 over one. The minimum of 1 avoids a division
                // by zero.
                return text->property("contentHeight").toDouble() / std::max(1, text->property("lineCount").toInt());
            };
            // Compared with the first plate, so a word made to fit by shrinking its type fails
            // here.
            EXPECT_NEAR(lineHeight(word), lineHeight(item(plates[0], u"classWord"_s)), 0.5)
                << word->property("text").toString().toStdString();
            EXPECT_DOUBLE_EQ(plate->height(), plates[0]->height());
            // Leaves at least 8 below the word, down to the plate's bottom edge.
            EXPECT_LE(word->mapToItem(plate, {0, word->height()}).y(), plate->height() - 8) << "inside its plate";
        }
    } else {
        QQuickItem* calendar = page.named("calendarCard");
        EXPECT_TRUE(whole(item(calendar, u"calendarTitle"_s)));
        EXPECT_TRUE(whole(item(calendar, u"coverageLabel"_s)));
        // Covers the rows created at this window height, not the whole period.
        const auto rows = visibleNamed(calendar, u"dayRow"_s);
        ASSERT_FALSE(rows.isEmpty());
        for (QQuickItem* row : rows) {
            QQuickItem* evidence = item(row, u"evidence"_s);
            EXPECT_TRUE(whole(evidence)) << evidence->property("text").toString().toStdString();
        }
    }
    page.picture(std::string("statistics-fit-") + c.name + ".png");
    expectNoWarnings(page.qml);
}
INSTANTIATE_TEST_SUITE_P(WindowSizes, StatisticsTextsFit, testing::ValuesIn(kFitCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StatisticsDaysLoading, BothCardsShowTheirLoadingBlockUnderTheirHeader)
{
    MotionSetting motion(true);
    Page page;
    ASSERT_TRUE(page.open(false, {1200, 1000}, false)) << page.qml.errors().toStdString();
    // Nothing was loaded, so the model is still waiting for its first history. Stopping here keeps
    // the checks below from describing another state.
    ASSERT_TRUE(page.fixture.model.isLoading());
    QQuickItem* signature = page.named("signatureCard");
    EXPECT_TRUE(item(signature, u"loading"_s)->isVisible());
    EXPECT_FALSE(item(signature, u"plates"_s)->isVisible());
    EXPECT_TRUE(showsVisibleText(signature, u"Les premières mesures arrivent"_s));
    EXPECT_TRUE(showsVisibleText(signature, u"Relevés en cours de lecture"_s));
    EXPECT_TRUE(showsVisibleText(signature, u"historique local"_s));
    QQuickItem* stability = page.named("stabilityCard");
    EXPECT_TRUE(item(stability, u"loading"_s)->isVisible());
    EXPECT_FALSE(item(stability, u"comparison"_s)->isVisible());
    EXPECT_TRUE(showsVisibleText(stability, u"à relire"_s));
    page.picture("statistics-days-loading-light.png");
    expectNoWarnings(page.qml);
}

TEST(StatisticsDaysInteraction, RowTapSelectsAtOnceAndASecondTapKeepsIt)
{
    // Motion is on here, unlike in most tests of this file, so the selection has to take effect
    // with the tap and not after an animation.
    MotionSetting motion(false);
    Page page;
    ASSERT_TRUE(page.load(30));
    ASSERT_TRUE(page.open(false, {1200, 900}, true)) << page.qml.errors().toStdString();
    const auto rows = visibleNamed(page.named("calendarCard"), u"dayRow"_s);
    ASSERT_GE(rows.size(), 3);
    // The inspector already describes a day, but that default is not a selection and marks no row.
    for (QQuickItem* row : rows) EXPECT_FALSE(row->property("isSelected").toBool());
    // One physical pixel: 1 at a ratio of 1, 0.5 at a ratio of 2.
    const double hairline = 1.0 / page.window->devicePixelRatio();
    EXPECT_DOUBLE_EQ(item(rows[1], u"rowFrame"_s)->property("strokeWidth").toDouble(), hairline);

    // The second round taps the row already selected, which must not clear the selection.
    for (int tap = 0; tap < 2; ++tap) {
        page.tap(rows[1]);
        ASSERT_TRUE(page.pageState()->selectedDay()) << tap;
        // The selection is kept as a local midnight, so yesterday is found by calendar and then
        // brought to the start of its day.
        EXPECT_EQ(*page.pageState()->selectedDay(),
                  LocalDay::startOfDay(*LocalDay::addingDays(page.fixture.today, -1)));
        EXPECT_TRUE(rows[1]->property("isSelected").toBool());
        EXPECT_FALSE(rows[0]->property("isSelected").toBool());
    }
    // The inspector follows the picked day.
    EXPECT_TRUE(showsVisibleText(page.named("dayInspector"), u"14 juin"_s));
    EXPECT_TRUE(showsVisibleText(page.named("dayInspector"), u"Relevés à la journée : 50 % de couverture."_s));
    page.picture("statistics-days-row-selected.png");
    expectNoWarnings(page.qml);
}

TEST(StatisticsDaysInteraction, SearchSwitchAndPeriod)
{
    MotionSetting motion(true);
    Page page;
    ASSERT_TRUE(page.load(30));
    ASSERT_TRUE(page.open(true, {1200, 900}, true)) << page.qml.errors().toStdString();
    QQuickItem* input = item(page.named("search"), u"input"_s);
    ASSERT_TRUE(input);
    // Key events go to the window's focused item, so the field must have the focus before typing.
    input->forceActiveFocus();
    for (const char key : {'m', 'a', 'r'}) QTest::keyClick(page.window, key);
    page.settle();
    EXPECT_EQ(page.pageState()->search(), u"mar"_s);
    auto rows = visibleNamed(page.named("calendarCard"), u"dayRow"_s);
    ASSERT_FALSE(rows.isEmpty());
    // Among the weekdays and the May and June dates of this period, "mar" fits only "Mardi".
    for (QQuickItem* row : rows) EXPECT_TRUE(showsVisibleText(row, u"Mardi"_s));

    // Added to what is already typed, which makes "marzz" and matches no day.
    for (const char key : {'z', 'z'}) QTest::keyClick(page.window, key);
    page.settle();
    EXPECT_TRUE(page.named("noDay")->isVisible());
    EXPECT_TRUE(showsVisibleText(page.named("noDay"), u"Aucune journée ne correspond"_s));
    EXPECT_TRUE(page.named("footer")->isVisible());
    EXPECT_TRUE(page.named("coverageLabel")->isVisible());
    page.picture("statistics-days-no-match-dark.png");

    // Cleared first, since the leftover search would hide the slowdowns as well.
    page.pageState()->setSearch({});
    page.tap(page.named("episodesOnly"));
    EXPECT_TRUE(page.pageState()->episodesOnly());
    // Fetched again because filtering may have replaced the row items.
    rows = visibleNamed(page.named("calendarCard"), u"dayRow"_s);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_TRUE(showsVisibleText(rows[0], u"12 juin"_s));
    EXPECT_TRUE(showsVisibleText(rows[1], u"5 juin"_s));

    // Taken before the taps, so that each one can be judged by the requests it adds.
    const std::size_t requests = page.fixture.aggregateRequests().size();
    page.tap(textItem(page.named("period"), u"30 j"_s));
    // Lets the agent finish what was sent before counting; otherwise a late request would go
    // unnoticed.
    ASSERT_TRUE(page.fixture.drainAgent());
    EXPECT_EQ(page.fixture.aggregateRequests().size(), requests) << "the period shown reloads nothing";
    page.tap(textItem(page.named("period"), u"7 j"_s));
    EXPECT_EQ(page.fixture.model.selectedDays(), 7);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page.fixture.model.isLoading(); }, 10000));
    ASSERT_TRUE(page.fixture.drainAgent());
    EXPECT_EQ(page.fixture.aggregateRequests().size(), requests + 1);
    expectNoWarnings(page.qml);
}

TEST(StatisticsDaysInteraction, PlateTapMovesThePlateTheDetailCardAndTheInspector)
{
    // Runs with and without motion: the selection must be the same, and only the rise of the plate
    // may differ.
    for (const bool reduce : {false, true}) {
        MotionSetting motion(reduce);
        // Animation time advances only by step(), so the half-way position does not depend on the
        // machine's speed.
        SteppedAnimations clock;
        Page page;
        ASSERT_TRUE(page.load(7));
        ASSERT_TRUE(page.open(false, {1200, 1100}, false)) << page.qml.errors().toStdString();
        const auto plates = visibleNamed(page.named("signatureCard"), u"dayPlate"_s);
        ASSERT_EQ(plates.size(), 7);
        // The button rises inside its plate, so the movement is read from its own y while the
        // plate keeps its place.
        QQuickItem* button = item(plates[6], u"plateButton"_s);
        page.tap(plates[6]);
        EXPECT_TRUE(plates[6]->property("isSelected").toBool()) << reduce;
        EXPECT_FALSE(plates[3]->property("isSelected").toBool()) << reduce;
        EXPECT_TRUE(showsVisibleText(page.named("dayDetailCard"), u"15 juin"_s)) << reduce;
        if (reduce) {
            EXPECT_DOUBLE_EQ(button->y(), 0) << "no rise under Reduce Motion";
        } else {
            // After 150 the button is between 0 and −6; the further 200, 350 in all, brings it to
            // rest at −6.
            clock.step(150);
            EXPECT_LT(button->y(), 0);
            EXPECT_GT(button->y(), -6) << "still gliding half way";
            clock.step(200);
            EXPECT_DOUBLE_EQ(button->y(), -6);
        }
        // Changes perspective on the open page. The inspector must keep 15 June; had the pick been
        // lost it would tell the slowdown of 12 June.
        page.shell.setExpertMode(true);
        page.settle();
        EXPECT_TRUE(showsVisibleText(page.named("dayInspector"), u"15 juin"_s)) << reduce;
        expectNoWarnings(page.qml);
    }
}

TEST(StatisticsDaysInteraction, AskRowOpensTheAssistantThenPostsItsQuestionOnce)
{
    MotionSetting motion(true);
    Page page;
    ASSERT_TRUE(page.load(7));
    ASSERT_TRUE(page.open(false, {1200, 1100}, false)) << page.qml.errors().toStdString();
    QStringList questions;
    bool wasOpen = false;
    // Declared after the variables the callback writes to, so it is destroyed before them.
    QObject context;
    page.notifications.addObserver(u"com.orvanel.ui.aiQuery", &context, [&](const QVariant& object) {
        // Records the shell's state at the moment of posting. This proves the order: the assistant
        // is opened first, then receives the question.
        wasOpen = page.shell.isAssistantOpen();
        questions << object.toString();
    });
    ASSERT_FALSE(page.shell.isAssistantOpen());
    page.tap(item(page.named("dayDetailCard"), u"askRow"_s));
    EXPECT_TRUE(page.shell.isAssistantOpen());
    EXPECT_TRUE(wasOpen);
    // A list of exactly one entry shows that the question is posted once. Its mark follows an
    // ordinary space, unlike the text on screen.
    EXPECT_EQ(questions, QStringList{u"Que s’est-il passé sur cet ordinateur le 12 juin ?"_s});
    expectNoWarnings(page.qml);
}

struct AskRowCase {
    const char* name;
    bool isDark;
    std::uint32_t light, dark;
};
class AskRowView : public testing::TestWithParam<AskRowCase> {};
TEST_P(AskRowView, LongQuestionWrapsAndThePaleAccentIsDarkened)
{
    MotionSetting motion(true);
    QmlHarness qml;
    const AskRowCase& c = GetParam();
    // Each arg() fills the lowest marker left, so the calls must follow the order %1, %2, %3. The
    // colours are written as decimal numbers, which tone() receives as plain integers.
    const auto scene = createInline(qml, QStringLiteral(R"(
Rectangle {
    width: 320; height: 160
    color: V5Env.tokens.surface
    V5Env.v5IsDark: %1
    V5AskRow {
        objectName: "row"
        x: 20; y: 20; width: 280
        question: "Pourquoi le processeur est-il resté aussi occupé pendant toute la soirée du 12 juin alors que rien ne tournait ?"
        accent: V5StatisticsDayLooks.tone(%2, %3)
    }
}
)")
                                             .arg(c.isDark ? u"true"_s : u"false"_s)
                                             .arg(c.light)
                                             .arg(c.dark)
                                             .toUtf8());
    ASSERT_TRUE(scene) << qml.errors().toStdString();
    QQuickItem* row = item(scene.get(), u"row"_s);
    QQuickItem* question = item(row, u"question"_s);
    QQuickItem* chevron = item(row, u"chevron"_s);
    ASSERT_TRUE(row && question && chevron);
    EXPECT_GE(question->property("lineCount").toInt(), 3);
    // The row grows with its text and keeps at least 18 of height around it, instead of clipping
    // the extra lines.
    EXPECT_GE(row->height(), question->height() + 18);
    // The chevron stays in the middle of the row however many lines the question takes.
    EXPECT_NEAR(chevron->mapToItem(row, {0, chevron->height() / 2}).y(), row->height() / 2, 1);
    const QColor tint = item(row, u"askIcon"_s)->property("tint").value<QColor>();
    // rgb() carries the alpha in its top byte; the mask keeps the 24 colour bits that the
    // luminance takes.
    const std::uint32_t rgb = tint.rgb() & 0xFFFFFF;
    const std::uint32_t background = c.isDark ? 0x15181F : 0xF8F7F3;
    // Checks the contrast reached rather than an exact colour, so the accent may be adjusted in
    // any way that stays readable.
    EXPECT_GE(V5Color::contrastRatio(V5Color::relativeLuminance(rgb), V5Color::relativeLuminance(background)), 4.5);
    const QByteArray folder = qgetenv("ORVANEL_SHOTS_DIR");
    if (!folder.isEmpty())
        QmlHarness::writePng(qml.render(scene.get()),
                             std::filesystem::path(folder.toStdString()) / (std::string("ask-row-") + c.name + ".png"));
    expectNoWarnings(qml);
}
// Pure yellow on the light background has a ratio of about 1, so it must be darkened. In dark mode
// the accent 0x303000 has only about 1.3 and must be lightened. The green of the first case
// already passes on its own, at about 5.3.
const AskRowCase kAskRowCases[] = {
    {"page_tone_light", false, 0x007740, 0x58C38B},
    {"yellow_light", false, 0xFFFF00, 0xFFFF00},
    {"yellow_dark", true, 0xFFFF00, 0x303000},
};
INSTANTIATE_TEST_SUITE_P(Accents, AskRowView, testing::ValuesIn(kAskRowCases),
                         [](const auto& info) { return std::string(info.param.name); });
