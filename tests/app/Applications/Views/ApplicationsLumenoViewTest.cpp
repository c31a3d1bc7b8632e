// The first-generation Applications page as it runs on the offscreen window: the loader, the empty page and a page
// with dormant applications in both appearances and the three width classes; the detail level shared through the
// settings, the hero's question, the inspector column by width, and Reduce Motion holding every page motion still;
// the list column's rows, ticks, pills, search, sort heads and empty hints.

#include "ApplicationsLumenoWindowFixture.h"
#include "Design/OrvanelFormat.h"
#include "Design/Lumeno.h"
#include "Design/LumenoViews.h"
#include "Design/V5/State/V5DashboardNotifications.h"
#include "Design/V5/V5MotionValues.h"
#include "QmlHarness.h"
#include "SteppedAnimations.h"
#include "V5QmlWarnings.h"

#include <QPainter>
#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
namespace A = ApplicationsLumeno;
using namespace ApplicationsLumenoWindow;

namespace {

// One appearance at one page width. `name` ends up in both the test's name and its screenshots'
// file names.
struct RenderCase {
    const char* name;
    bool isDark;
    int width;
};
// The widths fall into the three classes split at 820 and 1080: 800 is narrow, 1000 medium and
// 1200 wide, in light and in dark.
const RenderCase kRenderCases[] = {
    {"light_wide", false, 1200}, {"dark_wide", true, 1200},    {"light_medium", false, 1000},
    {"dark_medium", true, 1000}, {"light_narrow", false, 800}, {"dark_narrow", true, 800},
};
class ApplicationsLumenoRender : public testing::TestWithParam<RenderCase> {};

}  // namespace

TEST_P(ApplicationsLumenoRender, LoaderThenEmptyPageThenDormantApps)
{
    const RenderCase& c = GetParam();
    // The last argument holds the first inventory back, so the loader can be examined for as long
    // as needed, until `release()` below.
    View v(c.isDark, c.width, {}, true);
    ASSERT_NE(v.window, nullptr) << v.qml.errors().toStdString();
    SteppedAnimations animations;  // every shot once the motion has ended
    const std::string prefix = std::string("applications-") + c.name;
    // The same limit the page uses to stack its blocks; the checks further down choose their
    // expected geometry from it.
    const bool narrow = c.width < 820;

    // The first inventory runs over an empty list: the loader alone.
    ASSERT_TRUE(v.f.model->isLoading());
    EXPECT_EQ(v.f.surfaces.active, v.f.model.get());
    EXPECT_TRUE(v.item(u"loader"_s)->isVisible());
    EXPECT_FALSE(v.item(u"content"_s)->isVisible());
    EXPECT_TRUE(v.shows(u"J'inventorie tes applications…"_s));
    EXPECT_TRUE(v.shows(u"je relis tes dossiers d’applications"_s));
    // Holds even for the 800 case: the content is still hidden and has given the page no width to
    // classify.
    EXPECT_EQ(v.page()->tier(), A::Tier::wide) << "a new page is wide until the column measures it";
    animations.step(2000);
    saveShot(v.qml.render(v.window), prefix + "-loader.png");

    // It finds nothing: the page column with dashes.
    v.f.release();
    ASSERT_TRUE(v.f.settle());
    (void)v.window->grabWindow();
    // Grabbing the window forces a layout and a render, so the visibilities and boxes read from
    // here on belong to the new state. The same grab precedes the other geometry checks for this
    // reason.
    EXPECT_FALSE(v.item(u"loader"_s)->isVisible());
    EXPECT_TRUE(v.item(u"content"_s)->isVisible());
    // 800 gives narrow, 1000 falls below 1080 and gives medium, 1200 gives wide.
    EXPECT_EQ(v.page()->tier(), narrow ? A::Tier::narrow : c.width < 1080 ? A::Tier::medium : A::Tier::wide);
    EXPECT_EQ(v.item(u"countChip"_s)->isVisible(), !narrow);
    EXPECT_TRUE(v.shows(u"— apps installées · 100 % local"_s));
    EXPECT_TRUE(v.shows(u"Ton parc a l'air <b>sain</b>"_s));
    EXPECT_TRUE(
        v.shows(u"Rien ne dort, rien à retirer pour l'instant. Je garde tes applications à l'œil en continu."_s));
    EXPECT_FALSE(v.item(u"dormantButton"_s)->isVisible());
    // With no dormant button to show, the refresh button is the hero's main action and is filled.
    // It turns to an outline once dormant applications bring the other button in.
    EXPECT_TRUE(v.item(u"refreshButton"_s)->property("filled").toBool());
    EXPECT_TRUE(v.shows(u"— apps · 0 o · 100 % local"_s));
    EXPECT_TRUE(v.shows(u"inventaire tenu à jour en continu"_s));
    // An empty inventory shows a dash in the card, not a zero.
    EXPECT_EQ(inside(v.item(u"kpi:0"_s), u"kpiValue"_s)->property("text").toString(), u"—"_s);
    animations.step(2000);
    saveShot(v.qml.render(v.window), prefix + "-empty.png");

    // Three applications, two of them unused for months.
    v.f.setImages({"Atlas", "Brume", "Cirrus"});
    // The ages sit around the limit: 90 and 60 days count as dormant while 59 does not, which
    // gives the 2 expected in the button and in the second card.
    v.f.usedDaysAgo("Atlas", 90);
    v.f.usedDaysAgo("Brume", 60);
    v.f.usedDaysAgo("Cirrus", 59);
    v.f.model->load(nullptr);
    ASSERT_TRUE(v.f.settle());
    (void)v.window->grabWindow();
    EXPECT_TRUE(v.shows(u"Plusieurs apps <b>dorment</b> depuis des mois"_s));
    EXPECT_TRUE(v.item(u"dormantButton"_s)->isVisible());
    // The number in the label comes from the same two applications as the card's value below, so
    // the hero and the cards must agree.
    EXPECT_TRUE(v.shows(u"Voir les 2 apps inutilisées"_s));
    EXPECT_FALSE(v.item(u"refreshButton"_s)->property("filled").toBool()) << "outlined beside the dormant button";
    QQuickItem* dormantValue = inside(v.item(u"kpi:1"_s), u"kpiValue"_s);
    EXPECT_EQ(dormantValue->property("text").toString(), u"2"_s);
    EXPECT_EQ(dormantValue->property("color").value<QColor>(), Lumeno::amberDeep.resolved(c.isDark));
    if (!narrow) { EXPECT_TRUE(v.shows(u"3 apps installées · 100 % local"_s)); }

    // The list reaches the page's foot: its trailing words leave the assistant's corner free, as the page's footer
    // does.
    EXPECT_LE(sceneBox(v.item(u"listFooterLocal"_s)).right(), sceneBox(v.item(u"footer"_s)).right() + 0.5);

    const QRectF hero = sceneBox(v.item(u"hero"_s));
    const QRectF cards = sceneBox(v.item(u"kpiCluster"_s));
    // Narrow pages put the cards under the hero; wider ones put them beside it, where the row's
    // height is also capped.
    if (narrow) {
        EXPECT_LE(hero.bottom(), cards.top());
    } else {
        EXPECT_LE(hero.right(), cards.left());
        EXPECT_LE(sceneBox(v.item(u"topRow"_s)).height(), 230);
    }
    // The four cards two by two, each in a cell of its own inside the cluster.
    QList<QRectF> boxes;
    for (int i = 0; i < 4; ++i) boxes << sceneBox(v.item(u"kpi:%1"_s.arg(i)));
    for (int i = 0; i < 4; ++i) {
        // The cluster is widened by half a point on each side, so rounding in the scene
        // coordinates does not count as overflowing.
        EXPECT_TRUE(cards.adjusted(-0.5, -0.5, 0.5, 0.5).contains(boxes[i])) << i;
        // Starting at `i + 1` compares each of the six pairs once. `QRectF::intersects` needs a
        // shared area, so cards that merely touch pass.
        for (int j = i + 1; j < 4; ++j) EXPECT_FALSE(boxes[i].intersects(boxes[j])) << i << " over " << j;
    }
    EXPECT_GE(sceneBox(v.item(u"manager"_s)).height(), 200);
    EXPECT_FALSE(v.item(u"bulkBar"_s)->isVisible());
    animations.step(2000);
    saveShot(v.qml.render(v.window), prefix + "-dormant.png");
    // Checked last, so that a QML warning raised in the loader, the empty page or the dormant page
    // fails the test.
    EXPECT_TRUE(v5QmlWarnings(v.qml).isEmpty()) << v5QmlWarnings(v.qml).join(u"\n"_s).toStdString();
}
// GoogleTest accepts only letters, digits and underscores in these names, which is why the cases
// are called `light_wide` and not `light-wide`.
INSTANTIATE_TEST_SUITE_P(Appearances, ApplicationsLumenoRender, testing::ValuesIn(kRenderCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ApplicationsLumenoView, DetailLevelQuestionAndInspectorColumnByWidth)
{
    View v;
    ASSERT_NE(v.window, nullptr) << v.qml.errors().toStdString();
    v.f.setImages({"Atlas"});
    v.f.model->load(nullptr);
    ASSERT_TRUE(v.f.settle());

    // "Complet" is stored for every reader of the setting: a second page over the same host sees it.
    v.click(u"segment:Complet"_s);
    EXPECT_EQ(v.f.defaults.boolValue("orvanel.expertMode"), true);
    // This page shares the host but received no click, so it can know the level only through the
    // stored setting.
    ApplicationsLumenoContent other;
    other.setHost(v.f.host.get());
    EXPECT_TRUE(other.expertMode());
    EXPECT_EQ(v.item(u"detailLevel"_s)->property("selection").toInt(), 1);

    // The ask button posts its question once and changes nothing on the page.
    QStringList asked;
    v.f.notifications.addObserver(V5DashboardNotifications::aiQuery, v.window,
                                  [&](const QVariant& object) { asked << object.toString(); });
    // The whole list state is kept for comparison, so a question that also moved the filter, the
    // search or another part of it would show.
    const A::ListState before = v.page()->listState();
    v.click(u"askButton"_s);
    // Lets a delivery that is still queued arrive before counting, so a second post would be seen
    // as well.
    QCoreApplication::processEvents();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked.front(), A::heroAskPrompt(0));
    EXPECT_EQ(v.page()->listState(), before);

    // A selection: stacked over a narrow page, a column of 312 then 340 points on wider ones.
    v.setPageWidth(819.5);
    v.page()->setSelectedIDText(v.f.model->apps().front().id());
    QCoreApplication::processEvents();
    (void)v.window->grabWindow();
    EXPECT_FALSE(v.item(u"inspectorColumn"_s)->isVisible());
    EXPECT_TRUE(v.page()->showsStackedInspector());
    // These are the first widths of the medium and wide classes, so both limits belong to the
    // wider side: 820 already has its column of 312, and 1080 its column of 340.
    for (const auto& [width, column] : {std::pair{820.0, 312.0}, std::pair{1080.0, 340.0}}) {
        v.setPageWidth(width);
        QQuickItem* inspector = v.item(u"inspectorColumn"_s);
        EXPECT_TRUE(inspector->isVisible()) << width;
        EXPECT_EQ(inspector->width(), column) << width;
        EXPECT_FALSE(v.page()->showsStackedInspector()) << width;
    }
    // The page is still 1080 wide from the loop, so the column disappears because of the id and
    // not for lack of room.
    v.page()->setSelectedIDText(u"/gone"_s);
    QCoreApplication::processEvents();
    (void)v.window->grabWindow();
    EXPECT_FALSE(v.item(u"inspectorColumn"_s)->isVisible()) << "an id gone from the list shows no inspector";
}

// The refresh symbol's turn, the stacked inspector's fade and the cards' rolling digits move with the motion
// setting on, and not at all under Reduce Motion.
TEST(ApplicationsLumenoView, ReduceMotionAnimatesNothing)
{
    for (const bool reduce : {false, true}) {
        SCOPED_TRACE(reduce ? "reduce" : "motion");
        // Set before the view is built, so its bindings start from the tested value. The instance
        // is shared by the whole process, hence the reset after the loop.
        V5MotionValues::instance()->setReduce(reduce);
        {
            // At 800 the page is narrow, the class in which the inspector is stacked. The inner
            // block destroys the view before the setting changes for the next round.
            View v(false, 800);
            ASSERT_NE(v.window, nullptr) << v.qml.errors().toStdString();
            v.f.setImages({"Atlas"});
            v.f.model->load(nullptr);
            ASSERT_TRUE(v.f.settle());
            SteppedAnimations animations;

            // A second application makes the refresh change the count from 1 to 2; without a
            // change the digits would have nothing to roll.
            v.f.setImages({"Atlas", "Brume"});
            v.click(u"refreshButton"_s);
            // The refresh is still under way while the glyph is measured; the inventory is settled
            // only afterwards.
            EXPECT_TRUE(v.page()->refreshing());
            animations.step(0);
            animations.step(300);
            QQuickItem* glyph = v.item(u"refreshGlyph"_s);
            if (reduce) {
                EXPECT_EQ(glyph->rotation(), 0);
            } else {
                EXPECT_GT(glyph->rotation(), 0);
            }
            ASSERT_TRUE(v.f.settle());
            QQuickItem* count = inside(v.item(u"kpi:0"_s), u"kpiValue"_s);
            // The text carries the final number at once, and the roll is an offset on top of it.
            // That is why the motion is looked for in `rollOffset` and not in the text.
            EXPECT_EQ(count->property("text").toString(), u"2"_s);
            animations.step(0);
            animations.step(100);
            // One comparison serves both rounds: the offset must differ from 0 with motion and be
            // exactly 0 without it.
            EXPECT_EQ(count->property("rollOffset").toReal() != 0, !reduce);

            v.page()->setSelectedIDText(v.f.model->apps().front().id());
            animations.step(0);
            // 40 ms fall inside the fade, so the opacity lies strictly between its ends with
            // motion. Under Reduce Motion it must already be 1 at the same moment.
            animations.step(40);
            QQuickItem* stacked = v.item(u"stackedInspector"_s);
            if (reduce) {
                EXPECT_EQ(stacked->opacity(), 1);
            } else {
                EXPECT_GT(stacked->opacity(), 0);
                EXPECT_LT(stacked->opacity(), 1);
            }
            animations.step(1000);
            EXPECT_EQ(stacked->opacity(), 1);
        }
    }
    V5MotionValues::instance()->setReduce(false);
}

namespace {

// The list over four AppImages: "Atlas" unused for 90 days with an icon, "Brume" used yesterday, "Cirrus" never,
// and one without a name... as far as a file name allows: "Zed".
struct ListView : View {
    // Builds the view, fills the inventory and lays the window out, so a test starts with its rows
    // in place.
    explicit ListView(bool isDark = false) : View(isDark)
    {
        // A window that failed to load ends the setup here, leaving the test's own assertion to
        // print the QML errors instead of crashing on a null pointer.
        if (!window) return;
        f.setImages({"Atlas", "Brume", "Cirrus", "Zed"});
        f.usedDaysAgo("Atlas", 90);
        f.usedDaysAgo("Brume", 1);
        f.giveIcon("Atlas", QColor(0x3A7BD5));
        f.model->load(nullptr);
        f.settle();
        (void)window->grabWindow();
    }
    QQuickItem* row(const QString& name) const { return item(u"row:"_s + name); }
    // Read from the page's data, not from the items on screen, so the order can be checked without
    // waiting for a layout.
    QStringList rowNames() const
    {
        QStringList names;
        for (const ApplicationsLumenoRowLook& look : page()->rows()) names << look.name;
        return names;
    }
};

}  // namespace

TEST(ApplicationsLumenoList, SearchPillsHeadsRowsAndTicks)
{
    ListView v;
    ASSERT_NE(v.window, nullptr) << v.qml.errors().toStdString();
    ApplicationsLumenoContent* page = v.page();
    // Brume was used 1 day ago and Atlas 90; Cirrus and Zed have no date and come last.
    EXPECT_EQ(v.rowNames(), (QStringList{u"Brume"_s, u"Atlas"_s, u"Cirrus"_s, u"Zed"_s})) << "by last use, newest";
    EXPECT_TRUE(v.shows(u"toutes tes apps — 4 au total"_s));
    const QString footer = page->listFooterText();

    // Typing filters as typed.
    v.click(u"searchInput"_s);
    // Real key presses go through the focused field. "r" keeps Brume and Cirrus, "ru" is found in
    // both again, and "ruz" in neither.
    QTest::keyClick(v.window, 'r');
    EXPECT_EQ(v.rowNames(), (QStringList{u"Brume"_s, u"Cirrus"_s}));
    QTest::keyClick(v.window, 'u');
    EXPECT_EQ(page->search(), u"ru"_s);
    EXPECT_EQ(v.rowNames(), (QStringList{u"Brume"_s, u"Cirrus"_s}));
    QTest::keyClick(v.window, 'z');
    (void)v.window->grabWindow();
    EXPECT_TRUE(v.item(u"emptyHint"_s)->isVisible());
    EXPECT_TRUE(v.shows(u"Aucune app ne correspond."_s));
    // The part after the first "·" is compared with the footer saved before typing. The part
    // before it is left out, since it may change with the search.
    EXPECT_EQ(page->listFooterText().section(u'·', 1), footer.section(u'·', 1)) << "the size is the whole list's";
    page->setSearch({});
    (void)v.window->grabWindow();

    // A pill, then a head twice.
    v.click(u"pill:Inutilisées"_s);
    EXPECT_EQ(page->filter(), A::ListFilter::unused);
    // Cirrus and Zed have no last use and are absent here: having no date is not treated as unused
    // for long.
    EXPECT_EQ(v.rowNames(), (QStringList{u"Atlas"_s}));
    v.click(u"pill:Toutes"_s);
    // The first click on this head sorts by name from A, and the second reverses the order.
    v.click(u"sortHead:2"_s);
    EXPECT_EQ(v.rowNames(), (QStringList{u"Atlas"_s, u"Brume"_s, u"Cirrus"_s, u"Zed"_s}));
    EXPECT_FALSE(inside(v.item(u"sortHead:1"_s), u"sortArrow"_s)->isVisible()) << "one arrow only";
    // The symbol is kept before the second click and compared with the later one, so the test does
    // not depend on which character is drawn.
    const QString up = inside(v.item(u"sortHead:2"_s), u"sortArrow"_s)->property("text").toString();
    v.click(u"sortHead:2"_s);
    EXPECT_EQ(v.rowNames(), (QStringList{u"Zed"_s, u"Cirrus"_s, u"Brume"_s, u"Atlas"_s}));
    EXPECT_NE(inside(v.item(u"sortHead:2"_s), u"sortArrow"_s)->property("text").toString(), up) << "flipped";

    // A row click selects, a second clears, another moves it.
    v.click(u"row:Brume"_s);
    EXPECT_EQ(page->selectedIDText(), v.id(u"Brume"_s));
    v.click(u"row:Brume"_s);
    EXPECT_FALSE(page->selectedID());
    v.click(u"row:Brume"_s);
    v.click(u"row:Atlas"_s);
    EXPECT_EQ(page->selectedIDText(), v.id(u"Atlas"_s));

    // A tick box ticks and unticks; select-all ticks every visible one, then unticks them.
    QQuickItem* brumeBox = inside(v.row(u"Brume"_s), u"tickBox"_s);
    // Clicks the middle of an item. The grab comes first because `mapToScene` would otherwise use
    // a position from before the last layout, and the click goes to window coordinates.
    const auto clickInside = [&](QQuickItem* target) {
        (void)v.window->grabWindow();
        const QPoint at = target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
        QTest::mouseClick(v.window, Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
    };
    clickInside(brumeBox);
    EXPECT_EQ(page->checked(), (A::Ticks{v.id(u"Brume"_s)}));
    EXPECT_EQ(page->selectedIDText(), v.id(u"Atlas"_s)) << "a tick does not select";
    EXPECT_FALSE(page->allTicked());
    // Brume is already ticked, so this starts from a partial selection: the box must complete it
    // to four, not clear it. Only when all are ticked does the next click empty the list.
    v.click(u"selectAll"_s);
    EXPECT_EQ(page->checked().size(), 4u);
    EXPECT_TRUE(page->allTicked());
    v.click(u"selectAll"_s);
    EXPECT_TRUE(page->checked().empty());
    clickInside(brumeBox);
    clickInside(brumeBox);
    EXPECT_TRUE(page->checked().empty());
    EXPECT_TRUE(v5QmlWarnings(v.qml).isEmpty()) << v5QmlWarnings(v.qml).join(u"\n"_s).toStdString();
}

// The rows' looks and the hints, light and dark: ticked, selected, both, deleting (still selectable), dormant, the
// icon square and the letter squares; then each filter's empty hint.
class ApplicationsLumenoRows : public testing::TestWithParam<bool> {};

// The three looks are read in a single pass: Brume is ticked, Cirrus ticked and selected, and Zed
// neither.
TEST_P(ApplicationsLumenoRows, LooksAndEmptyHints)
{
    const bool isDark = GetParam();
    ListView v(isDark);
    ASSERT_NE(v.window, nullptr) << v.qml.errors().toStdString();
    SteppedAnimations animations;
    ApplicationsLumenoContent* page = v.page();
    const LumenoPalette palette = LumenoPalette::of(isDark);
    // Finds the row again at each call, so no item pointer is kept across a rebuild of the list.
    const auto background = [&](const QString& name) {
        return inside(v.row(name), u"rowBackground"_s)->property("fill").value<QColor>();
    };

    page->toggleCheck(v.id(u"Brume"_s));
    page->toggleCheck(v.id(u"Cirrus"_s));
    page->setSelectedIDText(v.id(u"Cirrus"_s));
    animations.step(2000);
    (void)v.window->grabWindow();
    EXPECT_EQ(background(u"Cirrus"_s), palette.amberWash) << "selected and ticked shows selected";
    EXPECT_EQ(inside(v.row(u"Cirrus"_s), u"rowBackground"_s)->property("stroke").value<QColor>(), palette.amber);
    // A tick alone uses the selection's colour at 40 % of its alpha. The factor is a float because
    // `alphaF()` returns one in Qt 6.
    EXPECT_EQ(background(u"Brume"_s).alphaF(), 0.4f * palette.amberWash.alphaF());
    EXPECT_EQ(background(u"Zed"_s).alpha(), 0);
    EXPECT_EQ(inside(v.row(u"Brume"_s), u"tickSquare"_s)->scale(), 1.08);
    EXPECT_EQ(inside(v.row(u"Zed"_s), u"tickSquare"_s)->scale(), 1);

    // Atlas: unused, tagged, in amber, and its picture; the others their letters.
    EXPECT_TRUE(inside(v.row(u"Atlas"_s), u"dormTag"_s)->isVisible());
    EXPECT_FALSE(inside(v.row(u"Brume"_s), u"dormTag"_s)->isVisible());
    // The 90 days set by `ListView` are read as three months; an application without a date shows
    // a dash instead.
    EXPECT_EQ(inside(v.row(u"Atlas"_s), u"rowLastUsed"_s)->property("text").toString(), u"il y a 3 mois"_s);
    EXPECT_EQ(inside(v.row(u"Atlas"_s), u"rowLastUsed"_s)->property("color").value<QColor>(), palette.amberDeep);
    EXPECT_EQ(inside(v.row(u"Cirrus"_s), u"rowLastUsed"_s)->property("text").toString(), u"—"_s);
    // The picture is loaded after the row appears, so its arrival is waited for. The letter gives
    // way only once there is an image, which makes the order of these two checks matter.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return inside(v.row(u"Atlas"_s), u"picture"_s)->property("hasImage").toBool(); }));
    EXPECT_FALSE(inside(v.row(u"Atlas"_s), u"letter"_s)->isVisible());
    EXPECT_TRUE(inside(v.row(u"Zed"_s), u"letter"_s)->isVisible());
    EXPECT_EQ(inside(v.row(u"Zed"_s), u"letter"_s)->property("text").toString(), u"Z"_s);

    // A removal under way fades the row, which still selects.
    v.f.model->uninstall(v.id(u"Zed"_s), std::vector<AppLeftover>{}, [](const auto&) {});
    EXPECT_EQ(v.row(u"Zed"_s)->opacity(), 0.45);
    (void)v.window->grabWindow();
    saveShot(v.qml.render(v.window), std::string("applications-rows-") + (isDark ? "dark" : "light") + ".png");
    QQuickItem* zed = inside(v.row(u"Zed"_s), u"rowButton"_s);
    const QPoint at = zed->mapToScene(QPointF(zed->width() / 2, zed->height() / 2)).toPoint();
    QTest::mouseClick(v.window, Qt::LeftButton, {}, at);
    EXPECT_EQ(page->selectedIDText(), v.id(u"Zed"_s));
    // Lets the removal finish before the filters are changed, so the list does not change on its
    // own during the hint checks.
    v.f.settle();

    // Each filter's hint over a search that matches nothing.
    page->setSearch(u"qqq"_s);
    struct Hint {
        A::ListFilter filter;
        const char16_t* sentence;
        const char* shot;
    };
    for (const Hint& h :
         {Hint{A::ListFilter::third, u"Aucune app ne correspond.", "third"},
          Hint{A::ListFilter::unused, u"Aucune app oubliée — ton parc est sain.", "unused"},
          Hint{A::ListFilter::toInspect, u"Tous tes éditeurs sont vérifiables — rien de suspect.", "inspect"},
          Hint{A::ListFilter::updatable, u"Tout est à jour — rien à installer.", "updatable"}}) {
        page->setFilter(h.filter);
        animations.step(2000);
        (void)v.window->grabWindow();
        EXPECT_TRUE(v.item(u"emptyHint"_s)->isVisible());
        EXPECT_EQ(v.item(u"emptyHintSentence"_s)->property("text").toString(), QString::fromUtf16(h.sentence));
        // Not every filter needs a pill: a negative `activePill()` means none is active, and the
        // highlight must then be hidden.
        EXPECT_EQ(v.item(u"pillHighlight"_s)->isVisible(), page->activePill() >= 0);
        saveShot(v.qml.render(v.window),
                 std::string("applications-hint-") + h.shot + (isDark ? "-dark" : "-light") + ".png");
    }
    EXPECT_TRUE(v5QmlWarnings(v.qml).isEmpty()) << v5QmlWarnings(v.qml).join(u"\n"_s).toStdString();
}
INSTANTIATE_TEST_SUITE_P(Appearances, ApplicationsLumenoRows, testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "dark" : "light"); });

// A system application: the inert, greyed box with its reason on hover, a faint dash for the size, never a tag;
// with only such rows visible the select-all box is disabled.
TEST(ApplicationsLumenoList, TheSystemsRowsCannotBeTicked)
{
    ListView v;
    ASSERT_NE(v.window, nullptr) << v.qml.errors().toStdString();
    // A packaged desktop entry stands for the system's applications.
    const std::filesystem::path entry = v.f.home.write("share/applications/paquet.desktop", "[Desktop Entry]\n");
    // Last used 400 days before the fixture's clock, far beyond the dormant limit, so a missing
    // tag below is due to the application's kind and not to its age.
    v.f.extra = {{.kind = DesktopAppKind::entry,
                  .bundleID = "paquet",
                  .name = "Paquet",
                  .path = entry,
                  .sizeBytes = 7'000'000'000,
                  .lastUsed = Date::fromUnix(v.f.clock.wallNow().toUnix() - 400 * 86'400.0)}};
    v.f.model->load(nullptr);
    ASSERT_TRUE(v.f.settle());
    ApplicationsLumenoContent* page = v.page();
    // The widest filter is chosen so that the packaged application is certain to be among the
    // rows.
    page->setFilter(A::ListFilter::all);
    (void)v.window->grabWindow();
    QQuickItem* row = v.row(u"Paquet"_s);
    ASSERT_NE(row, nullptr);
    // The row has both boxes and shows one of them: the ordinary box is hidden and the inert one
    // takes its place.
    EXPECT_FALSE(inside(row, u"tickBox"_s)->isVisible());
    QQuickItem* box = inside(row, u"systemBox"_s);
    EXPECT_TRUE(box->isVisible());
    EXPECT_FALSE(inside(row, u"dormTag"_s)->isVisible());
    // Its size is said, as the footer adds it, in faint ink.
    EXPECT_EQ(inside(row, u"rowSize"_s)->property("text").toString(), OrvanelFormat::bytes(7'000'000'000));
    EXPECT_EQ(inside(row, u"rowSize"_s)->property("color").value<QColor>(), LumenoPalette::of(false).inkFaint);

    // A click on the box ticks nothing; hovering it gives the reason.
    const QPoint at = box->mapToScene(QPointF(8, 8)).toPoint();
    QTest::mouseClick(v.window, Qt::LeftButton, {}, at);
    EXPECT_TRUE(page->checked().empty());
    // The pointer is already over the box after the click. Moving it away first makes the second
    // move a real entry, which is what opens the tip.
    QTest::mouseMove(v.window, QPoint(2, 2));
    QTest::mouseMove(v.window, at);
    QObject* tip = nullptr;
    // Looks through all `QObject` descendants, so the tip is found even if it is not an item of
    // the visual tree.
    for (QObject* child : box->findChildren<QObject*>())
        if (child->objectName() == u"systemTip"_s) tip = child;
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return tip->property("visible").toBool(); }));

    // The search leaves the packaged row alone in the list, so there is nothing that select-all
    // could tick. Clearing the search brings the four AppImages back and the box with them.
    page->setSearch(u"Paquet"_s);
    (void)v.window->grabWindow();
    EXPECT_FALSE(v.item(u"selectAll"_s)->isEnabled());
    page->setSearch({});
    EXPECT_TRUE(v.item(u"selectAll"_s)->isEnabled());
    EXPECT_TRUE(v5QmlWarnings(v.qml).isEmpty()) << v5QmlWarnings(v.qml).join(u"\n"_s).toStdString();
}

// Under Reduce Motion the pill highlight, the tick square and its mark are in place at once; with motion they move.
TEST(ApplicationsLumenoList, ReduceMotionMovesNothing)
{
    for (const bool reduce : {false, true}) {
        SCOPED_TRACE(reduce ? "reduce" : "motion");
        V5MotionValues::instance()->setReduce(reduce);
        {
            ListView v;
            ASSERT_NE(v.window, nullptr) << v.qml.errors().toStdString();
            SteppedAnimations animations;
            QQuickItem* highlight = v.item(u"pillHighlight"_s);
            // The starting position is kept before the click, to show later that the highlight has
            // left it without having arrived.
            const qreal from = highlight->x();
            v.click(u"pill:Toutes"_s);
            v.page()->toggleCheck(v.id(u"Brume"_s));
            animations.step(0);
            animations.step(40);
            // The target pill's position is converted to the coordinates of the highlight's
            // parent, because the two `x` values can be compared only within the same parent.
            const qreal to = v.item(u"pill:Toutes"_s)->mapToItem(highlight->parentItem(), QPointF(0, 0)).x();
            QQuickItem* square = inside(v.row(u"Brume"_s), u"tickSquare"_s);
            QQuickItem* mark = inside(square, u"tickMark"_s);
            // 40 ms after the click the highlight, the square and the mark are already at their
            // final values under Reduce Motion, and still on their way otherwise.
            if (reduce) {
                EXPECT_EQ(highlight->x(), to);
                EXPECT_EQ(square->scale(), 1.08);
                EXPECT_EQ(mark->opacity(), 1);
            } else {
                EXPECT_GT(highlight->x(), from);
                EXPECT_LT(highlight->x(), to);
                EXPECT_LT(square->scale(), 1.08);
                EXPECT_LT(mark->opacity(), 1);
            }
            animations.step(2000);
            EXPECT_EQ(highlight->x(), to);
            // A small tolerance is given to the scale, which can come to rest next to its target;
            // the position and the opacity must match exactly.
            EXPECT_NEAR(square->scale(), 1.08, 0.002);
            EXPECT_EQ(mark->opacity(), 1);
        }
    }
    V5MotionValues::instance()->setReduce(false);
}

// The uninstall overlay, light and dark: the confirmation with the process line and a long name holding markup,
// wrapped inside the card, the loader without a way out, the success card with its mark and no size; a click on the
// dimming never reaches the page's buttons beneath. Then the failure card.
class ApplicationsLumenoUninstallScreens : public testing::TestWithParam<bool> {};

TEST_P(ApplicationsLumenoUninstallScreens, EachCardAndTheLoader)
{
    const bool isDark = GetParam();
    ApplicationsLumenoSources sources;
    // A process that is always reported as running brings its line into the confirmation, whatever
    // is open on the machine.
    sources.running = [](const QString&, const QString&) { return true; };
    sources.leftovers = [](const QString&, const QString&, const QString&) {
        return std::vector<AppLeftover>{{.kind = AppLeftover::Kind::caches,
                                         .path = u"/h/.cache/x"_s,
                                         .label = u"Caches"_s,
                                         .detail = u"~/.cache/x — un très long détail qui ne tient pas sur la ligne"_s,
                                         .size = 2'000'000}};
    };
    View v(isDark, 1200, std::move(sources));
    ASSERT_NE(v.window, nullptr) << v.qml.errors().toStdString();
    SteppedAnimations animations;
    const std::string suffix = isDark ? "-dark.png" : "-light.png";
    // The name holds a tag and an ampersand. The confirmation puts it inside formatted text and
    // must escape it, while the loader and the success title show it as it is.
    v.f.setImages({"Une app <b>au nom vraiment très long & rare"});
    v.f.model->load(nullptr);
    ASSERT_TRUE(v.f.settle());
    ApplicationsLumenoContent* page = v.page();
    const QString id = v.f.model->apps().front().id();

    page->startUninstall(id);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->uninstallFlow().has_value(); }, 10000));
    animations.step(2000);
    (void)v.window->grabWindow();
    EXPECT_TRUE(v.item(u"confirmCard"_s)->isVisible());
    EXPECT_EQ(v.item(u"confirmCard"_s)->width(), 460);
    // Only the outer bold pair is markup. The name's own `<b>` and `&` appear as `&lt;b&gt;` and
    // `&amp;`, so they are drawn as characters and do not change the sentence.
    EXPECT_TRUE(v.shows(u"Orvanel va retirer <b>Une app &lt;b&gt;au nom vraiment très long &amp; rare</b> "
                        u"totalement — voici ce qui part :"_s));
    EXPECT_TRUE(v.shows(u"Le processus actif"_s));
    // The long name wraps inside the card's fixed width.
    EXPECT_GT(v.item(u"confirmSentence"_s)->property("lineCount").toInt(), 1);
    const QStringList confirmTexts = textsInside(v.item(u"confirmCard"_s));
    const QString total = A::totalRemovedText(v.f.model->apps().front(), page->uninstallFlow()->leftovers);
    // Row 0 is the application and row 1 its single leftover. This text is looked for again on the
    // success card, where it must be absent.
    const QString leftoverSize =
        A::totalRows(v.f.model->apps().front(), page->uninstallFlow()->leftovers, true)[1].size;
    // An empty string is contained in every text, so an empty size or total would make the checks
    // on the success card meaningless.
    ASSERT_FALSE(leftoverSize.isEmpty());
    ASSERT_FALSE(total.isEmpty());
    EXPECT_TRUE(confirmTexts.contains(leftoverSize)) << "the rows carry their sizes";
    saveShot(v.qml.render(v.window), "applications-uninstall-confirm" + suffix);

    // The dimming swallows a click where the refresh button lies beneath.
    QQuickItem* refresh = v.item(u"refreshButton"_s);
    const QPoint under = refresh->mapToScene(QPointF(refresh->width() / 2, refresh->height() / 2)).toPoint();
    // The click is sent to the window at the button's position, so whatever lies on top receives
    // it. A refresh would mean it went through the dimming.
    QTest::mouseClick(v.window, Qt::LeftButton, {}, under);
    EXPECT_FALSE(page->refreshing());

    // The removal runs: the loader alone, no button.
    v.click(u"confirmButton"_s);
    EXPECT_EQ(page->uninstallFlow()->phase, A::UninstallFlow::Phase::running);
    animations.step(2000);
    (void)v.window->grabWindow();
    EXPECT_TRUE(v.item(u"uninstallLoader"_s)->isVisible());
    EXPECT_FALSE(v.item(u"uninstallLayer"_s)->isVisible());
    EXPECT_TRUE(v.shows(u"Je retire Une app <b>au nom vraiment très long & rare…"_s));
    saveShot(v.qml.render(v.window), "applications-uninstall-running" + suffix);

    ASSERT_TRUE(QTest::qWaitFor([&] { return v.f.model->apps().empty(); }, 10000));
    // The removal has emptied the inventory, but the success card waits for half a second of the
    // manual clock.
    v.f.clock.advance(std::chrono::milliseconds(500));
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->uninstallFlow()->phase == A::UninstallFlow::Phase::done; }, 10000));
    // The mark pops once the card is laid out and shown; its spring moves frame by frame.
    (void)v.window->grabWindow();
    // 90 frames of 16 ms make 1.44 s, long enough for the spring to come to rest. Small steps are
    // used because a spring is computed from one frame to the next.
    for (int frame = 0; frame < 90; ++frame) animations.step(16);
    (void)v.window->grabWindow();
    EXPECT_TRUE(v.item(u"doneCard"_s)->isVisible());
    EXPECT_EQ(v.item(u"doneCard"_s)->width(), 380);
    EXPECT_NEAR(inside(v.item(u"doneCard"_s), u"badge"_s)->scale(), 1, 0.002);
    EXPECT_EQ(inside(v.item(u"doneCard"_s), u"badge"_s)->opacity(), 1);
    EXPECT_TRUE(v.shows(u"Une app <b>au nom vraiment très long & rare — retiré entièrement"_s));
    EXPECT_GT(v.item(u"doneTitle"_s)->property("lineCount").toInt(), 1);
    // Goes through each text on the card, so a size added to the title, the sentence or a button
    // would be caught too.
    for (const QString& text : textsInside(v.item(u"doneCard"_s))) {
        EXPECT_FALSE(text.contains(leftoverSize)) << "no size on the success card: " << text.toStdString();
        EXPECT_FALSE(text.contains(total)) << text.toStdString();
    }
    saveShot(v.qml.render(v.window), "applications-uninstall-done" + suffix);
    v.click(u"closeDone"_s);
    // The flow is gone as soon as the button is clicked; the layer is checked only after its
    // closing motion has been stepped through.
    EXPECT_FALSE(page->uninstallFlow());
    animations.step(2000);
    EXPECT_FALSE(v.item(u"uninstallLayer"_s)->isVisible());
    EXPECT_TRUE(v5QmlWarnings(v.qml).isEmpty()) << v5QmlWarnings(v.qml).join(u"\n"_s).toStdString();
}
// A system application the removal rule refuses: the failure card with the model's reason, the texts inside it.
TEST_P(ApplicationsLumenoUninstallScreens, TheFailureCard)
{
    const bool isDark = GetParam();
    View v(isDark);
    ASSERT_NE(v.window, nullptr) << v.qml.errors().toStdString();
    SteppedAnimations animations;
    // Put straight into the inventory as a package, with no file written for it: the removal is
    // refused before anything on disk is touched.
    v.f.extra.push_back({.kind = DesktopAppKind::package,
                         .bundleID = "editor",
                         .name = "Éditeur de texte livré avec le système",
                         .path = "/usr/share/applications/editor.desktop"});
    v.f.model->load(nullptr);
    ASSERT_TRUE(v.f.settle());
    ApplicationsLumenoContent* page = v.page();
    ASSERT_EQ(v.f.model->apps().size(), 1u);
    page->startUninstall(v.f.model->apps().front().id());
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->uninstallFlow().has_value(); }, 10000));
    page->performUninstall();
    // Asserted without waiting or turning the event loop, since the refusal is set during the call
    // itself.
    ASSERT_EQ(page->uninstallFlow()->phase, A::UninstallFlow::Phase::failed) << "refused at once";
    animations.step(2000);
    (void)v.window->grabWindow();
    QQuickItem* card = v.item(u"failedCard"_s);
    EXPECT_TRUE(card->isVisible());
    EXPECT_EQ(card->width(), 400);
    const QStringList texts = textsInside(card);
    EXPECT_TRUE(texts.contains(u"Éditeur de texte livré avec le système n'a pas été retiré"_s))
        << texts.join(u" | "_s).toStdString();
    EXPECT_TRUE(
        texts.contains(u"Éditeur de texte livré avec le système est protégée (système ou Orvanel lui-même) — je "
                       u"n'y touche pas."_s))
        << texts.join(u" | "_s).toStdString();
    EXPECT_GT(v.item(u"failedReason"_s)->property("lineCount").toInt(), 1);
    saveShot(v.qml.render(v.window),
             std::string("applications-uninstall-failed") + (isDark ? "-dark.png" : "-light.png"));
    v.click(u"closeFailed"_s);
    EXPECT_FALSE(page->uninstallFlow());
    // Closing the card clears the flow and leaves the refused application in the inventory.
    EXPECT_EQ(v.f.model->apps().size(), 1u);
    EXPECT_TRUE(v5QmlWarnings(v.qml).isEmpty()) << v5QmlWarnings(v.qml).join(u"\n"_s).toStdString();
}
INSTANTIATE_TEST_SUITE_P(Appearances, ApplicationsLumenoUninstallScreens, testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "dark" : "light"); });

// The result mark: hidden at 55 % until it first shows, then pops once; a swap of `ok` changes the mark and its
// colours without a new pop; under Reduce Motion it is in place at once; dark colours.
TEST(ApplicationsLumenoSuccessCheck, PopsOnceWhenItFirstShows)
{
    // The same variable also chooses the appearance below, so the round with motion runs in light
    // and the one without in dark.
    for (const bool reduce : {false, true}) {
        SCOPED_TRACE(reduce ? "reduce" : "motion");
        V5MotionValues::instance()->setReduce(reduce);
        {
            QmlHarness qml;
            auto created =
                qml.create(QStringLiteral("file://" ORVANEL_SOURCE_DIR
                                          "/tests/app/Applications/Views/ApplicationsLumenoSuccessWindow.qml"),
                           {{"isDark", reduce}});
            // `created` keeps ownership; this is a plain pointer to the same object and is null if
            // it is not a window.
            auto* window = qobject_cast<QQuickWindow*>(created.get());
            ASSERT_NE(window, nullptr) << qml.errors().toStdString();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
            SteppedAnimations animations;
            QQuickItem* mark = inside(window->contentItem(), u"mark"_s);
            // Two items are called "mark": the outer one holds the badge, and the badge holds the
            // symbol whose colour and text are read further down.
            QQuickItem* badge = inside(mark, u"badge"_s);
            // Almost half a second passes while the mark is hidden. A pop tied to creation instead
            // of to showing would be over by then, and the scale would no longer be 0.55.
            for (int frame = 0; frame < 30; ++frame) animations.step(16);
            EXPECT_FALSE(mark->property("pop").toBool()) << "hidden: not popped";
            EXPECT_EQ(badge->scale(), 0.55);

            created->setProperty("markShown", true);
            QCoreApplication::processEvents();
            // No animation step is taken after the mark is shown, so a scale of 1 here can only
            // have been set directly.
            if (reduce) {
                EXPECT_EQ(badge->scale(), 1);
                EXPECT_EQ(badge->opacity(), 1);
            } else {
                EXPECT_LT(badge->scale(), 1) << "it grows to its size";
                EXPECT_LT(badge->opacity(), 1);
            }
            for (int frame = 0; frame < 90; ++frame) animations.step(16);
            EXPECT_NEAR(badge->scale(), 1, 0.002);

            const LumenoPalette palette = LumenoPalette::of(reduce);
            EXPECT_EQ(inside(badge, u"mark"_s)->property("color").value<QColor>(), palette.good);
            created->setProperty("ok", false);
            QCoreApplication::processEvents();
            // A single frame is enough: a new pop would start again from a small scale and leave
            // the tolerance at once.
            animations.step(16);
            EXPECT_NEAR(badge->scale(), 1, 0.002) << "no new pop";
            EXPECT_EQ(inside(badge, u"mark"_s)->property("color").value<QColor>(), palette.alert);
            EXPECT_EQ(inside(badge, u"mark"_s)->property("text").toString(), u"\ue002"_s);
            EXPECT_TRUE(v5QmlWarnings(qml).isEmpty()) << v5QmlWarnings(qml).join(u"\n"_s).toStdString();
        }
    }
    // Puts the shared setting back, so the tests that follow in this process run with motion.
    V5MotionValues::instance()->setReduce(false);
}
