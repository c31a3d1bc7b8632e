/*
 * Checks the mascot artwork and the views built round it at two levels: values computed without a
 * scene, such as image names, loader texts, glow pixels and the owl's outline, and small QML
 * scenes read back through their items' object names. The scene tests look items up with find(),
 * so those object names are part of what is tested. They share one process-wide state, the
 * reduce-motion flag of V5MotionValues, which the fixture puts back after each test. A test that
 * depends on the flag sets it before it creates its view, and the scene tests look for QML
 * warnings last.
 */
#include "Defaults/Defaults.h"
#include "Design/Lumeno.h"
#include "Design/LumenoViews.h"
#include "Design/MascotViews.h"
#include "Design/V5/V5MotionValues.h"
#include "QmlHarness.h"
#include "Shell/V5DashboardRules.h"
#include "SteppedAnimations.h"
#include "V5InlineQml.h"
#include "V5QmlWarnings.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace {
// Depth-first search that returns the first match, the root itself included. A missing name gives
// null, and most callers use the result directly, so a name looked up here has to exist in the
// scene.
QQuickItem* find(QObject* root, const QString& name)
{
    // A window is not an item: its items hang below contentItem, so the search moves there before
    // any name is compared.
    if (auto* window = qobject_cast<QQuickWindow*>(root)) root = window->contentItem();
    if (root->objectName() == name) return qobject_cast<QQuickItem*>(root);
    // childItems() follows the visual tree, which also holds the items a repeater creates.
    if (auto* item = qobject_cast<QQuickItem*>(root))
        for (QQuickItem* child : item->childItems())
            if (QQuickItem* found = find(child, name)) return found;
    return nullptr;
}

// The reduce-motion flag sits in a singleton that outlives a test. TearDown also runs after a
// failed ASSERT has left the body early, so the next test starts with motion on.
class ResetMotion : public testing::Test {
protected:
    void TearDown() override { V5MotionValues::instance()->setReduce(false); }
};
}  // namespace

// In these rows a stored 1 gives the light image and a stored 2 the dark one whatever the desktop
// says, while a stored 0 under a dark desktop and no stored value under a light one go with the
// desktop.
TEST(LumenoMascot, TheThemeRuleChoosesTheImageOfTheLoaderAndTheWaitingIndicator)
{
    struct Case {
        std::optional<int> theme;
        bool desktopIsDark;
        const char *loader, *waiting;
    };
    const Case cases[] = {
        {std::nullopt, false, "orvanel-animated-light-256", "orvanel-animated-light-128"},
        {0, true, "orvanel-animated-dark-256", "orvanel-animated-dark-128"},
        {1, true, "orvanel-animated-light-256", "orvanel-animated-light-128"},
        {2, false, "orvanel-animated-dark-256", "orvanel-animated-dark-128"},
        {2, true, "orvanel-animated-dark-256", "orvanel-animated-dark-128"},
        {1, false, "orvanel-animated-light-256", "orvanel-animated-light-128"},
    };
    for (const Case& c : cases) {
        // Each row gets its own empty folder, so a theme stored by one row cannot reach the next.
        QTemporaryDir folder;
        Defaults defaults{Defaults::kStandardSuite, folder.path().toStdString()};
        // The nullopt row writes nothing at all, which tests a missing key rather than a stored 0.
        if (c.theme) defaults.setValue(V5DashboardRules::kThemeKey, *c.theme);
        const bool isDark = V5DashboardRules::isDark(defaults, c.desktopIsDark);
        // Both sizes take the same isDark, so the loader and the waiting indicator cannot end up
        // in different themes. In the failure message -1 stands for no stored theme.
        EXPECT_EQ(Lumeno::mascotImage(isDark, 256), QLatin1String(c.loader)) << c.theme.value_or(-1) << c.desktopIsDark;
        EXPECT_EQ(Lumeno::mascotImage(isDark, 128), QLatin1String(c.waiting))
            << c.theme.value_or(-1) << c.desktopIsDark;
    }
    // The mascot takes 0.47 of the indicator's size: 148 × 0.47 = 69.56.
    EXPECT_DOUBLE_EQ(Lumeno::waitingMascotSide(148), 69.56);
}

TEST(LumenoScanLoaderLook, AProgressThatIsNotANumberFillsTheBarWithoutAPercentage)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(Lumeno::scanLoaderTexts(u"Scan"_s, nan, std::nullopt, false).percent, QString());
    EXPECT_EQ(Lumeno::scanLoaderFill(nan), 1);
    // From QML: undefined is no progress (a sweep); a negative share is a measured, empty bar that reads it.
    const LumenoScanLoaderLook none = LumenoValues::scanLoader(u"Scan"_s, QVariant(), -1, 0, false);
    EXPECT_FALSE(none.isMeasured);
    EXPECT_EQ(none.percent, QString());
    const LumenoScanLoaderLook negative = LumenoValues::scanLoader(u"Scan"_s, -0.1, -1, 0, false);
    EXPECT_TRUE(negative.isMeasured);
    // The text and the bar part ways below zero: the text keeps -0.1 × 100 = -10, while the fill
    // stops at 0.
    EXPECT_EQ(negative.percent, u"-10 %"_s);
    EXPECT_EQ(negative.fill, 0);
    const LumenoScanLoaderLook counted = LumenoValues::scanLoader(u"Scan"_s, 0.4, 12, 340, false);
    // The counter comes in two pieces. Joining them checks the wording and leaves open where the
    // split falls.
    EXPECT_EQ(counted.counterDone + counted.counterRest, u"12 / 340 apps"_s);
    EXPECT_EQ(counted.percent, u"40 %"_s);
}

TEST(LumenoMascot, TheGlowFollowsThePicturesOpaquePartsBeyondItsEdge)
{
    // The opaque part is the square from 20 to 59 on both axes, which leaves a transparent rim of
    // 20 pixels for the glow to spread into.
    QImage picture(80, 80, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    for (int y = 20; y < 60; ++y)
        for (int x = 20; x < 60; ++x) picture.setPixel(x, y, qRgba(255, 255, 255, 255));
    QColor amber(0xE8, 0x9A, 0x2B);
    amber.setAlphaF(0.26f);
    const QImage glow = GIFImageView::glowOf(picture, amber, 9, 18);
    // The last argument is a margin added on every side: 80 + 2 × 18 = 116. A picture pixel (x, y)
    // therefore sits at (x + 18, y + 18) in the glow, and the centre (40, 40) at (58, 58).
    ASSERT_EQ(glow.size(), QSize(116, 116));
    // The glow's channels are multiplied by its alpha and pixel() returns them as stored. Without
    // the division red would read about 0xE8 × 0.26 = 60.
    const QColor centre = QColor::fromRgba(qUnpremultiply(glow.pixel(58, 58)));
    EXPECT_NEAR(centre.alpha(), 0.26 * 255, 12);  // about the opacity asked for over the opaque part
    // At an alpha near 66 one stored step is worth about 255 / 66 ≈ 4 levels after the division,
    // so rounding alone can shift a channel by about 2.
    EXPECT_NEAR(centre.red(), 0xE8, 3);
    EXPECT_NEAR(centre.green(), 0x9A, 3);
    // The opaque square starts at row 18 + 20 = 38 of the glow, so row 35 is three pixels above
    // its edge. The point (1, 1) is 37 pixels from the square on both axes, beyond the glow's
    // reach.
    const int justOutside = qAlpha(glow.pixel(58, 18 + 20 - 3)), farOut = qAlpha(glow.pixel(1, 1));
    EXPECT_GT(justOutside, 0);  // the glow spreads past the opaque part's edge
    EXPECT_LT(justOutside, qAlpha(glow.pixel(58, 58)));
    EXPECT_EQ(farOut, 0);
}

TEST(LumenoOwlGeometry, TheSilhouetteOnItsGrid)
{
    // At 352 the path is in the grid's own units, so the figures below need no scaling. The
    // expected bottom is 239 + 35.36 - 4.14 = 270.21.
    const QPainterPath hull = LumenoOwlGeometry::hull(352);
    // The beak's lower corner: 25√2 below its centre, less what the corner's radius of 10 rounds off.
    EXPECT_NEAR(hull.boundingRect().bottom(), 239 + 25 * std::sqrt(2.0) - 10 * (std::sqrt(2.0) - 1), 0.01);
    // Besides three centre points, this takes points 74 away from two of them. With the points 77
    // away in the next loop, they pin the outline between those two distances.
    for (const QPointF inside : {QPointF(183, 239), QPointF(96, 147), QPointF(270.5, 148.5), QPointF(96, 147 - 74),
                                 QPointF(270.5 + 74, 148.5)})
        EXPECT_TRUE(hull.contains(inside)) << inside.x() << "," << inside.y();
    for (const QPointF outside : {QPointF(96 - 77, 147), QPointF(270.5 + 77, 148.5), QPointF(183, 239 + 37)})
        EXPECT_FALSE(hull.contains(outside)) << outside.x() << "," << outside.y();
    // Drawn at half size, everything halves.
    EXPECT_TRUE(LumenoOwlGeometry::hull(176).contains(QPointF(91.5, 119.5)));
}

TEST_F(ResetMotion, AWatermarkOverhangsItsCornerAndLetsClicksThrough)
{
    QmlHarness qml;
    const auto view = createInline(qml, R"(
        Window { width: 600; height: 400
            Item { objectName: 'card'; x: 100; y: 50; width: 300; height: 200
                property int taps: 0
                MouseArea { anchors.fill: parent; onClicked: parent.taps += 1 }
                LumenoWatermark { objectName: 'trailing' }
                LumenoWatermark { objectName: 'leading'; trailing: false } } })");
    ASSERT_TRUE(view) << qml.errors().toStdString();
    auto* window = qobject_cast<QQuickWindow*>(view.get());
    // The window has to be shown and exposed before a mouse click can be delivered to it.
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    QQuickItem* trailing = find(window, u"trailing"_s);
    QQuickItem* leading = find(window, u"leading"_s);
    // The owl is 210 by 188 and overhangs by 36 sideways and 44 downwards, so in the 300 by 200
    // card it stands at (126, 56).
    EXPECT_EQ(trailing->position(), QPointF(300 - 210 + 36, 200 - 188 + 44));
    EXPECT_EQ(leading->position(), QPointF(-36, 200 - 188 + 44));
    EXPECT_EQ(trailing->size(), QSizeF(210, 188));
    // This is (280, 190) in the card, inside both the card and the trailing owl's box. The owls
    // are declared after the mouse area and lie above it, so a count of 1 shows that the click
    // passed through.
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(100 + 280, 50 + 190));  // on the trailing owl
    EXPECT_EQ(find(window, u"card"_s)->property("taps").toInt(), 1);
    expectWarningFree(qml);
}

TEST_F(ResetMotion, TheWaitingIndicatorTurnsWhileShownAndLiesStillUnderReduceMotion)
{
    for (const bool reduce : {false, true}) {
        V5MotionValues::instance()->setReduce(reduce);
        // Declared before the engine and the view, the stepped clock is destroyed after them.
        SteppedAnimations clock;
        QmlHarness qml;
        const auto view = createInline(qml, R"(
            Window { width: 300; height: 300
                LumenoWaiting { objectName: 'waiting'; x: 50; y: 20; size: 148; label: 'Je regarde <b>ta</b> machine…' } })");
        ASSERT_TRUE(view) << qml.errors().toStdString();
        auto* window = qobject_cast<QQuickWindow*>(view.get());
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        QQuickItem* arc = find(window, u"arc"_s);
        clock.step(0);
        clock.step(375);
        if (reduce) {
            // Under reduce motion the arc is longer, 0.75 against 0.18, and does not turn.
            EXPECT_EQ(arc->property("trim").toDouble(), 0.75);
            EXPECT_EQ(arc->rotation(), 0);
            EXPECT_FALSE(find(window, u"mascot"_s)->property("animates").toBool());
        } else {
            EXPECT_EQ(arc->property("trim").toDouble(), 0.18);
            EXPECT_NEAR(arc->rotation(), 90, 2);  // a quarter of the 1.5-s turn, linear
            EXPECT_TRUE(find(window, u"mascot"_s)->property("animates").toBool());
        }
        EXPECT_DOUBLE_EQ(find(window, u"mascot"_s)->property("size").toDouble(), 69.56);
        EXPECT_EQ(find(window, u"caption"_s)->property("text").toString(), u"Je regarde <b>ta</b> machine…"_s);
        // The text property would read the same with markup interpreted, so the format is checked
        // too.
        EXPECT_EQ(find(window, u"caption"_s)->property("textFormat").toInt(), Qt::PlainText);
        expectWarningFree(qml);
    }
}

TEST_F(ResetMotion, TheScanLoaderInItsPlacementsAndStates)
{
    for (const bool isDark : {false, true}) {
        for (const bool reduce : {false, true}) {
            // The flag is set before the scene exists, so the loaders are created under it.
            V5MotionValues::instance()->setReduce(reduce);
            QmlHarness qml;
            const QByteArray dark = isDark ? "true" : "false";
            const auto view = createInline(qml, R"(
                Item { width: 1200; height: 700
                    LumenoScanLoader { objectName: 'popup'; x: 0; y: 0; width: 600; height: 700; popup: true
                        title: 'Je passe tes apps en revue'; phase: 'Lecture des paquets'; progress: 0.4
                        done: 12; total: 340; isDark: )" +
                                                    dark + R"( }
                    LumenoScanLoader { objectName: 'zone'; x: 600; y: 0; width: 600; height: 350
                        title: 'Je regarde ce qui démarre'; isDark: )" +
                                                    dark + R"( }
                    LumenoScanLoader { objectName: 'done'; x: 600; y: 350; width: 600; height: 350
                        title: 'Je regarde'; progress: 0.6; finished: true; isDark: )" +
                                                    dark + R"( } })");
            ASSERT_TRUE(view) << qml.errors().toStdString();
            const QImage image = qml.render(view.get());
            ASSERT_FALSE(image.isNull());
            // The three loaders use the same inner names, such as panel and mascot, so each inner
            // search starts from its own loader.
            QQuickItem* popup = find(view.get(), u"popup"_s);
            QQuickItem* zone = find(view.get(), u"zone"_s);
            QQuickItem* done = find(view.get(), u"done"_s);
            EXPECT_EQ(find(popup, u"panel"_s)->width(), 356);
            EXPECT_EQ(find(zone, u"panel"_s)->width(), 320);
            EXPECT_TRUE(QmlHarness::showsText(popup, u"40 %"_s));
            EXPECT_TRUE(QmlHarness::showsText(popup, u"Lecture des paquets"_s));
            EXPECT_TRUE(QmlHarness::showsText(zone, u"100 % local"_s));
            EXPECT_TRUE(QmlHarness::showsText(done, u"Analyse terminée"_s));
            EXPECT_TRUE(QmlHarness::showsText(done, u"c'est prêt"_s));
            // Finishing replaces the percentage with words, yet the bar keeps the progress it was
            // given: 320 × 0.6 = 192 wide.
            EXPECT_FALSE(QmlHarness::showsText(done, u"60 %"_s));
            EXPECT_DOUBLE_EQ(find(done, u"barFill"_s)->width(), 320 * 0.6);
            // Without a phase the bar sits 18 points under the title.
            QQuickItem* title = find(zone, u"title"_s);
            QQuickItem* bar = find(zone, u"progressBar"_s);
            // Both edges are mapped into the loader before subtracting, because the title and the
            // bar need not share a parent.
            EXPECT_DOUBLE_EQ(bar->mapToItem(zone, {0, 0}).y() - title->mapToItem(zone, {0, title->height()}).y(), 18);
            EXPECT_EQ(find(zone, u"stillRing"_s)->isVisible(), reduce);
            EXPECT_EQ(find(zone, u"mascot"_s)->property("name").toString(),
                      isDark ? u"orvanel-animated-dark-256"_s : u"orvanel-animated-light-256"_s);
            expectWarningFree(qml);
        }
    }
}
