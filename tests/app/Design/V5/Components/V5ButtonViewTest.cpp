/*
 * Drives real buttons in a QML window with simulated mouse events and compares the drawn pixels,
 * sizes and click counts with the expected style. Each test gets a freshly loaded host from the
 * fixture, finds buttons by name and usually ends by checking that QML gave no warnings. Tests
 * that read colours or sizes during a press either turn on Reduce Motion, so that changes are
 * immediate, or step the animations by hand.
 */
#include "V5ControlViewsSupport.h"

#include <QSignalSpy>

using namespace V5ControlTest;

namespace {
class V5ButtonView : public testing::Test {
protected:
    // A failed assertion here also skips the test body, so the tests can use `window` without
    // checking it.
    void SetUp() override
    {
        host = qml.create(sourceUrl("ButtonHost.qml"));
        ASSERT_TRUE(host) << qml.errors().toStdString();
        window = qobject_cast<QQuickWindow*>(host.get());
        ASSERT_NE(window, nullptr);
    }
    QQuickItem* button(const char* name) { return item(host.get(), QString::fromLatin1(name)); }
    // A point of the button's fill, clear of the label and of the hairline.
    QColor fillOf(const char* name)
    {
        QQuickItem* b = button(name);
        return pixelAt(grab(window), b->mapToScene(QPointF(5, b->height() / 2)));
    }

    // Declared before `host`, so the harness outlives the objects loaded through it.
    QmlHarness qml;
    std::unique_ptr<QObject> host;
    // Borrowed from `host`, which owns the window.
    QQuickWindow* window = nullptr;
};

// Fills at rest and while pressed over the canvas, light and dark, from the token table (quiet is transparent at
// rest, so the canvas shows: ECEBE7 light, 090A0D dark).
struct FillCase {
    const char* button;
    bool isDark;
    QRgb rest, pressed;
};
const FillCase kFillCases[] = {
    {"primary", false, 0xDD8A13, 0xDD8A13},  // pressed: the accent at 0.86 over the canvas, checked apart
    {"secondary", false, 0xF8F7F3, 0xFFFFFF},  {"secondary", true, 0x15181F, 0x1B1F28},
    {"quiet", false, 0xECEBE7, 0xDEDDD7},      {"quiet", true, 0x090A0D, 0x0E1116},
    {"destructive", true, 0x15181F, 0x1B1F28},
};
}  // namespace

TEST_F(V5ButtonView, FillsAtRestAndWhilePressed)
{
    const MotionSetting reduced(true);  // fills change at once
    for (const FillCase& c : kFillCases) {
        // All cases share one window and switch its appearance in place, which is why each press
        // is released before the next case begins.
        window->setProperty("isDark", c.isDark);
        QQuickItem* b = button(c.button);
        EXPECT_EQ(fillOf(c.button).rgb() & 0xFFFFFF, c.rest) << c.button << " dark " << c.isDark;
        QTest::mousePress(window, Qt::LeftButton, {}, centreOf(b));
        if (std::string_view(c.button) != "primary") {
            EXPECT_EQ(fillOf(c.button).rgb() & 0xFFFFFF, c.pressed) << c.button << " dark " << c.isDark;
        }
        QTest::mouseRelease(window, Qt::LeftButton, {}, centreOf(b));
    }
    expectNoWarnings(qml);
}

TEST_F(V5ButtonView, PressedPrimaryFadesItsAccentOverTheCanvas)
{
    const MotionSetting reduced(true);
    QQuickItem* b = button("primary");
    QTest::mousePress(window, Qt::LeftButton, {}, centreOf(b));
    // Read while the button is still held down. For red, 0.86 × 221 + 0.14 × 236 is about 223, or
    // DF.
    const QColor pressed = fillOf("primary");
    // 0.86 of DD8A13 over ECEBE7: DF 98 31, give or take rounding.
    EXPECT_NEAR(pressed.red(), 0xDF, 1);
    EXPECT_NEAR(pressed.green(), 0x98, 1);
    EXPECT_NEAR(pressed.blue(), 0x31, 1);
    QTest::mouseRelease(window, Qt::LeftButton, {}, centreOf(b));
    // After the release the plain accent must be back, with nothing left of the faded state.
    EXPECT_EQ(fillOf("primary").rgb() & 0xFFFFFF, 0xDD8A13u);
}

TEST_F(V5ButtonView, HoverChangesNothingAndAClickReachesTheHandlerOnce)
{
    QQuickItem* b = button("secondary");
    const QImage before = grab(window);
    QTest::mouseMove(window, centreOf(b));
    // Compares the whole window, so a hover effect anywhere in it would show up, not just one on
    // the fill.
    EXPECT_EQ(grab(window), before);
    // Connects by signal name, since the button is held here as a plain QQuickItem, which has no
    // clicked signal to point to.
    QSignalSpy clicked(button("primary"), SIGNAL(clicked()));
    QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(button("primary")));
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_EQ(window->property("primaryClicks").toInt(), 1);
    // The rounded rectangle is the hit area, not only the label: a click near the edge counts too.
    QTest::mouseClick(window, Qt::LeftButton, {}, button("primary")->mapToScene(QPointF(3, 3)).toPoint());
    EXPECT_EQ(window->property("primaryClicks").toInt(), 2);
    expectNoWarnings(qml);
}

TEST_F(V5ButtonView, DisabledIgnoresClicksAndFadesKeepingItsAccent)
{
    QQuickItem* disabled = button("disabled");
    QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(disabled));
    EXPECT_EQ(window->property("disabledClicks").toInt(), 0);
    EXPECT_DOUBLE_EQ(disabled->opacity(), 0.45);
    // The look keeps the full accent; the fading comes from the item's opacity alone, so the
    // colour is not dimmed twice.
    EXPECT_EQ(disabled->property("look").value<V5ButtonLook>().fill, QColor(0xDD, 0x8A, 0x13));
    // 0.45 of DD8A13 over ECEBE7: E5 BF 88, give or take rounding.
    const QColor drawn = fillOf("disabled");
    EXPECT_NEAR(drawn.red(), 0xE5, 1);
    EXPECT_NEAR(drawn.green(), 0xBF, 1);
    EXPECT_NEAR(drawn.blue(), 0x88, 1);
    expectNoWarnings(qml);
}

TEST_F(V5ButtonView, ReduceMotionKeepsThePressedSize)
{
    const MotionSetting reduced(true);
    QQuickItem* b = button("secondary");
    QTest::mousePress(window, Qt::LeftButton, {}, centreOf(b));
    // Confirms that the press arrived. Without it, a missed click would also leave the scale at
    // 1.0 and the test would pass for nothing.
    EXPECT_TRUE(b->property("down").toBool());
    EXPECT_DOUBLE_EQ(b->scale(), 1.0);
    QTest::mouseRelease(window, Qt::LeftButton, {}, centreOf(b));
}

TEST_F(V5ButtonView, PressShrinksTheButtonOverAStandardStep)
{
    const MotionSetting animated(false);
    SteppedAnimations animations;
    QQuickItem* b = button("secondary");
    QTest::mousePress(window, Qt::LeftButton, {}, centreOf(b));
    EXPECT_DOUBLE_EQ(b->scale(), 1.0);  // the animation has only started
    animations.step(75);
    // Partway through, the scale must lie strictly between its two ends, which shows that it moves
    // gradually and does not jump.
    EXPECT_GT(b->scale(), 0.985);
    EXPECT_LT(b->scale(), 1.0);
    animations.step(200);
    EXPECT_DOUBLE_EQ(b->scale(), 0.985);
    QTest::mouseRelease(window, Qt::LeftButton, {}, centreOf(b));
    animations.step(200);
    // The release is animated too, so the full size returns only after the clock has been stepped
    // again.
    EXPECT_DOUBLE_EQ(b->scale(), 1.0);
    expectNoWarnings(qml);
}

TEST_F(V5ButtonView, FullWidthStretchesOthersHugTheirLabelAtLeast32High)
{
    QQuickItem* full = button("fullWidth");
    QQuickItem* hugging = button("hugging");
    EXPECT_DOUBLE_EQ(full->width(), 160.0);
    QQuickItem* label = textItem(hugging, QStringLiteral("Ok"));
    ASSERT_NE(label, nullptr);
    // The expected width comes from the label's own measured width plus 24 of padding, so the
    // check does not depend on the font in use.
    EXPECT_DOUBLE_EQ(hugging->width(), label->implicitWidth() + 24);
    // Shows that this button is not stretched to the 160 that the full-width one fills.
    EXPECT_LT(hugging->width(), 160.0);
    EXPECT_DOUBLE_EQ(hugging->height(), 32.0);
    expectNoWarnings(qml);
}
