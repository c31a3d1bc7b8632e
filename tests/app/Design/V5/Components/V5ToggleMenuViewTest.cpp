// The design system's toggle and menu picker, drawn on a card surface in both appearances: the toggle never flips
// itself and asks once per click; its track reads off and on; the picker's chevron and text read in the dark, it
// opens on a click, and a pick is asked for without the picker changing its own choice.

#include "Design/V5/V5Color.h"
#include "Design/V5/V5Tokens.h"

#include "V5ControlViewsSupport.h"

using namespace V5ControlTest;

namespace {
double contrast(const QColor& a, const QColor& b)
{
    return V5Color::contrastRatio(V5Color::relativeLuminance(a.rgb() & 0xFFFFFF),
                                  V5Color::relativeLuminance(b.rgb() & 0xFFFFFF));
}

class V5ToggleMenuView : public testing::Test {
protected:
    void SetUp() override
    {
        host = qml.create(sourceUrl("ToggleMenuHost.qml"));
        ASSERT_TRUE(host) << qml.errors().toStdString();
        window = qobject_cast<QQuickWindow*>(host.get());
    }
    QQuickItem* named(const char* name) const { return item(host.get(), QString::fromLatin1(name)); }
    QColor colour(const char* name, const char* property) const
    {
        return named(name)->property(property).value<QColor>();
    }
    QmlHarness qml;
    std::unique_ptr<QObject> host;
    QQuickWindow* window = nullptr;
};
}  // namespace

TEST_F(V5ToggleMenuView, TheToggleAsksOnceAndShowsOnlyTheStateItIsGiven)
{
    const MotionSetting reduced(true);
    QQuickItem* toggle = named("toggle");
    QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(named("track")));
    EXPECT_EQ(window->property("toggleRequests").toInt(), 1);
    EXPECT_FALSE(toggle->property("checked").toBool()) << "the caller decides";
    const double offX = named("knob")->x();
    window->setProperty("isOn", true);
    EXPECT_TRUE(toggle->property("checked").toBool());
    EXPECT_GT(named("knob")->x(), offX);
    QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(named("label")));  // the label is part of it
    EXPECT_EQ(window->property("toggleRequests").toInt(), 2);
    expectNoWarnings(qml);
}

// The stock switch drew a large knob on a track barely darker than a light card. The design system's track is
// outlined against the surface when off and takes the accent when on, in both appearances, and the knob stays
// inside it.
TEST_F(V5ToggleMenuView, TheTrackReadsOnTheCardOffAndOnInBothAppearances)
{
    const MotionSetting reduced(true);
    for (const bool isDark : {false, true}) {
        SCOPED_TRACE(isDark ? "dark" : "light");
        window->setProperty("isDark", isDark);
        const QColor surface = V5Tokens::surface.resolved(isDark);
        window->setProperty("isOn", false);
        EXPECT_GE(contrast(colour("track", "stroke"), surface), 3.0);
        EXPECT_LT(named("knob")->height(), named("track")->height());
        window->setProperty("isOn", true);
        const QColor accent =
            qml.evaluate(named("toggle"), isDark ? QStringLiteral("accent.dark") : QStringLiteral("accent.light"))
                .value<QColor>();
        EXPECT_EQ(colour("track", "fill"), accent);
    }
    expectNoWarnings(qml);
}

TEST_F(V5ToggleMenuView, ThePickerReadsInTheDarkOpensOnAClickAndAsksForAPick)
{
    const MotionSetting reduced(true);
    window->setProperty("isDark", true);
    const QColor field = colour("field", "fill");
    EXPECT_GE(contrast(colour("chevron", "color"), field), 4.5) << "the chevron reads in the dark";
    EXPECT_GE(contrast(colour("chosenText", "color"), field), 4.5);
    EXPECT_EQ(named("chosenText")->property("text").toString(), QStringLiteral("Nom"));

    QQuickItem* picker = named("picker");
    QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(picker));
    QCoreApplication::processEvents();
    auto* menu = find(host.get(), QStringLiteral("menu"));
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->property("visible").toBool());
    QQuickItem* size = textItem(window->contentItem(), QStringLiteral("Taille"));
    ASSERT_NE(size, nullptr);
    QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(size));
    QCoreApplication::processEvents();
    EXPECT_EQ(window->property("chosen").toList(), QVariantList{3});
    window->setProperty("sortIndex", 3);
    EXPECT_EQ(named("chosenText")->property("text").toString(), QStringLiteral("Taille"));
    expectNoWarnings(qml);
}

// The picker's field never takes the keyboard, so the open list does: Escape closes it and picks nothing.
TEST_F(V5ToggleMenuView, EscapeClosesTheOpenListWithoutAPick)
{
    const MotionSetting reduced(true);
    window->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(named("picker")));
    QCoreApplication::processEvents();
    auto* menu = find(host.get(), QStringLiteral("menu"));
    ASSERT_TRUE(menu && menu->property("visible").toBool());
    QTest::keyClick(window, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_FALSE(menu->property("visible").toBool());
    EXPECT_TRUE(window->property("chosen").toList().isEmpty());
    expectNoWarnings(qml);
}
