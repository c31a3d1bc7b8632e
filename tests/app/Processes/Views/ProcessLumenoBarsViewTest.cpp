// The first-generation process page's bulk bar and footer bar on the offscreen window, light and dark: their texts
// and colours, the alarm suffix, and each of the bulk bar's buttons acting once.

#include "Design/Lumeno.h"
#include "Design/LumenoViews.h"
#include "V5ControlViewsSupport.h"

#include <QQuickWindow>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace V5ControlTest;

namespace {
// The bool parameter is the appearance, true for dark, so each test below runs once per theme on a
// freshly created host.
class LumenoBars : public testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        host = qml.create(QStringLiteral("file://" ORVANEL_SOURCE_DIR "/tests/app/Processes/Views/LumenoBarsHost.qml"),
                          {{"isDark", GetParam()}});
        // A failed assertion in SetUp makes the framework skip the test body, so the tests use
        // `host` and `window` without checking them again.
        ASSERT_TRUE(host) << qml.errors().toStdString();
        window = qobject_cast<QQuickWindow*>(host.get());
        ASSERT_TRUE(window);
        // Grabbing and clicking need a window that is on screen, so the wait comes before any test
        // body.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    }
    // Reads a colour from the live item, through its bindings. A property that does not exist
    // yields an invalid colour, which equals no palette colour, so a renamed property fails the
    // comparison.
    QColor colourOf(const QString& name, const char* property = "color")
    {
        return item(host.get(), name)->property(property).value<QColor>();
    }

    // Declared before `host` because members are destroyed in reverse order: the page's objects go
    // first, while the harness that created them still exists.
    QmlHarness qml;
    std::unique_ptr<QObject> host;
    QQuickWindow* window = nullptr;
};
}  // namespace

TEST_P(LumenoBars, TheBulkBarShowsItsCountsOnInkAndEachButtonActsOnce)
{
    const LumenoPalette palette = LumenoPalette::of(GetParam());
    QQuickItem* bar = item(host.get(), u"bulkBar"_s);
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->property("color").value<QColor>(), palette.ink);
    EXPECT_TRUE(QmlHarness::showsText(window, u"2 sélectionnés"_s));
    EXPECT_TRUE(QmlHarness::showsText(window, u"· libérerait 1,5 Go"_s));
    EXPECT_EQ(colourOf(u"bulkCount"_s), palette.onInk);

    const QImage image = grab(window);
    // The point lies 4 pixels from the bar's left edge at half its height. It is mapped to scene
    // coordinates because the grabbed image covers the whole window.
    const QPointF inside = bar->mapToScene(QPointF(4, bar->height() / 2));
    EXPECT_EQ(pixelAt(image, inside).rgb(), palette.ink.rgb()) << "the bar is drawn on ink";

    // Both counters are read after each click: a button wired to the other's action, or firing
    // twice, shows up as a wrong count in one of them.
    QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(item(host.get(), u"uncheckAll"_s)));
    EXPECT_EQ(host->property("unchecks").toInt(), 1);
    EXPECT_EQ(host->property("closes").toInt(), 0);
    QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(item(host.get(), u"closeSelection"_s)));
    EXPECT_EQ(host->property("closes").toInt(), 1);
    EXPECT_EQ(host->property("unchecks").toInt(), 1);
    // The last click was on the close button. Had it taken the focus, Return or Space would press
    // it again and `closes` would go past 1.
    QTest::keyClick(window, Qt::Key_Return);
    QTest::keyClick(window, Qt::Key_Space);
    EXPECT_EQ(host->property("closes").toInt(), 1) << "no button takes the keyboard";
    expectNoWarnings(qml);
}

TEST_P(LumenoBars, TheFooterShowsLoopsAndZombiesInTheAlarmColourAndPlacesEachTextAsItIsSet)
{
    const LumenoPalette palette = LumenoPalette::of(GetParam());
    EXPECT_FALSE(item(host.get(), u"footerAlert"_s)->isVisible());
    EXPECT_EQ(colourOf(u"footerCounts"_s), palette.inkFaint);
    host->setProperty("alertSuffix", u" · 2 en boucle · 3 zombies"_s);
    host->setProperty("freshness", u"2 épinglés · relevé il y a 1 min"_s);
    QQuickItem* alert = item(host.get(), u"footerAlert"_s);
    EXPECT_TRUE(alert->isVisible());
    EXPECT_EQ(colourOf(u"footerAlert"_s), palette.alert);
    EXPECT_TRUE(QmlHarness::showsText(window, u"2 épinglés · relevé il y a 1 min"_s));
    QQuickItem* counts = item(host.get(), u"footerCounts"_s);
    QQuickItem* freshness = item(host.get(), u"footerFreshness"_s);
    QQuickItem* footer = item(host.get(), u"footer"_s);
    // Each new text is placed as it is set, before any frame: a piece moved later, while a frame lays the window out,
    // makes that frame ask for a second one.
    struct Texts {
        QString counts, alertSuffix, freshness;
    };
    // The steps change the width of the counts in both directions, remove the suffix and bring it
    // back, so a position kept from the previous step would be wrong in the next.
    const Texts steps[] = {
        {u"412 processus · 9 actifs · 6 apps ouvertes"_s, u" · 2 en boucle · 3 zombies"_s,
         u"2 épinglés · relevé il y a 1 min"_s},
        {u"412 processus · 10 actifs · 6 apps ouvertes"_s, u" · 2 en boucle · 3 zombies"_s,
         u"2 épinglés · relevé il y a 10 s"_s},
        {u"1412 processus · 10 actifs · 6 apps ouvertes"_s, QString(), u"relevé il y a 9 s"_s},
        {u"41 processus · 1 actifs · 1 apps ouvertes"_s, u" · 1 zombie"_s, u"relevé il y a 1 s"_s},
    };
    for (const Texts& step : steps) {
        host->setProperty("counts", step.counts);
        host->setProperty("alertSuffix", step.alertSuffix);
        host->setProperty("freshness", step.freshness);
        const QString context = step.counts + step.alertSuffix + u" | "_s + step.freshness;
        // The left padding is 13 pixels, with half a pixel allowed for fractional text widths.
        EXPECT_NEAR(counts->mapToItem(footer, QPointF(0, 0)).x(), 13, 0.5) << context.toStdString();
        if (!step.alertSuffix.isEmpty()) {
            EXPECT_NEAR(alert->x(), counts->x() + counts->width(), 0.5)
                << "the suffix follows the counts: " << context.toStdString();
        }
        // The right edge of the text is mapped, not its left one: in a footer 900 pixels wide it
        // must land at 887, whatever the text's length.
        EXPECT_NEAR(freshness->mapToItem(footer, QPointF(freshness->width(), 0)).x(), footer->width() - 13, 0.5)
            << "the freshness ends at the right padding: " << context.toStdString();
        // A width equal to the implicit width means the text is neither elided nor stretched, so
        // the edge just checked is the edge of the text itself.
        EXPECT_NEAR(freshness->width(), freshness->implicitWidth(), 0.5) << context.toStdString();
    }
    expectNoWarnings(qml);
}

INSTANTIATE_TEST_SUITE_P(Appearances, LumenoBars, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Dark" : "Light"; });
