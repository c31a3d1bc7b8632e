// The confetti burst's view on the animation driver and clock the test moves, and the resources the end-of-timer
// pictures draw from: their symbols and the program's illustrations.

#include "V5MemeDeFin.h"
#include "V5NueeDeConfettisToile.h"

#include "Design/OrvanelControls.h"
#include "ManualClock.h"
#include "QmlHarness.h"
#include "SteppedAnimations.h"
#include "V5Icon.h"

#include <QCoreApplication>
#include <QImageReader>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// Views made in a test body are destroyed before the engine, the clock and the handle they point
// to, because the fixture outlives the body.
class ConfettiView : public testing::Test {
protected:
    // Builds a burst that began `secondsSinceStart` before the test clock's present: 0.5 places
    // `depart` half a second in the past. The properties go in at creation, so the view's first
    // evaluation already has its clock, start and seed.
    std::unique_ptr<QObject> make(double secondsSinceStart, quint64 seed, bool reduced = false,
                                  const QByteArray& source = "V5NueeDeConfettis { width: 200; height: 160 }")
    {
        QQmlComponent component(&qml.engine());
        // The two imports come first, so a `source` may open with further imports before its root
        // item.
        component.setData("import QtQuick\nimport Orvanel\n" + source, QUrl(QStringLiteral("burst.qml")));
        QVariantMap properties{
            {QStringLiteral("horloge"), QVariant::fromValue(&handle)},
            {QStringLiteral("depart"), clock.wallNow().secondsSinceReference() - secondsSinceStart},
            {QStringLiteral("graine"), QVariant::fromValue<quint64>(seed)},
        };
        // Left out unless asked for, so the view's own default applies. A custom root without this
        // property must therefore be made with `reduced` false.
        if (reduced) properties.insert(QStringLiteral("mouvementReduit"), true);
        std::unique_ptr<QObject> view(component.createWithInitialProperties(properties));
        EXPECT_TRUE(view) << component.errorString().toStdString();
        return view;
    }
    static V5NueeDeConfettisToile* canvas(QObject* view)
    {
        // Searches below the root and gives null when no canvas is there, hence the assertions
        // before its result is used.
        return view ? view->findChild<V5NueeDeConfettisToile*>() : nullptr;
    }
    // One pixel format for all frames, so that comparing two images compares their pixels alone.
    QImage frame(QObject* view) { return qml.render(view).convertToFormat(QImage::Format_ARGB32); }
    // Pixels that differ from the same window with nothing in it.
    int paintedPixels(const QImage& image)
    {
        // The blank reference is rendered once per test, at the first count, and kept in
        // `m_empty`.
        if (m_empty.isNull()) {
            QQmlComponent component(&qml.engine());
            component.setData("import QtQuick\nItem { width: 200; height: 160 }", QUrl(QStringLiteral("empty.qml")));
            const std::unique_ptr<QObject> empty(component.create());
            m_empty = frame(empty.get());
        }
        // The loop reads both images at the same coordinates, so their sizes must agree.
        EXPECT_EQ(image.size(), m_empty.size());
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) count += image.pixel(x, y) != m_empty.pixel(x, y);
        return count;
    }
    void advance(std::chrono::milliseconds by)
    {
        // The clock moves first, so whatever the animation step triggers reads the new time.
        // Queued calls are then delivered, since no event loop runs between two checks.
        clock.advance(by);
        animations.step(by.count());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    }

    QmlHarness qml;
    SteppedAnimations animations;
    ManualClock clock;
    // Refers to `clock`, which must stay declared above it so that it is built earlier and
    // destroyed later.
    OrvanelClockHandle handle{clock};
    QImage m_empty;
};

}  // namespace

TEST_F(ConfettiView, OneSeedAndStartAlwaysDrawTheSameFrame)
{
    const auto first = make(0.5, 42);
    const auto second = make(0.5, 42);
    const auto other = make(0.5, 43);
    ASSERT_TRUE(first && second && other);
    EXPECT_TRUE(canvas(first.get())->anime());
    const QImage a = frame(first.get());
    EXPECT_GT(paintedPixels(a), 200);
    EXPECT_EQ(a, frame(second.get()));
    EXPECT_NE(a, frame(other.get()));
    // Later frames move, and still match.
    advance(400ms);
    // Both bursts read the same clock, so a single advance takes them from 0.5 s to 0.9 s
    // together.
    const QImage later = frame(first.get());
    EXPECT_NE(later, a);
    EXPECT_EQ(later, frame(second.get()));
    EXPECT_TRUE(qml.warnings().isEmpty()) << qml.errors().toStdString();
}

TEST_F(ConfettiView, UnderReducedMotionNothingIsDrawnOrScheduled)
{
    const auto view = make(0.5, 42, true);
    // The canvas item exists even under reduced motion; it just does not animate or paint.
    ASSERT_TRUE(canvas(view.get()));
    EXPECT_FALSE(canvas(view.get())->anime());
    EXPECT_EQ(paintedPixels(frame(view.get())), 0);
    advance(500ms);
    EXPECT_FALSE(canvas(view.get())->anime());
    EXPECT_EQ(paintedPixels(frame(view.get())), 0);
}

TEST_F(ConfettiView, ItRetiresThreeSecondsAfterItsStart)
{
    const auto late = make(5, 42);
    ASSERT_TRUE(canvas(late.get()));
    // Five seconds is past the three-second life, so the burst is over at creation, with no step
    // of clock or animation.
    EXPECT_TRUE(late->property("retiree").toBool());  // at once
    EXPECT_FALSE(canvas(late.get())->anime());
    EXPECT_EQ(paintedPixels(frame(late.get())), 0);

    const auto view = make(0, 42);
    ASSERT_TRUE(canvas(view.get()));
    advance(2000ms);
    EXPECT_GT(paintedPixels(frame(view.get())), 0);
    advance(900ms);  // by now the confetti have fallen out of sight, but the burst still runs
    EXPECT_FALSE(view->property("retiree").toBool());
    EXPECT_TRUE(canvas(view.get())->anime());
    // 2000 + 900 + 100 ms makes exactly 3000, which pins the end as inclusive: at 2900 the burst
    // still runs, at 3000 it is retired.
    advance(100ms);
    EXPECT_TRUE(view->property("retiree").toBool());
    EXPECT_FALSE(canvas(view.get())->anime());
    EXPECT_EQ(paintedPixels(frame(view.get())), 0);

    // Hidden before its end, its wait stops and it is over.
    const auto hidden = make(0, 42);
    ASSERT_TRUE(hidden);
    // No time passes here, so the change of visibility alone must retire the burst.
    hidden->setProperty("visible", false);
    EXPECT_TRUE(hidden->property("retiree").toBool());
}

TEST_F(ConfettiView, AClickOnTheBurstReachesWhatLiesBeneath)
{
    // `make` sets its initial properties on the root object, so the scene forwards them to the
    // burst by aliases. The burst is declared after the button and thus stacked over it, which is
    // what makes the clicks meaningful.
    const auto scene = make(0.5, 42, false, R"(
import QtQuick.Controls as Controls
Item {
    id: scene
    width: 200; height: 160
    property alias horloge: burst.horloge
    property alias depart: burst.depart
    property alias graine: burst.graine
    property int clicks: 0
    Controls.Button { anchors.fill: parent; onClicked: scene.clicks += 1 }
    V5NueeDeConfettis { id: burst; anchors.fill: parent }
})");
    ASSERT_TRUE(scene);
    QQuickWindow window;
    window.resize(200, 160);
    // This sets the visual parent only; `scene` still owns the item.
    qobject_cast<QQuickItem*>(scene.get())->setParentItem(window.contentItem());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // One click near the bottom centre and one near the top left, so a burst that blocked just
    // part of its area would lose a count.
    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(100, 150));
    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(30, 20));
    EXPECT_EQ(scene->property("clicks").toInt(), 2);
}

TEST(V5MemeDeFinResources, EverySymbolResolvesAndEveryIllustrationLoads)
{
    for (const V5Meme& meme : V5MemeDeFin::troupe()) {
        const auto glyph = V5Symbols::glyph(QString::fromStdString(meme.glyphe));
        EXPECT_TRUE(glyph) << meme.glyphe;
    }
    for (const V5Meme& meme : V5MemeDeFin::invitees()) {
        // Fatal on purpose: the optional is dereferenced in the lines below.
        ASSERT_TRUE(meme.invitee);
        QImageReader reader(QStringLiteral(":/Memes/%1.png").arg(QString::fromStdString(*meme.invitee)));
        const QImage image = reader.read();
        EXPECT_FALSE(image.isNull()) << *meme.invitee << ": " << reader.errorString().toStdString();
        EXPECT_EQ(image.size(), QSize(256, 256)) << *meme.invitee;
    }
}
