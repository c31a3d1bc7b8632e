/*
 * Renders the banner from QML and checks its texts, its layout and its link to the timeline that
 * drives it. The seconds come in as a property, and a click on Annuler goes out as a signal. In
 * the last test the timeline sits between clock and banner: it passes the seconds on at a tick and
 * takes the cancel.
 */
#include "Design/V5/Components/V5UndoTimeline.h"

#include "ManualClock.h"
#include "V5ControlViewsSupport.h"

#include <QQmlExpression>
#include <QSignalSpy>

#include <chrono>

using namespace V5ControlTest;
using namespace std::chrono_literals;

namespace {
const QString kMessage = QStringLiteral("Fermeture de Notes");

class V5UndoBannerView : public testing::Test {
protected:
    // Replaces the view held so far, so a banner from an earlier call must not be used after the
    // next one. The result is null when creation fails: an ASSERT cannot be used in a function
    // that returns a value, so the check here does not stop the test.
    QQuickItem* create(qint64 seconds)
    {
        view = qml.create(QStringLiteral("qrc:/Orvanel/V5UndoBanner.qml"),
                          {{"message", kMessage}, {"secondsRemaining", seconds}});
        EXPECT_TRUE(view) << qml.errors().toStdString();
        auto* banner = qobject_cast<QQuickItem*>(view.get());
        if (banner) qml.render(banner);
        return banner;
    }
    QString accessibleName(QQuickItem* banner)
    {
        return qml.evaluate(banner, QStringLiteral("Accessible.name")).toString();
    }
    QmlHarness qml;
    std::unique_ptr<QObject> view;
};
}  // namespace

TEST_F(V5UndoBannerView, ShowsTheSecondsAsGivenAndStillOffersAnnulerAtZero)
{
    for (const qint64 seconds : {5, 1, 0}) {
        QQuickItem* banner = create(seconds);
        ASSERT_NE(banner, nullptr);
        EXPECT_TRUE(QmlHarness::showsText(banner, kMessage));
        EXPECT_TRUE(QmlHarness::showsText(banner, QString::number(seconds) + QStringLiteral(" s")));
        EXPECT_TRUE(QmlHarness::showsText(banner, QStringLiteral("Annuler")));
        EXPECT_EQ(accessibleName(banner), kMessage + QStringLiteral(". Annulation possible pendant ") +
                                              QString::number(seconds) + QStringLiteral(" secondes."));
    }
    expectNoWarnings(qml);
}

TEST_F(V5UndoBannerView, ACardWithTheCountdownAndButtonAtTheTrailingEdge)
{
    QQuickItem* banner = create(5);
    banner->setWidth(480);
    QQuickItem* button = textItem(banner, QStringLiteral("Annuler"));
    QQuickItem* countdown = textItem(banner, QStringLiteral("5 s"));
    QQuickItem* message = textItem(banner, kMessage);
    const QImage image = grab(banner->window());
    const double buttonRight = button->mapToItem(banner, QPointF(button->width(), 0)).x();
    // Worked from the right: 480 - 12 of padding = 468 for the button's right edge; the button's
    // width and 12 of spacing further left, the countdown ends.
    EXPECT_DOUBLE_EQ(buttonRight, 480.0 - 12);
    EXPECT_DOUBLE_EQ(countdown->mapToItem(banner, QPointF(countdown->width(), 0)).x(),
                     buttonRight - button->width() - 12);
    EXPECT_DOUBLE_EQ(message->mapToItem(banner, QPointF(0, 0)).x(), 12.0 + 22 + 12);  // after the 22-point icon
    // The raised fill of the card (dark by default) between the message and the countdown.
    const QPointF gap = banner->mapToScene(QPointF(300, banner->height() / 2));
    EXPECT_EQ(pixelAt(image, gap).rgb() & 0xFFFFFF, 0x1B1F28u);
    // At its own width the flexible gap keeps at least 12 plus the spacing on each side.
    banner->setWidth(banner->implicitWidth());
    // A new frame lets the layout settle at the new width before it is measured. The 36 below is
    // the gap's least 12 plus 12 of spacing on either side.
    grab(banner->window());
    const double messageRight = message->mapToItem(banner, QPointF(message->width(), 0)).x();
    EXPECT_DOUBLE_EQ(countdown->mapToItem(banner, QPointF(0, 0)).x() - messageRight, 36.0);
    expectNoWarnings(qml);
}

TEST_F(V5UndoBannerView, OwnerTimelineRedrawsItAndAnnulerStopsTheGestureOnce)
{
    ManualClock clock;
    V5UndoTimeline timeline(clock);
    QSignalSpy committed(&timeline, &V5UndoTimeline::committed);
    QSignalSpy cancelled(&timeline, &V5UndoTimeline::cancelled);
    // Armed before the banner is created, so that the banner starts from a running countdown.
    timeline.arm();
    QQuickItem* banner = create(timeline.secondsRemaining());
    QObject::connect(&timeline, &V5UndoTimeline::secondsRemainingChanged, banner,
                     [&] { banner->setProperty("secondsRemaining", qint64(timeline.secondsRemaining())); });
    // undoRequested is declared in QML and has no C++ member to point at, hence the connection by
    // name.
    QObject::connect(banner, SIGNAL(undoRequested()), &timeline, SLOT(cancel()));
    clock.advance(2s);
    // The tick has the timeline take in the moved clock and report the change: 5 - 2 = 3.
    timeline.tick();
    EXPECT_TRUE(QmlHarness::showsText(banner, QStringLiteral("3 s")));
    QQuickWindow* window = banner->window();
    QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(textItem(banner, QStringLiteral("Annuler"))));
    // The second click must not cancel again, and the tick 10 s later, well past the delay, must
    // not commit.
    QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(textItem(banner, QStringLiteral("Annuler"))));
    EXPECT_EQ(cancelled.count(), 1);
    clock.advance(10s);
    timeline.tick();
    EXPECT_EQ(committed.count(), 0);
    expectNoWarnings(qml);
}
