// The first-generation page's bulk uninstall on the offscreen window: the bar with its fixed colours over the
// manager card's bottom edge, the confirmation, progress and result cards light and dark over a real removal into
// the freedesktop Trash, the dimming inert in every phase, a batch of one, an empty batch, a long batch scrolling
// inside its box, and Reduce Motion holding the bar, the layer and the progress still.

#include "ApplicationsLumenoWindowFixture.h"
#include "Design/Lumeno.h"
#include "Design/LumenoViews.h"
#include "Design/OrvanelFormat.h"
#include "Design/V5/V5MotionValues.h"
#include "SteppedAnimations.h"
#include "V5QmlWarnings.h"

#include <QWheelEvent>

#include <fstream>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
namespace A = ApplicationsLumeno;
using Phase = A::BulkFlow::Phase;
using namespace ApplicationsLumenoWindow;
namespace fs = std::filesystem;

namespace {

// Counts only the direct entries of the Trash's files folder under the fixture's own data home, so
// a trashed directory would count as one whatever it holds.
std::size_t trashed(const ApplicationsLumenoFixture& f)
{
    const fs::path files = f.home.dataHome() / "Trash/files";
    // The folder may not exist before a first removal, and a directory iterator built on a missing
    // path throws, so a missing folder is read as zero.
    if (!fs::exists(files)) return 0;
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(files), fs::directory_iterator()));
}

// AppImages in ~/Applications, each of the size given, the list loaded.
struct BulkView : View {
    SteppedAnimations animations;
    // Builds the window first through the base, then puts one real file on disk per image and
    // declares it to the scripted inventory before loading. With no window it stops at once and
    // the list stays empty, so a test has to assert on the window before it touches anything else.
    explicit BulkView(bool isDark, const std::vector<std::pair<std::string, std::int64_t>>& images) : View(isDark)
    {
        if (!window) return;
        for (const auto& [name, size] : images) {
            const fs::path file = f.home.home() / "Applications" / (name + ".AppImage");
            fs::create_directories(file.parent_path());
            // One byte on disk is enough: the file is there for the removal to move, while the
            // size comes from the declared sizeBytes. An app of 2 000 000 000 bytes therefore
            // costs no space.
            std::ofstream(file) << "x";
            f.extra.push_back(
                {.kind = DesktopAppKind::appImage, .bundleID = name, .name = name, .path = file, .sizeBytes = size});
        }
        f.model->load(nullptr);
        // The two settles differ: the fixture's lets the model finish its load, the view's own
        // then runs the animations and draws the result.
        f.settle();
        settle();
    }
    // Carries the stepped animations to their end in one leap and draws a frame, so that geometry
    // and visibility can be read at rest. It leaves the fixture's manual clock alone, which is why
    // a card held by a timer on that clock is still there afterwards.
    void settle()
    {
        animations.step(2000);
        (void)window->grabWindow();
    }
    // A click where the refresh button lies beneath the dimming reaches nothing.
    void expectInertDim()
    {
        QQuickItem* refresh = item(u"refreshButton"_s);
        // The whole flow is copied and compared after the click, so a press on the dimming that
        // closed the card or moved it to another phase fails too, not just one that reached the
        // refresh button.
        const std::optional<A::BulkFlow> before = page()->bulk();
        // The click goes to the window at the button's position, not to the button itself, so
        // whatever lies on top gets it first, as with a real pointer.
        QTest::mouseClick(window, Qt::LeftButton, {}, centre(refresh));
        QCoreApplication::processEvents();
        EXPECT_FALSE(page()->refreshing());
        EXPECT_EQ(page()->bulk(), before);
    }
    // Polls in real time for up to ten seconds, handling pending events before each look at the
    // condition. The real removal does not run on the manual clock, so advancing that clock cannot
    // replace this wait. It returns false on timeout, hence the assertions around its calls.
    bool waitFor(const std::function<bool()>& condition)
    {
        return QTest::qWaitFor(
            [&] {
                QCoreApplication::processEvents();
                return condition();
            },
            10000);
    }
};

class ApplicationsLumenoBulkScreens : public testing::TestWithParam<bool> {};

}  // namespace

// Two AppImages ticked out of three, confirmed through the cards and removed by the real model into the Trash.
TEST_P(ApplicationsLumenoBulkScreens, TheBarAndTheThreeCards)
{
    const bool isDark = GetParam();
    const std::string suffix = isDark ? "-dark.png" : "-light.png";
    const LumenoPalette palette = LumenoPalette::of(isDark);
    // The first two sizes add up to 3,5 Go in decimal units. Cirrus, never ticked, is the control:
    // it must be absent from the confirmation and still be in the model at the end.
    BulkView v(isDark, {{"Atlas", 2'000'000'000}, {"Brume", 1'500'000'000}, {"Cirrus", 3}});
    ASSERT_NE(v.window, nullptr) << v.qml.errors().toStdString();
    ASSERT_EQ(v.f.model->apps().size(), 3u);
    ApplicationsLumenoContent* page = v.page();

    page->toggleCheck(v.id(u"Atlas"_s));
    v.settle();
    QQuickItem* bar = v.item(u"bulkBar"_s);
    ASSERT_TRUE(bar->isVisible());
    EXPECT_EQ(v.item(u"bulkCount"_s)->property("text").toString(), u"1"_s);
    EXPECT_EQ(v.item(u"bulkSeparator"_s)->property("text").toString(), u" app · "_s);
    EXPECT_EQ(v.item(u"bulkTotal"_s)->property("text").toString(), u"2,0 Go"_s);
    // 16 points in from each side of the manager card, 14 above its bottom edge.
    const QRectF manager = sceneBox(v.item(u"manager"_s));
    const QRectF body = sceneBox(v.item(u"bulkBarBody"_s));
    EXPECT_DOUBLE_EQ(body.left(), manager.left() + 16);
    EXPECT_DOUBLE_EQ(body.right(), manager.right() - 16);
    EXPECT_DOUBLE_EQ(body.bottom(), manager.bottom() - 14);
    // The same two colours in both appearances.
    EXPECT_EQ(v.item(u"bulkBarGround"_s)->property("fill").value<QColor>().rgb(), qRgb(23, 20, 14));
    EXPECT_EQ(v.item(u"bulkCount"_s)->property("color").value<QColor>().rgb(), qRgb(245, 241, 232));
    saveShot(v.qml.render(v.window), "applications-bulk-bar" + suffix);

    // The second tick changes all three texts: the count, the plural in the separator, and the
    // total, 2,0 + 1,5 = 3,5 Go.
    page->toggleCheck(v.id(u"Brume"_s));
    v.settle();
    EXPECT_EQ(v.item(u"bulkCount"_s)->property("text").toString(), u"2"_s);
    EXPECT_EQ(v.item(u"bulkSeparator"_s)->property("text").toString(), u" apps · "_s);
    EXPECT_EQ(v.item(u"bulkTotal"_s)->property("text").toString(), u"3,5 Go"_s);

    // The confirmation, the bar gone under it.
    v.click(u"bulkUninstallButton"_s);
    // The flow is an optional, empty while no batch is open; the lines below dereference it, so
    // its presence is asserted first.
    ASSERT_TRUE(page->bulk());
    v.settle();
    EXPECT_FALSE(v.item(u"bulkBar"_s)->isVisible());
    QQuickItem* confirm = v.item(u"bulkConfirm"_s);
    ASSERT_TRUE(confirm->isVisible());
    EXPECT_EQ(confirm->width(), 480);
    // The search is for whole texts, not fragments: "2" has to be a text of its own and is not
    // satisfied by the 2 inside the title.
    const QStringList confirmTexts = textsInside(confirm);
    for (const QString& text : {u"2"_s, u"Désinstaller 2 apps totalement ?"_s, u"Atlas"_s, u"Brume"_s, u"Annuler"_s,
                                u"Désinstaller les 2"_s, u"2,0 Go"_s, u"1,5 Go"_s, u"3,5 Go"_s})
        EXPECT_TRUE(confirmTexts.contains(text)) << text.toStdString();
    // One per row, so exactly two rows carry it.
    EXPECT_EQ(confirmTexts.count(u"app + reliquats"_s), 2);
    QList<QQuickItem*> rows;
    collect(confirm, rows);
    int names = 0;
    for (QQuickItem* item : rows)
        if (item->objectName() == u"bulkRowName"_s) {
            ++names;
            EXPECT_FALSE(item->property("truncated").toBool()) << item->property("text").toString().toStdString();
        }
    EXPECT_EQ(names, 2);
    EXPECT_FALSE(confirmTexts.contains(u"Cirrus"_s));
    // The badge stays white in both appearances, whereas the total line follows the palette of the
    // one under test.
    EXPECT_EQ(v.item(u"bulkBadge"_s)->property("color").value<QColor>(), QColor(Qt::white));
    EXPECT_EQ(v.item(u"bulkTotalLine"_s)->property("color").value<QColor>(), palette.amberDeep);
    v.expectInertDim();
    saveShot(v.qml.render(v.window), "applications-bulk-confirm" + suffix);

    // The removals end at once here; the progress card holds through the settle on the clock.
    v.click(u"bulkConfirmButton"_s);
    // Both halves matter: done at 2 says the removals are over, and a pending timer says the hold
    // on the progress card has been armed. Advancing the clock before that timer exists would not
    // fire it.
    ASSERT_TRUE(v.waitFor([&] { return page->bulk()->done == 2 && v.f.clock.pendingTimers() > 0; }));
    v.settle();
    QQuickItem* running = v.item(u"bulkRunning"_s);
    ASSERT_TRUE(running->isVisible());
    EXPECT_FALSE(confirm->isVisible());
    EXPECT_EQ(running->width(), 360);
    const QStringList runningTexts = textsInside(running);
    for (const QString& text : {u"Je retire tes apps…"_s, u"2 / 2"_s, u"fichiers, réglages, caches, services"_s})
        EXPECT_TRUE(runningTexts.contains(text)) << text.toStdString();
    // 2 of 2 done fills the whole 240 of the bar.
    EXPECT_EQ(v.item(u"bulkProgressFill"_s)->width(), 240);
    EXPECT_EQ(v.item(u"bulkProgressBar"_s)->width(), 240);
    EXPECT_EQ(v.item(u"bulkOwl"_s)->width(), 46);
    EXPECT_TRUE(v.item(u"bulkOwl"_s)->property("blinks").toBool());
    QList<QQuickItem*> items;
    collect(running, items);
    // The class is tested by name at run time, which needs no private Qt Quick header.
    for (QQuickItem* item : items) EXPECT_FALSE(item->inherits("QQuickAbstractButton")) << "no way out";
    v.expectInertDim();
    saveShot(v.qml.render(v.window), "applications-bulk-running" + suffix);
    // The files are in the Trash and the model has dropped the apps while the card still shows
    // progress: the phase lags behind the real work by the hold.
    EXPECT_EQ(trashed(v.f), 2u);
    EXPECT_EQ(v.f.model->apps().size(), 1u);

    // Runs out the hold of 0.45 s; the wait that follows lets the event loop carry the change of
    // phase through.
    v.f.clock.advance(0.45s);
    ASSERT_TRUE(v.waitFor([&] { return page->bulk()->phase == Phase::done; }));
    (void)v.window->grabWindow();
    // 90 steps of 16 make 1440 in all, taken frame by frame instead of in one leap; the badge must
    // then have come to rest at its full scale, within 0.002.
    for (int frame = 0; frame < 90; ++frame) v.animations.step(16);
    (void)v.window->grabWindow();
    QQuickItem* done = v.item(u"bulkDone"_s);
    ASSERT_TRUE(done->isVisible());
    EXPECT_EQ(done->width(), 400);
    EXPECT_FALSE(v.item(u"bulkOwl"_s)->property("blinks").toBool()) << "the owl rests once its card is gone";
    const QStringList doneTexts = textsInside(done);
    EXPECT_TRUE(doneTexts.contains(u"2 apps retirées entièrement"_s)) << doneTexts.join(u" | "_s).toStdString();
    EXPECT_FALSE(v.item(u"bulkRefusal"_s)->isVisible()) << "no second line when complete";
    QQuickItem* mark = inside(done, u"bulkMark"_s);
    EXPECT_TRUE(mark->property("ok").toBool());
    EXPECT_NEAR(inside(mark, u"badge"_s)->scale(), 1, 0.002);
    v.expectInertDim();
    saveShot(v.qml.render(v.window), "applications-bulk-done" + suffix);
    // The removed apps lose their ticks, which is what keeps the bar away once the card is closed.
    EXPECT_TRUE(page->checked().empty());
    v.click(u"bulkClose"_s);
    EXPECT_FALSE(page->bulk());
    v.settle();
    EXPECT_FALSE(v.item(u"bulkLayer"_s)->isVisible());
    EXPECT_FALSE(v.item(u"bulkBar"_s)->isVisible()) << "nothing ticked any more";

    // A batch with a refusal: the warning mark and the sentence, wrapped inside the card.
    const A::AppEntry left = v.f.model->apps().front();
    // Sets the final state directly, with no removal behind it. Only the counts matter here, so
    // the one app left stands in three times: 2 done out of 3 makes a partial result.
    page->setBulk(A::BulkFlow{.phase = Phase::done, .apps = {left, left, left}, .done = 2});
    v.settle();
    // The done card and its mark were looked up before the layer closed and are used again here,
    // so this test relies on the layer hiding its cards and not destroying them.
    ASSERT_TRUE(done->isVisible());
    EXPECT_FALSE(mark->property("ok").toBool());
    EXPECT_EQ(inside(mark, u"mark"_s)->property("color").value<QColor>(), palette.alert);
    const QStringList refusedTexts = textsInside(done);
    EXPECT_TRUE(refusedTexts.contains(u"2 / 3 retirées"_s));
    EXPECT_TRUE(refusedTexts.contains(u"certaines ont été refusées par le système — rien d'autre n'a bougé."_s));
    QQuickItem* refusal = v.item(u"bulkRefusal"_s);
    EXPECT_TRUE(refusal->isVisible());
    EXPECT_GT(refusal->property("lineCount").toInt(), 1) << "it grows in height, never in width";
    EXPECT_EQ(done->width(), 400);
    saveShot(v.qml.render(v.window), "applications-bulk-refused" + suffix);
    // Checked last so that warnings raised in any of the phases above count as well.
    EXPECT_TRUE(v5QmlWarnings(v.qml).isEmpty()) << v5QmlWarnings(v.qml).join(u"\n"_s).toStdString();
}
// The prefix makes these a suite of their own in the test names, apart from the plain tests below
// that share the class name.
INSTANTIATE_TEST_SUITE_P(Appearances, ApplicationsLumenoBulkScreens, testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "dark" : "light"); });

TEST(ApplicationsLumenoBulkScreens, ABatchOfOneThenAnEmptyBatch)
{
    BulkView v(false, {{"Atlas", 1000}, {"Brume", 2000}});
    ASSERT_NE(v.window, nullptr) << v.qml.errors().toStdString();
    ApplicationsLumenoContent* page = v.page();

    page->toggleCheck(v.id(u"Brume"_s));
    v.settle();
    v.click(u"bulkUninstallButton"_s);
    v.settle();
    EXPECT_TRUE(v.shows(u"Désinstaller 1 apps totalement ?"_s));
    EXPECT_TRUE(v.shows(u"Désinstaller les 1"_s));
    // "Annuler": the tick stays and the bar is back.
    v.click(u"bulkCancel"_s);
    v.settle();
    EXPECT_FALSE(v.item(u"bulkLayer"_s)->isVisible());
    // Cancelling drops the flow but not the choice, so the same batch can be opened again from the
    // bar.
    EXPECT_EQ(page->checked(), (A::Ticks{v.id(u"Brume"_s)}));
    EXPECT_TRUE(v.item(u"bulkBar"_s)->isVisible());
    EXPECT_EQ(v.item(u"bulkBar"_s)->opacity(), 1);

    // Opened with nothing, as only the debugging hook can: an empty box, a total of 0, an empty progress bar, then
    // complete after the settle.
    page->setBulk(A::BulkFlow{.phase = Phase::confirm, .apps = {}, .done = 0});
    v.settle();
    EXPECT_EQ(v.item(u"bulkListBox"_s)->height(), 22) << "its padding alone";
    // Compared with the formatter's own output for 0, so the test does not fix how zero is
    // written.
    EXPECT_EQ(v.item(u"bulkTotalLine"_s)->property("text").toString(), OrvanelFormat::bytes(0));
    v.click(u"bulkConfirmButton"_s);
    v.settle();
    EXPECT_TRUE(v.item(u"bulkRunning"_s)->isVisible());
    EXPECT_TRUE(textsInside(v.item(u"bulkRunning"_s)).contains(u"0 / 0"_s));
    // With no apps the ratio would be 0 / 0; the fill must come out as 0, not as an undefined
    // width.
    EXPECT_EQ(v.item(u"bulkProgressFill"_s)->width(), 0);
    v.expectInertDim();
    // Even with nothing to remove, the progress card waits for the clock like any other batch.
    v.f.clock.advance(0.45s);
    ASSERT_TRUE(v.waitFor([&] { return page->bulk()->phase == Phase::done; }));
    v.settle();
    // 0 done out of 0 counts as complete, so the mark is the good one and the refusal line stays
    // hidden.
    EXPECT_TRUE(textsInside(v.item(u"bulkDone"_s)).contains(u"0 apps retirées entièrement"_s));
    EXPECT_TRUE(inside(v.item(u"bulkDone"_s), u"bulkMark"_s)->property("ok").toBool());
    EXPECT_FALSE(v.item(u"bulkRefusal"_s)->isVisible());
    EXPECT_EQ(v.f.model->apps().size(), 2u);
    EXPECT_TRUE(v5QmlWarnings(v.qml).isEmpty()) << v5QmlWarnings(v.qml).join(u"\n"_s).toStdString();
}

TEST(ApplicationsLumenoBulkScreens, ALongBatchScrollsInsideItsBox)
{
    std::vector<std::pair<std::string, std::int64_t>> names;
    // Numbering from 100 gives App100 to App128, all of equal length, so sorting by name and by
    // number agree. The sizes run from 0 to 28 000.
    for (int i = 0; i < 29; ++i) names.emplace_back("App" + std::to_string(100 + i), 1000 * i);
    // The tags and the ampersand would be swallowed or styled if the row read its name as markup;
    // the length forces the cut.
    const std::string longName = "Une app <b>au nom</b> bien trop long pour tenir sur une seule ligne & plus";
    names.emplace_back(longName, 1);
    BulkView v(false, names);
    ASSERT_NE(v.window, nullptr) << v.qml.errors().toStdString();
    ApplicationsLumenoContent* page = v.page();
    page->selectAllClicked();
    ASSERT_EQ(page->checked().size(), 30u);
    v.settle();
    v.click(u"bulkUninstallButton"_s);
    v.settle();
    QQuickItem* box = v.item(u"bulkListBox"_s);
    QQuickItem* list = v.item(u"bulkList"_s);
    // The box stops growing at 220 while the content is taller, and that difference is what there
    // is to scroll.
    EXPECT_EQ(box->height(), 220);
    EXPECT_GT(list->property("contentHeight").toReal(), 220);
    EXPECT_EQ(list->property("contentY").toReal(), 0);
    // A name as plain text, cut short within the box's width.
    QList<QQuickItem*> items;
    collect(list, items);
    // The text property keeps the full string even when the display is cut, so the row can be
    // found by its whole name.
    const auto named = std::find_if(items.begin(), items.end(), [&](QQuickItem* item) {
        return item->objectName() == u"bulkRowName"_s &&
               item->property("text").toString() == QString::fromStdString(longName);
    });
    ASSERT_NE(named, items.end());
    EXPECT_TRUE((*named)->property("truncated").toBool());
    EXPECT_EQ((*named)->property("textFormat").toInt(), Qt::PlainText);
    EXPECT_LE(sceneBox(*named).right(), sceneBox(box).right());
    // The parts around the list, and the card itself, whose positions are recorded before the
    // wheel turns and compared exactly after it.
    const QStringList fixed{u"bulkConfirmHeader"_s, u"bulkIntro"_s,         u"bulkTotalLine"_s,
                            u"bulkCancel"_s,        u"bulkConfirmButton"_s, u"bulkConfirm"_s};
    std::vector<QRectF> before;
    for (const QString& name : fixed) before.push_back(sceneBox(v.item(name)));

    const QPointF at = v.centre(list);
    // An angle of -480 is four ordinary wheel notches of 120, downwards, sent to the window at the
    // middle of the list.
    QWheelEvent wheel(at, v.window->mapToGlobal(at), QPoint(), QPoint(0, -480), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(v.window, &wheel);
    v.settle();
    EXPECT_GT(list->property("contentY").toReal(), 0) << "the list scrolls inside its box";
    EXPECT_EQ(box->height(), 220);
    for (qsizetype i = 0; i < fixed.size(); ++i)
        EXPECT_EQ(sceneBox(v.item(fixed[i])), before[std::size_t(i)]) << fixed[i].toStdString() << " stays";
    EXPECT_FALSE(page->refreshing());
}

// The bar's move and fade, the layer's fade and the progress bar's growth, with motion and under Reduce Motion.
TEST(ApplicationsLumenoBulkScreens, ReduceMotionMovesNothing)
{
    for (const bool reduce : {false, true}) {
        SCOPED_TRACE(reduce ? "reduce" : "motion");
        // The setting is shared by the whole process, so it is chosen before the view is built and
        // put back to false after the loop for the tests that follow.
        V5MotionValues::instance()->setReduce(reduce);
        {
            BulkView v(false, {{"Atlas", 1000}, {"Brume", 2000}});
            ASSERT_NE(v.window, nullptr) << v.qml.errors().toStdString();
            ApplicationsLumenoContent* page = v.page();
            QQuickItem* bar = v.item(u"bulkBar"_s);
            page->toggleCheck(v.id(u"Atlas"_s));
            // The step of 0 advances no time; the step of 40 then samples the movement early, when
            // it must be strictly between its two ends with motion and already at its end without.
            v.animations.step(0);
            v.animations.step(40);
            if (reduce) {
                EXPECT_EQ(bar->opacity(), 1);
                EXPECT_EQ(bar->property("drop").toReal(), 0);
            } else {
                EXPECT_GT(bar->opacity(), 0);
                EXPECT_LT(bar->opacity(), 1);
                EXPECT_GT(bar->property("drop").toReal(), 0) << "still coming up from the bottom";
            }
            v.settle();
            // Both modes must reach the same resting place; Reduce Motion changes the way there,
            // not the result.
            EXPECT_EQ(bar->property("drop").toReal(), 0);

            page->startBulk();
            v.animations.step(0);
            v.animations.step(40);
            QQuickItem* layer = v.item(u"bulkLayer"_s);
            if (reduce) {
                EXPECT_EQ(layer->opacity(), 1);
            } else {
                EXPECT_GT(layer->opacity(), 0);
                EXPECT_LT(layer->opacity(), 1);
            }
            v.settle();

            const std::vector<A::AppEntry> apps = v.f.model->apps();
            page->setBulk(A::BulkFlow{.phase = Phase::running, .apps = apps, .done = 0}, 0ms);
            // Settling at 0 done first gives the growth a known start, so the width read next
            // belongs to the move from 0 to 1 alone.
            v.settle();
            page->setBulk(A::BulkFlow{.phase = Phase::running, .apps = apps, .done = 1}, 0ms);
            v.animations.step(0);
            v.animations.step(40);
            const qreal width = v.item(u"bulkProgressFill"_s)->width();
            if (reduce) {
                // 1 of 2 apps is half of the 240 bar, so 120 is the target: reached at once under
                // Reduce Motion, approached from below otherwise.
                EXPECT_EQ(width, 120);
            } else {
                EXPECT_GT(width, 0);
                EXPECT_LT(width, 120);
            }
            v.settle();
            EXPECT_EQ(v.item(u"bulkProgressFill"_s)->width(), 120);
        }
    }
    V5MotionValues::instance()->setReduce(false);
}

// The page closed mid-run: the batch still goes to the Trash, and the gone page is left alone.
TEST(ApplicationsLumenoBulk, ThePageClosedMidRunLetsTheRealBatchFinish)
{
    // No window is needed here: the page object works over the fixture's host, and the fixture,
    // declared first, outlives it.
    ApplicationsLumenoFixture f({"Zed", "Other"});
    f.model->load(nullptr);
    ASSERT_TRUE(f.settle());
    ASSERT_EQ(f.model->apps().size(), 2u);
    auto page = std::make_unique<ApplicationsLumenoContent>();
    page->setHost(f.host.get());
    page->selectAllClicked();
    page->startBulk();
    page->performBulk();
    // The page goes right after the batch starts, with no event handled by the test in between, so
    // the batch's later progress finds no page to report to.
    page.reset();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            QCoreApplication::processEvents();
            // The hold's timer is still armed without the page, so the batch ran through to its
            // last step.
            return f.model->apps().empty() && f.clock.pendingTimers() > 0;
        },
        10000));
    EXPECT_EQ(trashed(f), 2u);
    // Fires that timer with the page already destroyed: it must do so without touching the page,
    // and leave no other timer behind.
    f.clock.advance(0.45s);
    QCoreApplication::processEvents();
    EXPECT_EQ(f.clock.pendingTimers(), 0u);
}
