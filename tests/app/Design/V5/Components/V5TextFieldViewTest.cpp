/*
 * Drives text fields in a real window and reads back what they draw, report and announce. The
 * fixture loads a host scene, sets a domain tone on one page and asks for activation; the tests
 * then click, type or change window properties and inspect the result. Text travels in a loop: a
 * keystroke goes out to the window's property, and the field shows what that property holds.
 */
#include "Design/V5/V5Env.h"

#include "V5ControlViewsSupport.h"

#include <QQmlExpression>

using namespace V5ControlTest;

namespace {
constexpr V5Tone kProcessesTone{0x229BC2, 0x48C4EB};

class V5TextFieldView : public testing::Test {
protected:
    void SetUp() override
    {
        host = qml.create(sourceUrl("TextFieldHost.qml"));
        ASSERT_TRUE(host) << qml.errors().toStdString();
        window = qobject_cast<QQuickWindow*>(host.get());
        // Set on the page, not on a field: search picks the tone up from it, while untoned keeps
        // the settings tone.
        V5Env::of(item(host.get(), QStringLiteral("tonedPage")))->setV5DomainTone(V5ToneValue{kProcessesTone});
        window->requestActivate();
    }
    QQuickItem* field(const char* name) { return item(host.get(), QString::fromLatin1(name)); }
    // Declared before host so that it is destroyed after it: members go in reverse order, and the
    // scene must not outlive its harness.
    QmlHarness qml;
    std::unique_ptr<QObject> host;
    QQuickWindow* window = nullptr;
};
}  // namespace

TEST_F(V5TextFieldView, EachKeystrokeGoesToTheOwner)
{
    QQuickItem* search = field("search");
    // The click gives the field the keyboard; without focus the keys below would not reach it.
    QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(search));
    ASSERT_TRUE(search->hasActiveFocus());
    for (const char key : {'D', 'o', 'c'}) QTest::keyClick(window, key);
    // Three keys, three edits: the text is handed over per keystroke, not when editing ends.
    EXPECT_EQ(window->property("edits").toInt(), 3);
    EXPECT_EQ(window->property("search").toString(), QStringLiteral("Doc"));
    window->setProperty("search", QStringLiteral("Photos"));  // the owner's value wins
    EXPECT_EQ(search->property("text").toString(), QStringLiteral("Photos"));
    expectNoWarnings(qml);
}

TEST_F(V5TextFieldView, FocusRingTakesThePageToneTwoWideElseAHairline)
{
    // Animation time moves by the steps given below, so the ring can be read at a chosen moment.
    SteppedAnimations animations;
    QQuickItem* search = field("search");
    const double hairline = 1.0 / window->devicePixelRatio();
    EXPECT_EQ(qml.evaluate(search, "look.ringColor").value<QColor>(), QColor(0x76, 0x7C, 0x86));  // control border
    EXPECT_DOUBLE_EQ(qml.evaluate(search, "look.ringWidth").toDouble(), hairline);
    QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(search));
    animations.step(200);
    EXPECT_EQ(qml.evaluate(search, "look.ringColor").value<QColor>(), QColor(0x48, 0xC4, 0xEB));
    EXPECT_EQ(qml.evaluate(search, "look.ringWidth").toDouble(), 2.0);
    // Drawn: the left edge of the field is the tone, inside it the inset fill (171B22, dark).
    const QImage image = grab(window);
    // x = 1 falls inside the 2-wide ring; adding 3 gives x = 4, past the ring and still short of
    // the text inset of 10.
    const QPointF edge = search->mapToScene(QPointF(1, search->height() / 2));
    EXPECT_EQ(pixelAt(image, edge).rgb() & 0xFFFFFF, 0x48C4EBu);
    EXPECT_EQ(pixelAt(image, edge + QPointF(3, 0)).rgb() & 0xFFFFFF, 0x171B22u);
    EXPECT_EQ(search->property("selectionColor").value<QColor>(), QColor(0x48, 0xC4, 0xEB));
    expectNoWarnings(qml);
}

TEST_F(V5TextFieldView, FocusRingEasesInEvenUnderReduceMotion)
{
    const MotionSetting reduced(true);
    SteppedAnimations animations;
    QQuickItem* search = field("search");
    QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(search));
    animations.step(60);
    QQuickItem* background = search->property("background").value<QQuickItem*>();
    // After a step of 60 the width must lie strictly between the hairline and 2; an ease skipped
    // under reduced motion would already read 2. After 160 in all it has arrived.
    const double midway = background->property("strokeWidth").toDouble();
    EXPECT_GT(midway, 1.0 / window->devicePixelRatio());
    EXPECT_LT(midway, 2.0);
    animations.step(100);
    EXPECT_DOUBLE_EQ(background->property("strokeWidth").toDouble(), 2.0);
}

TEST_F(V5TextFieldView, WithoutAPageToneTheSettingsToneTintsIt)
{
    QQuickItem* untoned = field("untoned");
    EXPECT_EQ(untoned->property("selectionColor").value<QColor>(), QColor(0x78, 0xC9, 0xB8));
    // Switching the appearance on a live field must recolour it: dark 78C9B8 becomes light 327F70.
    V5Env::of(untoned)->setV5IsDark(false);
    EXPECT_EQ(untoned->property("selectionColor").value<QColor>(), QColor(0x32, 0x7F, 0x70));
    expectNoWarnings(qml);
}

TEST_F(V5TextFieldView, AnnouncesItsLabelElseItsPlaceholder)
{
    EXPECT_EQ(qml.evaluate(field("search"), "Accessible.name").toString(), QStringLiteral("Rechercher un dossier"));
    EXPECT_EQ(qml.evaluate(field("untoned"), "Accessible.name").toString(), QString::fromUtf16(u"Prénom"));
    // With neither a label nor a placeholder to announce, the name stays empty instead of taking
    // some default.
    EXPECT_EQ(qml.evaluate(field("bare"), "Accessible.name").toString(), QString());
    EXPECT_FALSE(QmlHarness::showsText(field("bare"), QStringLiteral("Rechercher un dossier")));
    expectNoWarnings(qml);
}

TEST_F(V5TextFieldView, PlaceholderShowsOnlyWhileEmptyInAFieldOfTheGivenWidth)
{
    QQuickItem* search = field("search");
    QQuickItem* placeholder = textItem(search, QStringLiteral("Rechercher un dossier"));
    ASSERT_NE(placeholder, nullptr);
    EXPECT_TRUE(placeholder->isVisible());
    window->setProperty("search", QStringLiteral("Musique"));
    EXPECT_FALSE(placeholder->isVisible());
    EXPECT_DOUBLE_EQ(search->width(), 240.0);
    // 7 above and below the text, 10 left and right.
    EXPECT_DOUBLE_EQ(search->height(), search->property("contentHeight").toDouble() + 14);
    EXPECT_DOUBLE_EQ(placeholder->x(), 10.0);
    expectNoWarnings(qml);
}
