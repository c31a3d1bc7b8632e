/*
 * Checks the Lumeno gauges written in QML, first in motion and then as drawn pixels. The motion
 * tests build a window from inline QML, move a stepped animation clock by set amounts and read
 * properties such as trim, lit and rollOffset from named items inside each gauge. The last test
 * turns animation off, renders one page per appearance and samples colours at chosen points. Items
 * are reached by objectName, so renaming one in the QML breaks these tests. The reduce-motion
 * switch lives in a shared instance and is put back after each motion test.
 */
#include "Design/V5/V5MotionValues.h"
#include "QmlHarness.h"
#include "SteppedAnimations.h"
#include "V5InlineQml.h"
#include "V5QmlWarnings.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
// Depth-first search through visual children; the first match wins. Several gauges hold an inner
// item called "number" or "fill", so search for those from the gauge, not from the window. The
// root must not be null. A name that is not found gives null, which most callers use without
// checking.
QQuickItem* find(QObject* root, const QString& name)
{
    // A window is not an item itself, so the walk has to start from its content item.
    if (auto* window = qobject_cast<QQuickWindow*>(root)) root = window->contentItem();
    if (root->objectName() == name) return qobject_cast<QQuickItem*>(root);
    if (auto* item = qobject_cast<QQuickItem*>(root))
        for (QQuickItem* child : item->childItems())
            if (QQuickItem* found = find(child, name)) return found;
    return nullptr;
}

// The animation clock is the test's from before the gauges appear, so their first sweep is stepped too.
class LumenoGaugeMotion : public testing::Test {
protected:
    // The instance outlives the test, so a reduce setting left on would stop the motion the next
    // tests expect. TearDown also runs when an ASSERT has ended the test early.
    void TearDown() override { V5MotionValues::instance()->setReduce(false); }

    // Returns null when the QML does not build or the window is not exposed in time, so callers
    // assert on it before going further. The window belongs to view: a second call destroys the
    // previous one, and with it every item pointer taken from it.
    QQuickWindow* show(const QByteArray& content)
    {
        view = createInline(qml, "Window { width: 300; height: 200; color: '#faf4ea'\n" + content + "\n}");
        auto* window = qobject_cast<QQuickWindow*>(view.get());
        if (!window) return nullptr;
        window->show();
        if (!QTest::qWaitForWindowExposed(window)) return nullptr;
        return window;
    }
    // Members are destroyed in reverse order, so the view goes before the harness it was created
    // with, and the clock goes last. Keep this order.
    SteppedAnimations clock;
    QmlHarness qml;
    std::unique_ptr<QObject> view;
};

// Reads the drawn share of the arc. A score ring is full at 0.75, a mini ring at 1. A missing
// property would read as 0 rather than fail.
double trimOf(QQuickItem* gauge) { return find(gauge, u"fill"_s)->property("trim").toDouble(); }
int numberOf(QQuickItem* gauge) { return find(gauge, u"number"_s)->property("text").toInt(); }
}  // namespace

TEST_F(LumenoGaugeMotion, AScoreRingSweepsInWhileItsNumberCountsUpThenMovesWithLaterScores)
{
    QQuickWindow* window = show("LumenoScoreRing { objectName: 'ring'; value: 80; size: 120; label: 'santé' }");
    ASSERT_NE(window, nullptr) << qml.errors().toStdString();
    QQuickItem* ring = find(window, u"ring"_s);
    clock.step(0);
    // Steps are in milliseconds and add up: the checks below fall at 250, 450 and 750 ms.
    clock.step(250);
    // The sweep ends at 0.75 × 80 / 100 = 0.6. Halfway through, only loose bounds are checked, so
    // the exact shape of the curve stays free.
    EXPECT_GT(trimOf(ring), 0.05);
    EXPECT_LT(trimOf(ring), 0.6);
    EXPECT_GT(numberOf(ring), 0);
    EXPECT_LT(numberOf(ring), 80);
    const int midway = numberOf(ring);
    clock.step(200);
    EXPECT_GE(numberOf(ring), midway);  // only towards the score
    clock.step(300);
    EXPECT_DOUBLE_EQ(trimOf(ring), 0.6);
    EXPECT_EQ(numberOf(ring), 80);
    EXPECT_EQ(find(ring, u"label"_s)->property("text").toString(), u"SANTÉ"_s);

    // A later score: the arc moves over 0.25 s and the digits roll in from below.
    ring->setProperty("value", 40);
    // 100 ms into the move the arc lies between 0.6 and its new end, 0.75 × 0.4 = 0.3, while the
    // text already reads 40: later scores roll the digits instead of counting.
    clock.step(100);
    EXPECT_GT(trimOf(ring), 0.3);
    EXPECT_LT(trimOf(ring), 0.6);
    EXPECT_EQ(numberOf(ring), 40);
    EXPECT_GT(find(ring, u"number"_s)->property("rollOffset").toDouble(), 0);
    // 400 ms in total, past the end of the move, so the roll offset must be exactly 0 again.
    clock.step(300);
    EXPECT_DOUBLE_EQ(trimOf(ring), 0.3);
    EXPECT_EQ(find(ring, u"number"_s)->property("rollOffset").toDouble(), 0);

    // Hidden and shown again: the number climbs once more, the arc stays where it is.
    window->hide();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    clock.step(0);
    clock.step(100);
    // A number below 40 shows that the count restarted, while the trim checked next must not have
    // moved from 0.3.
    EXPECT_LT(numberOf(ring), 40);
    EXPECT_DOUBLE_EQ(trimOf(ring), 0.3);
    clock.step(700);
    EXPECT_EQ(numberOf(ring), 40);
    // Placed last so that warnings raised by any of the steps above are caught too.
    expectWarningFree(qml);
}

// Rings and numbers that follow the machine's samples (bandOnly) draw a later value at once; they move and roll
// only when the colour, the value's band, changes with it, whichever of the two arrives first.
TEST_F(LumenoGaugeMotion, ValuesThatFollowSamplesMoveOnlyOnAChangeOfBand)
{
    QQuickWindow* window = show(R"(
        Column {
            LumenoScoreRing { objectName: 'ring'; value: 80; bandOnly: true; color: 'orange' }
            LumenoMiniRing { objectName: 'mini'; value: 50; bandOnly: true; color: 'orange' }
            LumenoRollingNumber { objectName: 'figure'; text: '80'; bandOnly: true; color: 'orange' }
        })");
    ASSERT_NE(window, nullptr) << qml.errors().toStdString();
    QQuickItem* ring = find(window, u"ring"_s);
    QQuickItem* mini = find(window, u"mini"_s);
    QQuickItem* figure = find(window, u"figure"_s);
    clock.step(0);
    clock.step(1'000);  // the first appearance is done
    // In the rings the rolling number is an inner item. The standalone figure carries rollOffset
    // itself, which is why it is read directly below.
    const auto rolling = [](QQuickItem* item) { return find(item, u"number"_s)->property("rollOffset").toDouble(); };

    // Within the band: at once, nothing rolls.
    ring->setProperty("value", 78);
    mini->setProperty("value", 47);
    figure->setProperty("text", u"78"_s);
    clock.step(0);
    // One short step follows the change, so a roll or sweep started by mistake would show up as an
    // offset or an unfinished arc.
    clock.step(16);
    EXPECT_DOUBLE_EQ(trimOf(ring), 0.75 * 0.78);
    EXPECT_DOUBLE_EQ(trimOf(mini), 0.47);
    EXPECT_EQ(rolling(ring), 0);
    EXPECT_EQ(rolling(mini), 0);
    EXPECT_EQ(figure->property("rollOffset").toDouble(), 0);

    // Into another band, the colour set before or after the value: the arc moves and the digits roll.
    for (const bool colourFirst : {true, false}) {
        SCOPED_TRACE(colourFirst ? "colour first" : "colour last");
        // The second pass starts where the first ended: orange at 78 goes to red at 40, then back
        // to orange at 78. Swapping the passes would leave the colour unchanged in the first one,
        // and nothing would move.
        const QColor band = colourFirst ? QColor(u"red"_s) : QColor(u"orange"_s);
        const int score = colourFirst ? 40 : 78;
        const int share = colourFirst ? 20 : 47;
        if (colourFirst)
            for (QQuickItem* item : {ring, mini, figure}) item->setProperty("color", band);
        // No clock step separates the value from the colour, so both belong to the same change
        // even though they are set one after the other.
        ring->setProperty("value", score);
        mini->setProperty("value", share);
        figure->setProperty("text", QString::number(score));
        if (!colourFirst)
            for (QQuickItem* item : {ring, mini, figure}) item->setProperty("color", band);
        clock.step(0);
        clock.step(100);
        // The arc shrinks in the first pass and grows in the second, so the check is only that it
        // has not arrived yet. The roll offset is positive both ways.
        EXPECT_NE(trimOf(ring), 0.75 * score / 100.0);
        EXPECT_NE(trimOf(mini), share / 100.0);
        EXPECT_GT(rolling(ring), 0);
        EXPECT_GT(rolling(mini), 0);
        EXPECT_GT(figure->property("rollOffset").toDouble(), 0);
        clock.step(400);
        EXPECT_DOUBLE_EQ(trimOf(ring), 0.75 * score / 100.0);
        EXPECT_DOUBLE_EQ(trimOf(mini), share / 100.0);
        EXPECT_EQ(figure->property("rollOffset").toDouble(), 0);
    }
    expectWarningFree(qml);
}

TEST_F(LumenoGaugeMotion, WithoutAnimationOrUnderReduceMotionTheFinalStateIsThereAtOnce)
{
    for (const bool reduce : {false, true}) {
        V5MotionValues::instance()->setReduce(reduce);
        // Each pass leaves one reason to stay still: first animated is false with reduce off, then
        // animated is true with reduce on. Either must be enough alone.
        const QByteArray animated = reduce ? "true" : "false";
        QQuickWindow* window = show(R"(
            Column {
                LumenoScoreRing { objectName: 'ring'; value: 120; animated: )" +
                                    animated + R"( }
                LumenoMiniRing { objectName: 'mini'; value: 64; animated: )" +
                                    animated + R"( }
                LumenoTickGauge { objectName: 'ticks'; fraction: 0.5; ticks: 36; animated: )" +
                                    animated + R"( }
                LumenoGhostBars { objectName: 'bars'; values: [0.2, 0.9]; animated: )" +
                                    animated + R"( }
                LumenoAbsoluteBar { objectName: 'bar'; width: 100; fraction: 0.3; animated: )" +
                                    animated + R"( }
            })");
        ASSERT_NE(window, nullptr) << qml.errors().toStdString();
        // The clock is never stepped in this test, so the values read below must be in place as
        // soon as the window shows.
        QQuickItem* ring = find(window, u"ring"_s);
        EXPECT_DOUBLE_EQ(trimOf(ring), 0.75) << reduce;  // 120 fills the arc
        EXPECT_EQ(numberOf(ring), 120) << reduce;        // and reads 120
        EXPECT_DOUBLE_EQ(trimOf(find(window, u"mini"_s)), 0.64) << reduce;
        // Half of 36 ticks.
        EXPECT_EQ(find(find(window, u"ticks"_s), u"tickMarks"_s)->property("lit").toInt(), 18) << reduce;
        EXPECT_EQ(find(window, u"bars"_s)->property("growth").toDouble(), 1) << reduce;
        EXPECT_DOUBLE_EQ(find(find(window, u"bar"_s), u"fill"_s)->width(), 30) << reduce;
        expectWarningFree(qml);
    }
}

TEST_F(LumenoGaugeMotion, TheOtherGaugesAppearOnTheirCurveAndThenFollowAtOnce)
{
    QQuickWindow* window = show(R"(
        Column {
            LumenoTickGauge { objectName: 'ticks'; fraction: 1; ticks: 36 }
            LumenoGhostBars { objectName: 'bars'; values: [0.2, 0.9] }
            LumenoAbsoluteBar { objectName: 'bar'; width: 100; fraction: 0.5 }
            LumenoMiniRing { objectName: 'mini'; value: 50 }
        })");
    ASSERT_NE(window, nullptr) << qml.errors().toStdString();
    // The lit count belongs to the inner tickMarks item, while fraction is set on the gauge itself
    // further down.
    QQuickItem* ticks = find(find(window, u"ticks"_s), u"tickMarks"_s);
    QQuickItem* bars = find(window, u"bars"_s);
    QQuickItem* bar = find(find(window, u"bar"_s), u"fill"_s);
    clock.step(0);
    clock.step(150);
    // Intermediate counts light one after the other; the bars rise from the baseline over 0.4 s.
    EXPECT_GT(ticks->property("lit").toInt(), 0);
    EXPECT_LT(ticks->property("lit").toInt(), 36);
    EXPECT_GT(bars->property("growth").toDouble(), 0.001);
    EXPECT_LT(bars->property("growth").toDouble(), 1);
    EXPECT_LT(bar->width(), 50);
    EXPECT_LT(trimOf(find(window, u"mini"_s)), 0.5);
    // 450 ms in total, enough for the bars but not yet checked for the slower gauges, which are
    // read at 750 ms.
    clock.step(300);
    EXPECT_EQ(bars->property("growth").toDouble(), 1);  // 0.4 s reached
    clock.step(300);
    EXPECT_EQ(ticks->property("lit").toInt(), 36);
    EXPECT_DOUBLE_EQ(bar->width(), 50);
    EXPECT_DOUBLE_EQ(trimOf(find(window, u"mini"_s)), 0.5);

    find(window, u"ticks"_s)->setProperty("fraction", 0.25);
    find(window, u"bar"_s)->setProperty("fraction", 0.8);
    // Read without a clock step: once the gauge has appeared, a new fraction shows immediately.
    // 0.25 × 36 lights 9 ticks, and 0.8 of a width of 100 is 80.
    EXPECT_EQ(ticks->property("lit").toInt(), 9);
    EXPECT_DOUBLE_EQ(bar->width(), 80);
    expectWarningFree(qml);
}

TEST(LumenoGaugeViews, EveryGaugeInBothAppearances)
{
    for (const bool isDark : {false, true}) {
        // A fresh harness per appearance keeps the warnings of one pass out of the other. It is
        // declared before the view, so the view is destroyed first.
        QmlHarness qml;
        const QByteArray dark = isDark ? "true" : "false";
        // The gauges bind to page.isDark because each has an isDark property of its own: a bare
        // isDark there would refer to itself.
        const auto view = createInline(qml, R"(
            Rectangle { id: page; width: 560; height: 300; color: Lumeno.palette(isDark).sand
                property bool isDark: )" + dark +
                                                R"(
                LumenoScoreRing { objectName: 'full'; x: 10; y: 10; value: 100; animated: false; label: 'santé'
                                  color: Lumeno.palette(page.isDark).good; isDark: page.isDark }
                LumenoScoreRing { objectName: 'empty'; x: 140; y: 10; value: -5; animated: false
                                  isDark: page.isDark }
                LumenoTickGauge { objectName: 'ticks'; x: 270; y: 10; fraction: 0.5; ticks: 36; animated: false
                                  centerText: '50 %'; color: Lumeno.palette(page.isDark).amber; isDark: page.isDark }
                LumenoUnavailableRing { objectName: 'unavailable'; x: 400; y: 10; isDark: page.isDark }
                LumenoMiniRing { objectName: 'mini'; x: 10; y: 150; value: 72; animated: false; isDark: page.isDark }
                LumenoGhostBars { objectName: 'bars'; x: 80; y: 150; width: 120; height: 40; animated: false
                                  values: [0.2, 1.5, -0.2, 0.6]; isDark: page.isDark }
                LumenoAbsoluteBar { objectName: 'bar'; x: 220; y: 170; width: 200; fraction: 0.4
                                    marks: [0.5, 1.1, NaN]; animated: false; isDark: page.isDark }
                LumenoTrend { objectName: 'rise'; x: 440; y: 160; delta: '+3 pts'; up: true; goodWhenUp: false
                              isDark: page.isDark }
                LumenoTrend { objectName: 'fall'; x: 440; y: 190; delta: '<b>-2</b>'; up: false; goodWhenUp: false
                              isDark: page.isDark }
            })");
        ASSERT_TRUE(view) << qml.errors().toStdString();
        const QImage image = qml.render(view.get());
        ASSERT_FALSE(image.isNull());
        // The image may have more pixels than the page has units. At a ratio of 2, point (60, 5)
        // of the ring placed at (10, 10) is scene point (70, 15) and pixel (140, 30).
        const double dpr = image.width() / 560.0;
        const auto pixel = [&](const char* name, double x, double y) {
            // Points are relative to the named item and may lie outside it, as the negative y used
            // for the absolute bar does.
            const QPointF p = find(view.get(), QLatin1String(name))->mapToScene({x, y}) * dpr;
            return image.pixelColor(int(p.x()), int(p.y()));
        };
        // Expected colours are written out rather than read from Lumeno.palette, so a changed
        // palette entry fails here.
        const QColor sunken = isDark ? QColor(0x19, 0x15, 0x10) : QColor(0xF3, 0xEB, 0xDC);
        const QColor good = isDark ? QColor(0x2E, 0xD6, 0xA0) : QColor(0x13, 0xB9, 0x81);
        const QColor alert = isDark ? QColor(0xFF, 0x6A, 0x5C) : QColor(0xF2, 0x56, 0x4A);
        const QColor sand = isDark ? QColor(0x15, 0x12, 0x0D) : QColor(0xFA, 0xF4, 0xEA);
        // Ring of 120 with a 10-point line: the top of the arc is lit at 100, bare track at −5; the gap at the
        // bottom is page.
        EXPECT_EQ(pixel("full", 60, 5), good);
        // y = 5 is the middle of the 10-point line, away from its smoothed edges.
        EXPECT_EQ(pixel("empty", 60, 5), sunken);
        EXPECT_EQ(pixel("full", 60, 115), sand);
        // Only the arc stops at zero; the value shown keeps its sign.
        EXPECT_EQ(find(view.get(), u"empty"_s)->property("shown").toInt(), -5);
        // The unavailable ring: a track and a dash, no digit anywhere in it.
        EXPECT_EQ(pixel("unavailable", 60, 5), sunken);
        EXPECT_TRUE(QmlHarness::showsText(find(view.get(), u"unavailable"_s), u"—"_s));
        // Ghost bars: the second value (1.5) stands whole, the third (−0.2) leaves its ghost alone.
        EXPECT_EQ(pixel("bars", 45, 2), isDark ? QColor(0xF4, 0xAD, 0x3F) : QColor(0xE8, 0x9A, 0x2B));
        // Four values share a width of 120, so each column takes 30 and x = 75 is the middle of
        // the third. At y = 38 of 40, even a very short bar would cover the ghost.
        EXPECT_EQ(pixel("bars", 75, 38), sunken);
        // The absolute bar: a mark in the middle reaching above it.
        EXPECT_NE(pixel("bar", 100.5, -3), sand);
        // The mark at 0.5 of 200 stands at x = 100. At x = 60 the same height shows bare page, so
        // what is seen above the bar is the mark and not a taller bar.
        EXPECT_EQ(pixel("bar", 60, -3), sand);
        // Trends: a rise that is bad news in the alert colour, a fall that is good in the good one; the delta is
        // plain text.
        EXPECT_EQ(find(find(view.get(), u"rise"_s), u"arrow"_s)->property("color").value<QColor>(), alert);
        // The colour depends on whether up matches goodWhenUp, not on the direction alone: here
        // both are false, so the fall counts as good.
        EXPECT_EQ(find(find(view.get(), u"fall"_s), u"arrow"_s)->property("color").value<QColor>(), good);
        EXPECT_EQ(find(find(view.get(), u"fall"_s), u"arrow"_s)->property("text").toString(), u"▼"_s);
        // Plain text keeps the tags in '<b>-2</b>' visible as characters instead of turning the
        // delta bold.
        EXPECT_EQ(find(find(view.get(), u"fall"_s), u"delta"_s)->property("textFormat").toInt(), Qt::PlainText);
        expectWarningFree(qml);
    }
}
