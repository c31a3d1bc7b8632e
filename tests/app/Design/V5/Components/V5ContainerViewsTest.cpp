/*
 * Loads V5 cards, wells, panels and scene cards as inline QML and checks them through properties
 * and rendered pixels. A test creates its view with a QmlHarness, finds items by object name,
 * samples an image through Pixels or reads an item's look and inset level, and ends by expecting
 * no QML warnings. The interaction tests share a fixture that shows a window for hover and clicks.
 * Pixel expectations depend on the positions in the QML snippets, so moving an item there means
 * moving the sample points too.
 */
#include "Design/V5/Components/V5ContainerLooks.h"
#include "Design/V5/Components/V5ContainerRules.h"
#include "Design/V5/V5Env.h"
#include "Design/V5/V5MotionValues.h"
#include "QmlHarness.h"
#include "SteppedAnimations.h"
#include "V5InlineQml.h"
#include "V5QmlWarnings.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

namespace {
// Searches depth first, starting with root itself, and returns null when nothing matches. A window
// is not an item, so the search moves to its content item first; the window's own object name is
// never tested.
QQuickItem* findInContainer(QObject* root, const char* name)
{
    if (auto* window = qobject_cast<QQuickWindow*>(root)) root = window->contentItem();
    if (root->objectName() == QLatin1String(name)) return qobject_cast<QQuickItem*>(root);
    if (auto* item = qobject_cast<QQuickItem*>(root))
        for (QQuickItem* child : item->childItems())
            if (QQuickItem* found = findInContainer(child, name)) return found;
    return nullptr;
}

V5ContainerLook lookOf(QQuickItem* item) { return item->property("look").value<V5ContainerLook>(); }

// Reads device pixels of an image of a view `logicalWidth` wide (the harness's images carry no ratio).
struct Pixels {
    // image must stay declared before dpr: members are initialised in declaration order, and dpr
    // reads the width of the image already moved in. A grab 880 pixels wide of a 440-wide view
    // gives 2, so at(60, 140) reads pixel (120, 280).
    QImage image;
    double dpr;
    Pixels(QImage grabbed, double logicalWidth) : image(std::move(grabbed)), dpr(image.width() / logicalWidth) {}
    QColor at(double x, double y) const { return image.pixelColor(int(x * dpr), int(y * dpr)); }
};

QColor rgb(std::uint32_t value) { return QColor::fromRgb(QRgb(value)); }

// An interactive card and a plain one side by side, each with a tap counter in its content.
constexpr const char* kTwoCards = R"(
Window {
    width: 440; height: 200; color: '#101010'
    V5Card {
        objectName: 'interactive'; x: 20; y: 40; width: 180; height: 120
        isInteractive: true; isElevated: true; radius: 16
        property int taps: 0
        Item { anchors.fill: parent; TapHandler { onTapped: parent.parent.parent.taps += 1 } }
    }
    V5Card {
        objectName: 'plain'; x: 240; y: 40; width: 180; height: 120; radius: 16
    }
})";

class V5CardInteraction : public testing::Test {
protected:
    void SetUp() override
    {
        // The instance is shared between tests, so the flag is cleared before the view exists, and
        // again in TearDown after a test may have set it.
        V5MotionValues::instance()->setReduce(false);
        view = createInline(qml, kTwoCards);
        ASSERT_TRUE(view) << qml.errors().toStdString();
        window = qobject_cast<QQuickWindow*>(view.get());
        ASSERT_NE(window, nullptr);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        interactive = findInContainer(window, "interactive");
        plain = findInContainer(window, "plain");
        ASSERT_TRUE(interactive && plain);
    }
    void TearDown() override { V5MotionValues::instance()->setReduce(false); }
    // Declared before view so that it is destroyed after it: members go in reverse order, and the
    // objects in view belong to this harness's engine.
    QmlHarness qml;
    std::unique_ptr<QObject> view;
    // Borrowed pointers into what view owns; they dangle once view is reset.
    QQuickWindow* window = nullptr;
    QQuickItem* interactive = nullptr;
    QQuickItem* plain = nullptr;
};
}  // namespace

TEST_F(V5CardInteraction, HoverRaisesAndScalesWithAnimationAndClicksReachTheContent)
{
    const QColor surface = rgb(0x15181F), raised = rgb(0x1B1F28);
    EXPECT_EQ(lookOf(interactive).fill, surface);
    // Installed before the pointer moves, so the hover animation runs on this clock instead of
    // real time.
    SteppedAnimations clock;
    QTest::mouseMove(window, QPoint(110, 100));
    EXPECT_TRUE(interactive->property("isHovering").toBool());
    // The look holds the target fill at once; the painted colour may still be on its way, which is
    // why the pixel is read after the clock has moved on.
    EXPECT_EQ(lookOf(interactive).fill, raised);
    clock.step(75);  // half of the 0.15 s hover animation
    EXPECT_GT(interactive->scale(), 1.0);
    EXPECT_LT(interactive->scale(), 1.004);
    clock.step(100);
    EXPECT_DOUBLE_EQ(interactive->scale(), 1.004);
    // The fill reaches raised too: sample inside the card, away from its content-free middle's glow (none here).
    EXPECT_EQ(Pixels(window->grabWindow(), 440).at(60, 140), raised);

    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, QPoint(110, 100));
    // The counter is raised by a TapHandler inside the card's content, so this shows that the
    // hover handling does not swallow clicks.
    EXPECT_EQ(interactive->property("taps").toInt(), 1);

    // The plain card ignores the pointer.
    QTest::mouseMove(window, QPoint(330, 100));
    EXPECT_FALSE(plain->property("isHovering").toBool());
    EXPECT_EQ(plain->scale(), 1.0);
    EXPECT_EQ(lookOf(plain).fill, surface);
    clock.step(200);
    EXPECT_DOUBLE_EQ(interactive->scale(), 1.0);
    EXPECT_FALSE(interactive->property("isHovering").toBool());
    expectWarningFree(qml);
}

TEST_F(V5CardInteraction, ReduceMotionChangesTheFillAtOnceWithoutScaling)
{
    V5MotionValues::instance()->setReduce(true);
    QTest::mouseMove(window, QPoint(110, 100));
    EXPECT_TRUE(interactive->property("isHovering").toBool());
    EXPECT_EQ(Pixels(window->grabWindow(), 440).at(60, 140), rgb(0x1B1F28));  // no colour animation either
    // No stepped clock is installed here: 200 ms of real time outlasts the 150 ms hover animation,
    // so a scale change would have shown by now.
    QTest::qWait(200);
    EXPECT_EQ(interactive->scale(), 1.0);
    expectWarningFree(qml);
}

TEST(V5ContainerViews, NestingLevelsAndTheLookEachLevelGets)
{
    QmlHarness qml;
    const auto view = createInline(qml, R"(
Item {
    width: 400; height: 300
    V5Card { objectName: 'card'; width: 400; height: 300
        V5Well { objectName: 'outerWell'; width: 380; height: 280
            V5Well { objectName: 'innerWell'; width: 360; height: 260
                Item { objectName: 'inTwoWells' }
                V5Panel { objectName: 'panelInWells'; width: 100; height: 60 }
                V5Card { objectName: 'cardInWells'; width: 200; height: 200
                    V5Panel { objectName: 'panelOnCard'; width: 100; height: 60
                        V5Panel { objectName: 'panelInPanel'; width: 50; height: 30 }
                    }
                }
            }
        }
    }
})");
    ASSERT_TRUE(view) << qml.errors().toStdString();
    // The level an item reads describes its surroundings, not what it adds itself. Wells and
    // panels put their content one level deeper and a card starts again at 0: cardInWells still
    // reads 2, panelOnCard reads 0 and panelInPanel 1.
    const std::pair<const char*, int> levels[] = {
        {"outerWell", 0},   {"innerWell", 1},   {"inTwoWells", 2},   {"panelInWells", 2},
        {"cardInWells", 2}, {"panelOnCard", 0}, {"panelInPanel", 1},
    };
    for (const auto& [name, level] : levels) {
        QQuickItem* item = findInContainer(view.get(), name);
        ASSERT_NE(item, nullptr) << name;
        EXPECT_EQ(V5Env::of(item)->v5InsetLevel(), level) << name;
    }
    EXPECT_FALSE(lookOf(findInContainer(view.get(), "outerWell")).innerShadows.isEmpty());
    EXPECT_TRUE(lookOf(findInContainer(view.get(), "innerWell")).innerShadows.isEmpty());
    EXPECT_TRUE(findInContainer(view.get(), "panelOnCard")->property("isRecessed").toBool());
    EXPECT_FALSE(findInContainer(view.get(), "panelInPanel")->property("isRecessed").toBool());
    EXPECT_FALSE(findInContainer(view.get(), "panelInWells")->property("isRecessed").toBool());
    expectWarningFree(qml);
}

TEST(V5ContainerViews, WellAndPanelPixelsInTheDark)
{
    QmlHarness qml;
    const auto view = createInline(qml, R"(
Rectangle {
    width: 300; height: 200; color: '#000000'
    V5Well { x: 20; y: 20; width: 120; height: 80; radius: 12; border: '#ff0000' }
    V5Well { x: 160; y: 20; width: 120; height: 160; radius: 12
        V5Panel { x: 20; y: 90; width: 80; height: 50; radius: 10 }
    }
})");
    ASSERT_TRUE(view) << qml.errors().toStdString();
    const Pixels image(qml.render(view.get()), 300);
    // The border in the caller's colour, one device pixel wide, inside the edge.
    const int dpr = int(image.dpr);
    // The well starts at y 20, so this is its top row of device pixels, taken mid-width to stay
    // clear of the rounded corners. Whole pixel indices are used because the next row must already
    // differ.
    EXPECT_EQ(image.image.pixelColor(80 * dpr, 20 * dpr), rgb(0xFF0000));
    EXPECT_NE(image.image.pixelColor(80 * dpr, 20 * dpr + 1), rgb(0xFF0000));
    // Under the black inner shadow at the top; the plain inset fill in the middle; the white rim at the bottom.
    EXPECT_LT(image.at(80, 21.5).lightness(), image.at(80, 60).lightness());
    EXPECT_EQ(image.at(80, 60), rgb(0x171B22));
    EXPECT_GT(image.at(80, 99.5).lightness(), image.at(80, 60).lightness());
    // A nested panel is the frosted layer over the flat inset of the well beneath it, not a recessed inset.
    const QColor expected =
        V5Containers::over(V5PanelModifier{.insetLevel = 1, .isDark = true}.fill(), image.at(220, 170));
    // The panel spans x 180 to 260 and y 110 to 160, so this is its centre, while (220, 170) above
    // is bare well between the panel and the well's lower edge.
    const QColor frosted = image.at(220, 135);
    EXPECT_NEAR(frosted.red(), expected.red(), 1);
    EXPECT_NEAR(frosted.green(), expected.green(), 1);
    EXPECT_NEAR(frosted.blue(), expected.blue(), 1);
    EXPECT_NE(frosted, rgb(0x171B22));
    expectWarningFree(qml);
}

TEST(V5ContainerViews, SceneCardFillsWithTheToneUnlessItsContentCarriesItsOwn)
{
    QmlHarness qml;
    const auto view = createInline(qml, R"(
Rectangle {
    width: 460; height: 200; color: '#ff00ff'
    V5SceneCard { objectName: 'toned'; x: 20; y: 20; width: 180; height: 100; hasTone: true }
    V5SceneCard { objectName: 'matter'; x: 240; y: 20; width: 180; height: 100; hasTone: true; porteMatiere: true }
})");
    ASSERT_TRUE(view) << qml.errors().toStdString();
    for (const char* name : {"toned", "matter"})
        findInContainer(view.get(), name)->setProperty("tone", QVariant::fromValue(V5ToneValue{{0x327F70, 0x78C9B8}}));
    const Pixels image(qml.render(view.get()), 460);
    EXPECT_EQ(image.at(110, 70), rgb(0x0F352E));  // the default appearance is dark
    EXPECT_EQ(image.at(330, 70), rgb(0xFF00FF));  // no fill of its own
    // Always elevated: the shadow darkens the backdrop below both cards.
    EXPECT_LT(image.at(110, 135).red(), 230);
    EXPECT_LT(image.at(330, 135).red(), 230);
    // The shadow is shifted downwards: the backdrop 5 points above the card stays lighter than 15
    // points below it.
    EXPECT_GT(image.at(110, 15).red(), image.at(110, 135).red());
    expectWarningFree(qml);
}

TEST(V5ContainerViews, GlowTintsTheBottomOfCardsOnAPageWithAnAccent)
{
    QmlHarness qml;
    const auto view = createInline(qml, R"(
Rectangle {
    width: 460; height: 160; color: '#000000'
    Item { objectName: 'page'; anchors.fill: parent
        V5Card { x: 20; y: 20; width: 180; height: 120 }
        V5Card { x: 240; y: 20; width: 180; height: 120; background: 'transparent' }
    }
})");
    ASSERT_TRUE(view) << qml.errors().toStdString();
    const Pixels before(qml.render(view.get()), 460);
    EXPECT_EQ(before.at(110, 135), rgb(0x15181F));  // surface, dark: no accent, no glow
    // The tone is set on the page alone and reaches the cards through the environment they inherit
    // from it.
    V5Env::of(findInContainer(view.get(), "page"))->setV5DomainTone(V5ToneValue{{0x327F70, 0x78C9B8}});
    const Pixels glowing(qml.render(view.get()), 460);
    // Clear above 0.38 of the way down, then the tone at up to 0.09 over the surface at the bottom.
    EXPECT_EQ(glowing.at(110, 30), rgb(0x15181F));
    const QColor bottom = glowing.at(110, 137);
    EXPECT_GT(bottom.green(), 0x18 + 6);
    // Worked out: 0x18 is 24 and 0xC9 is 201, so 24 + 177 x 0.09 x 0.97 = 39.5. The sample lies at
    // (137 - 20) / 120 = 0.975 of the height, just short of the full 0.09 at the bottom.
    EXPECT_NEAR(bottom.green(), 0x18 + (0xC9 - 0x18) * 0.09 * 0.97, 4);
    EXPECT_EQ(glowing.at(330, 135), rgb(0x000000));  // a clear card has no glow
    expectWarningFree(qml);
}
