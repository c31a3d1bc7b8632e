// The lighten sheet on the offscreen window: each scene light and dark (and at scale 2 in the second run), the
// fixed frame with very long content, the countdown and the phase fade, over a stand-in flow for the pictures and
// over the real flow, driven through its phases by a clock moved by hand, for the countdown.

#include "Processes/ProcessViewModel.h"
#include "Processes/Views/LightenSources.h"
#include "Processes/Views/V5LightenScan.h"
#include "Processes/Views/V5LightenSheetContent.h"

#include "Defaults/Defaults.h"
#include "Design/V5/V5MotionValues.h"
#include "ManualClock.h"
#include "NoActivityProbes.h"
#include "QmlHarness.h"
#include "SteppedAnimations.h"
#include "V5ControlViewsSupport.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {
// What the sheet reads of the flow, settable by the test.
class StandInFlow : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString phaseName MEMBER phaseName NOTIFY changed)
    Q_PROPERTY(int step MEMBER step NOTIFY changed)
    Q_PROPERTY(QVariant observationProgress MEMBER observationProgress NOTIFY changed)

public:
    // Replaces all three values before the single signal, so bindings that read several of them
    // never see a new phase with an old step. Arguments left out reset their value:
    // `set("closing")` also puts the step back to -1 and clears the progress.
    void set(const QString& phase, int atStep = -1, QVariant progress = {})
    {
        phaseName = phase;
        step = atStep;
        observationProgress = std::move(progress);
        // Assigning a MEMBER property's variable directly from C++ does not notify, so the signal
        // has to be emitted by hand.
        emit changed();
    }
    QString phaseName = u"idle"_s;
    int step = -1;
    QVariant observationProgress;

signals:
    void changed();
};

// Every item named `name` in the visual tree below `root` (delegates have no QObject parent to find them by).
void collect(QQuickItem* root, const QString& name, QList<QQuickItem*>& found)
{
    // The parent is added before its children, so the result is in depth-first order and starts
    // with the outermost match on the first branch.
    if (root->objectName() == name) found.append(root);
    for (QQuickItem* child : root->childItems()) collect(child, name, found);
}

class LightenSheetView : public testing::Test {
protected:
    void show(QObject* flow, bool isDark = false, int candidates = 0, const QString& longText = {})
    {
        host = qml.create(u"file://" ORVANEL_SOURCE_DIR "/tests/app/Processes/Views/LightenSheetHost.qml"_s,
                          {{u"scan"_s, QVariant::fromValue(flow)},
                           {u"isDark"_s, isDark},
                           {u"candidateCount"_s, candidates},
                           {u"longText"_s, longText}});
        window = qobject_cast<QQuickWindow*>(host.get());
        ASSERT_NE(window, nullptr) << qml.errors().toStdString();
        settle();
    }
    void settle()
    {
        // Several rounds, because handling one event can post another. Grabbing the window then
        // forces a frame, so sizes and positions are up to date when a test reads them.
        for (int round = 0; round < 4; ++round) QCoreApplication::processEvents();
        if (window) window->grabWindow();
    }
    QQuickItem* named(const QString& name) const
    {
        // Searches the tree again on each call, as the items can be replaced when the phase
        // changes. Gives null when nothing has that name.
        const QList<QQuickItem*> found = all(name);
        return found.isEmpty() ? nullptr : found.front();
    }
    QList<QQuickItem*> all(const QString& name) const
    {
        QList<QQuickItem*> found;
        collect(window->contentItem(), name, found);
        return found;
    }
    bool shows(const QString& text) const
    {
        QQuickItem* found = V5ControlTest::textItem(window->contentItem(), text);
        // `isVisible` also takes hidden ancestors into account, so a text inside a hidden scene
        // does not count as shown.
        return found && found->isVisible();
    }
    QString countdown() const
    {
        // More than one item can carry this name, so the first visible one gives the text. An
        // empty string means that no countdown is on screen.
        for (QQuickItem* item : all(u"countdown"_s))
            if (item->isVisible()) return item->property("text").toString();
        return {};
    }
    // A picture for review in ORVANEL_SHOTS_DIR, when it is set.
    void picture(const std::string& name, bool isDark)
    {
        // The render and its null check run even when no folder is set; only writing the file
        // depends on the variable. A dark "closing" becomes `lighten-closing-dark.png`.
        const QImage image = qml.render(host.get());
        EXPECT_FALSE(image.isNull());
        if (const char* folder = std::getenv("ORVANEL_SHOTS_DIR"))
            QmlHarness::writePng(image, std::filesystem::path(folder) /
                                            ("lighten-" + name + (isDark ? "-dark.png" : "-light.png")));
    }
    void expectNoWarnings() const { EXPECT_TRUE(qml.warnings().isEmpty()) << qml.errors().toStdString(); }

    QmlHarness qml;
    // Members are destroyed in reverse order, so the host goes before the harness that created it.
    // `window` is the same object as `host`, seen as a window, and owns nothing.
    std::unique_ptr<QObject> host;
    QQuickWindow* window = nullptr;
};
}  // namespace

TEST_F(LightenSheetView, EachSceneDrawsInBothAppearances)
{
    // Each appearance gets a new flow and a new host, so the dark pass starts from idle and not
    // from the results left by the light one.
    for (const bool isDark : {false, true}) {
        StandInFlow flow;
        show(&flow, isDark);
        QQuickItem* sheet = named(u"sheet"_s);
        ASSERT_NE(sheet, nullptr) << qml.errors().toStdString();
        EXPECT_TRUE(shows(u"Alléger l’ordinateur"_s));

        for (int step = 0; step < 3; ++step) {
            // Only the observation, step 1, is given a progress; the other two get an empty value.
            flow.set(u"scanning"_s, step, step == 1 ? QVariant(0.0) : QVariant());
            settle();
            QQuickItem* scene = named(u"progressScene"_s);
            ASSERT_NE(scene, nullptr);
            // The flow hands its step over as an int, so this cast also relies on 0, 1 and 2 being
            // inventory, observation and crosscheck.
            EXPECT_TRUE(shows(V5LightenSheetContent::stepTitle(static_cast<V5LightenStep>(step))));
            picture("step" + std::to_string(step + 1), isDark);
        }
        // The loop ended on the crosscheck, so the countdown of the observation must be gone.
        EXPECT_EQ(countdown(), QString());

        flow.set(u"closing"_s);
        settle();
        EXPECT_TRUE(shows(u"Chaque programme est vérifié une dernière fois"_s));
        EXPECT_TRUE(shows(u"En cours…"_s));
        picture("closing", isDark);

        flow.set(u"results"_s);
        settle();
        ASSERT_NE(named(u"emptyResults"_s), nullptr);
        EXPECT_TRUE(named(u"emptyResults"_s)->isVisible()) << "no candidate: one card";
        picture("empty", isDark);
        expectNoWarnings();
    }
}

TEST_F(LightenSheetView, ResultsWithCandidatesAndLongContentKeepTheFrame)
{
    StandInFlow flow;
    // The phrase has 29 characters, so this gives 5800, far more than the frame can hold.
    const QString longText = QString(u"très long texte qui continue "_s).repeated(200);
    show(&flow, false, 4, longText);
    flow.set(u"results"_s);
    settle();
    QQuickItem* sheet = named(u"sheet"_s);
    // The size must stay 640 by 600 whatever the content asks for; the overflow has to be absorbed
    // by the list, as the next checks show.
    EXPECT_EQ(sheet->width(), 640);
    EXPECT_EQ(sheet->height(), 600);
    QQuickItem* list = named(u"resultsList"_s);
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    EXPECT_GT(list->property("contentHeight").toDouble(), list->height()) << "the long list scrolls inside";
    QQuickItem* footer = named(u"footer"_s);
    // The footer's bottom edge is mapped into the sheet's coordinates and must lie at least 16
    // above the sheet's own, with half a unit allowed for rounding.
    EXPECT_LE(footer->mapToItem(sheet, QPointF(0, footer->height())).y(), 600 - 16 + 0.5)
        << "the footer stays inside the frame";
    EXPECT_FALSE(named(u"emptyResults"_s)->isVisible());
    picture("long-results", false);
    expectNoWarnings();
}

TEST_F(LightenSheetView, TheObservationCardCountsDownAndThePendingRingIsOneDevicePixel)
{
    StandInFlow flow;
    show(&flow);
    flow.set(u"scanning"_s, 1, 0.0);
    settle();
    EXPECT_EQ(countdown(), u"3 s"_s);
    flow.set(u"scanning"_s, 1, 0.5);
    settle();
    EXPECT_EQ(countdown(), u"2 s"_s);
    flow.set(u"scanning"_s, 1, 0.99);
    settle();
    EXPECT_EQ(countdown(), u"1 s"_s);
    // Still the observation, but without a progress: the countdown disappears instead of keeping
    // its last text.
    flow.set(u"scanning"_s, 1);
    settle();
    EXPECT_EQ(countdown(), QString());

    QQuickItem* ring = nullptr;
    // Rings that belong to cards in another state may exist but be hidden, so only a visible one
    // is kept.
    for (QQuickItem* item : all(u"pendingRing"_s))
        if (item->isVisible()) ring = item;
    ASSERT_NE(ring, nullptr) << "the third card is pending";
    // `border` is a grouped QML property, reached as an object of its own before its width can be
    // read. The width is in logical units: 1 at scale 1, 0.5 at scale 2.
    EXPECT_DOUBLE_EQ(ring->property("border").value<QObject*>()->property("width").toDouble(),
                     1.0 / window->devicePixelRatio());
}

TEST_F(LightenSheetView, EscapeAsksToCloseUntilTheFooterTakesIt)
{
    StandInFlow flow;
    show(&flow);
    flow.set(u"scanning"_s, 0);
    settle();
    QQuickItem* sheet = named(u"sheet"_s);
    // Key events go to the item with active focus, so the sheet needs it before Escape is sent.
    sheet->forceActiveFocus();
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_EQ(host->property("closeRequests").toInt(), 1);
    // From here the sheet must leave Escape alone, so the same key press adds no request and the
    // count stays at 1.
    sheet->setProperty("footerTakesEscape", true);
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_EQ(host->property("closeRequests").toInt(), 1);
}

TEST_F(LightenSheetView, PhasesFadeOnTheFoldCurveAndSwitchAtOnceUnderReduceMotion)
{
    // Takes over the animation time, so the fade moves only by the steps given below and the
    // opacity can be read midway without depending on the machine's speed.
    SteppedAnimations animations;
    StandInFlow flow;
    show(&flow);
    QQuickItem* content = named(u"content"_s);
    ASSERT_NE(content, nullptr);

    flow.set(u"closing"_s);
    settle();
    // No step has been made yet, so the fade must have begun without being finished.
    EXPECT_LT(content->opacity(), 1.0);
    animations.step(150);
    EXPECT_GT(content->opacity(), 0.5) << "the curve rises fast, then settles";
    EXPECT_LT(content->opacity(), 1.0);
    flow.set(u"results"_s);  // a change during the fade ends on the newest content
    settle();
    // The second change came 150 into the first fade; a further 300 must be enough to end at full
    // opacity with the results on show.
    animations.step(300);
    EXPECT_EQ(content->opacity(), 1.0);
    EXPECT_TRUE(named(u"emptyResults"_s) && named(u"emptyResults"_s)->isVisible());

    // With motion reduced, no step is made after the change: full opacity has to be there as soon
    // as the events are handled.
    V5MotionValues::instance()->setReduce(true);
    flow.set(u"closing"_s);
    settle();
    EXPECT_EQ(content->opacity(), 1.0);
    EXPECT_TRUE(shows(u"En cours…"_s));
    // The instance is shared by the whole process, so leaving it set would switch off the fades in
    // tests that run later.
    V5MotionValues::instance()->setReduce(false);
}

TEST_F(LightenSheetView, TheRealFlowCountsDownThroughItsObservation)
{
    // Declaration order matters: the flow receives the clock and the defaults and scans the model,
    // and being declared last it is destroyed before them.
    ManualClock clock;
    QTemporaryDir folder;
    Defaults defaults(Defaults::kStandardSuite, folder.path().toStdString());
    // The reading is empty, so the scan can find no candidate and must end on the empty results
    // card.
    ProcessViewModel model(ProcessViewSources{.read = [] { return ProcessReading{}; }, .purge = {}, .readGrants = {}},
                           clock, SystemProcessRule{});
    V5LightenScan flow(LightenSources{.newProbes = [] { return std::make_shared<NoProbes>(); }}, clock, defaults);
    show(&flow);
    const auto settleFlow = [&] {
        for (int round = 0; round < 4; ++round) {
            // Waits for background work before delivering its events, and repeats, since an event
            // handled in one round may start work that the next round has to wait for.
            QThreadPool::globalInstance()->waitForDone();
            settle();
        }
    };

    flow.scan(model);
    settleFlow();
    EXPECT_EQ(countdown(), u"3 s"_s);
    QStringList seen{countdown()};
    // 37 ticks of 80 ms make 2960 ms, just inside the 3 s window, so the text must still be "1 s"
    // when the loop ends.
    for (int tick = 0; tick < 37; ++tick) {
        clock.advance(80ms);
        settleFlow();
        // Records changes only, so the list shows the order of the texts. A skipped second, a step
        // back or an early blank would each alter it.
        if (countdown() != seen.back()) seen << countdown();
    }
    // Brings the total to 3060 ms, past the end of the window, which lets the flow go on to its
    // results.
    clock.advance(100ms);
    settleFlow();
    EXPECT_EQ(seen, (QStringList{u"3 s"_s, u"2 s"_s, u"1 s"_s}));
    EXPECT_EQ(flow.phase(), V5LightenPhase::of(V5LightenPhase::Kind::results));
    EXPECT_EQ(countdown(), QString());
    EXPECT_TRUE(named(u"emptyResults"_s)->isVisible());
    model.shutdown();
    expectNoWarnings();
}

#include "V5LightenSheetViewTest.moc"
