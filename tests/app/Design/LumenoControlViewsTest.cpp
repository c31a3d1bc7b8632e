/*
 * Drives the Lumeno QML controls with simulated mouse events and hand-stepped animations, then
 * checks scale, position, opacity and pixels. The LumenoInteraction tests open a window through
 * show, look controls up by object name, and step the animations first to a point partway through
 * and then past the end. Reduce Motion lives in one shared instance, so tests that depend on it
 * set it before show, and TearDown switches it off. The LumenoControlViews tests build a bare page
 * instead, one comparing its rendered pixels with the looks Lumeno gives, the other comparing
 * label texts and widths.
 */
#include "Design/V5/V5MotionValues.h"
#include "Design/LumenoControls.h"
#include "Design/ScreenPresence.h"
#include "ManualClock.h"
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
// Walks the visual tree depth first and returns the first match, or null. It follows childItems,
// not QObject children, because items made by a Repeater are placed under the Repeater's visual
// parent. Where a name occurs more than once, as with the parts inside each control, call it first
// for the control and then for the part.
QQuickItem* find(QObject* root, const QString& name)
{
    // A window is not an item, so the search starts at its content item.
    if (auto* window = qobject_cast<QQuickWindow*>(root)) root = window->contentItem();
    if (root->objectName() == name) return qobject_cast<QQuickItem*>(root);
    if (auto* item = qobject_cast<QQuickItem*>(root))
        for (QQuickItem* child : item->childItems())
            if (QQuickItem* found = find(child, name)) return found;
    return nullptr;
}

// Scene coordinates, which are what QTest's mouse functions expect for a window. Scaling a control
// about its centre leaves this point where it was.
QPoint centreOf(const QQuickItem* item) { return item->mapToScene({item->width() / 2, item->height() / 2}).toPoint(); }

// fromRgb ignores the alpha byte, so a six-digit value such as 0x1C1812 gives an opaque colour.
QColor rgb(std::uint32_t value) { return QColor::fromRgb(QRgb(value)); }

// Each test forces Reduce Motion and puts the desktop's answer back out of reach for the next one.
class LumenoInteraction : public testing::Test {
protected:
    void TearDown() override { V5MotionValues::instance()->setReduce(false); }

    // Returns null when the QML fails to load or the window is not exposed in time. Each call
    // replaces view and so destroys the window before it: item pointers from an earlier call must
    // not be used afterwards.
    QQuickWindow* show(const QByteArray& content)
    {
        view = createInline(qml, "Window { width: 420; height: 220; color: '#faf4ea'\n" + content + "\n}");
        auto* window = qobject_cast<QQuickWindow*>(view.get());
        if (!window) return nullptr;
        window->show();
        if (!QTest::qWaitForWindowExposed(window)) return nullptr;
        return window;
    }
    QmlHarness qml;
    // Declared after qml, so it is destroyed first, before the harness that created it.
    std::unique_ptr<QObject> view;
};
}  // namespace

TEST_F(LumenoInteraction, ButtonsAndChipsShrinkWhilePressedUnlessReduceMotion)
{
    const char* controls[] = {
        "LumenoButtonStyle { objectName: 'control'; x: 40; y: 40; text: 'Nettoyer'; variant: 'amber' }",
        "LumenoChipStyle { objectName: 'control'; x: 40; y: 40; text: 'Voir'; prominent: true }"};
    for (const char* control : controls) {
        for (const bool reduce : {false, true}) {
            // The first 16 characters are enough to tell the controls apart in a failure message:
            // "LumenoButtonStyl" and "LumenoChipStyle ".
            const std::string name = std::string(control).substr(0, 16) + (reduce ? " reduced" : "");
            V5MotionValues::instance()->setReduce(reduce);
            QQuickWindow* window = show(control);
            ASSERT_NE(window, nullptr) << qml.errors().toStdString();
            QQuickItem* button = find(window, u"control"_s);
            ASSERT_NE(button, nullptr);
            // Created after the window is up and before the press, so the press animation moves by
            // the steps below and not by elapsed time.
            SteppedAnimations clock;
            QTest::mousePress(window, Qt::LeftButton, {}, centreOf(button));
            ASSERT_TRUE(button->property("pressed").toBool()) << name;
            // 50 ms into a 120 ms press the scale must lie strictly between 1 and 0.96. This
            // catches both a jump to the end value and an animation that has not started.
            clock.step(50);
            if (reduce) {
                EXPECT_EQ(button->scale(), 1.0) << name;
            } else {
                EXPECT_LT(button->scale(), 1.0) << name;
                EXPECT_GT(button->scale(), 0.96) << name;
            }
            clock.step(100);  // past the 0.12 s press
            EXPECT_DOUBLE_EQ(button->scale(), reduce ? 1.0 : 0.96) << name;
            QTest::mouseRelease(window, Qt::LeftButton, {}, centreOf(button));
            // The release is animated too; 200 ms is enough for the control to be back at full
            // size.
            clock.step(200);
            EXPECT_DOUBLE_EQ(button->scale(), 1.0) << name;
            expectWarningFree(qml);
        }
    }
}

TEST_F(LumenoInteraction, ALiftingCardRisesWithTheHoverShadowsAndAPlainOneNeverMoves)
{
    for (const bool reduce : {false, true}) {
        V5MotionValues::instance()->setReduce(reduce);
        QQuickWindow* window = show(R"(
            LumenoCard { objectName: 'lifting'; x: 20; y: 40; width: 160; height: 120; hoverLift: true; isDark: true }
            LumenoCard { objectName: 'plain'; x: 230; y: 40; width: 160; height: 120; isDark: true })");
        ASSERT_NE(window, nullptr) << qml.errors().toStdString();
        QQuickItem* lifting = find(window, u"lifting"_s);
        QQuickItem* plain = find(window, u"plain"_s);
        ASSERT_TRUE(lifting && plain);
        // The lift moves the surface inside the card, not the card itself, so the card's own
        // centre stays valid as a pointer target while it is raised.
        const auto surfaceY = [](QQuickItem* card) { return find(card, u"surface"_s)->y(); };
        // The shadow values are read by evaluating a QML expression on the card, as they are
        // properties and not items that find could reach.
        const auto contactBlur = [this](QQuickItem* card) { return qml.evaluate(card, u"contact.blur"_s).toDouble(); };
        EXPECT_EQ(contactBlur(lifting), 1);  // the dark resting contact shadow

        SteppedAnimations clock;
        QTest::mouseMove(window, centreOf(lifting));
        // 60 ms is partway through the rise. With Reduce Motion the surface stays at 0 but the
        // shadow has already changed from 1 to 3: the movement goes, the hover feedback stays.
        clock.step(60);
        if (reduce) {
            EXPECT_EQ(surfaceY(lifting), 0);
            EXPECT_EQ(contactBlur(lifting), 3);  // switched at once
        } else {
            EXPECT_LT(surfaceY(lifting), 0);
            EXPECT_GT(surfaceY(lifting), -2);
            EXPECT_GT(contactBlur(lifting), 1);
            EXPECT_LT(contactBlur(lifting), 3);
        }
        // 260 ms in all, past the end of the rise: the surface rests 2 units up, or at 0 with
        // Reduce Motion, and the shadows are the same in both cases.
        clock.step(200);
        EXPECT_DOUBLE_EQ(surfaceY(lifting), reduce ? 0.0 : -2.0);
        EXPECT_DOUBLE_EQ(contactBlur(lifting), 3);
        EXPECT_DOUBLE_EQ(qml.evaluate(lifting, u"ambient.y"_s).toDouble(), 15);

        // One move tests two things: the lifting card loses its hover and settles back, and the
        // plain card, now under the pointer, must keep its place and its resting shadow.
        QTest::mouseMove(window, centreOf(plain));
        clock.step(300);
        EXPECT_DOUBLE_EQ(surfaceY(lifting), 0);
        EXPECT_DOUBLE_EQ(contactBlur(lifting), 1);
        EXPECT_EQ(surfaceY(plain), 0);
        EXPECT_EQ(contactBlur(plain), 1);
        expectWarningFree(qml);
    }
}

TEST_F(LumenoInteraction, ASegmentedTapFadesTheHighlightAndTakesNoFocus)
{
    for (const bool reduce : {false, true}) {
        V5MotionValues::instance()->setReduce(reduce);
        // The page's handler writes the chosen index back into selection, so the check after the
        // click covers the whole way from the tap through the signal to the new value.
        QQuickWindow* window = show(R"(
            LumenoSegmented { id: choice; objectName: 'choice'; x: 20; y: 40
                options: ['Jour', 'Semaine', 'Mois']; selection: 0; onChosen: (index) => choice.selection = index })");
        ASSERT_NE(window, nullptr) << qml.errors().toStdString();
        QQuickItem* choice = find(window, u"choice"_s);
        ASSERT_NE(choice, nullptr);
        // Two searches are needed because each segment has its own highlight; a single one from
        // choice would return the first segment's whatever the option.
        const auto highlight = [&](const char* option) {
            return find(find(choice, u"segment:"_s + QLatin1String(option)), u"highlight"_s)->opacity();
        };
        // May be null when nothing has focus. The comparison at the end holds in that case too,
        // since it only asks that the click changed nothing.
        QQuickItem* focused = window->activeFocusItem();
        SteppedAnimations clock;
        QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(find(choice, u"segment:Mois"_s)));
        // Mois is the third option, so its index is 2. The value changes at once; only the
        // highlight takes time.
        EXPECT_EQ(choice->property("selection").toInt(), 2);
        clock.step(60);
        if (reduce) {
            EXPECT_EQ(highlight("Mois"), 1);
            EXPECT_EQ(highlight("Jour"), 0);
        } else {
            // Partway through, both highlights are visible: the new one is coming in while the old
            // one has not yet gone out.
            EXPECT_GT(highlight("Mois"), 0);
            EXPECT_LT(highlight("Mois"), 1);
            EXPECT_GT(highlight("Jour"), 0);
        }
        clock.step(200);
        EXPECT_EQ(highlight("Mois"), 1);
        EXPECT_EQ(highlight("Jour"), 0);
        EXPECT_EQ(window->activeFocusItem(), focused);
        expectWarningFree(qml);
    }
}

TEST_F(LumenoInteraction, ASelectionOutsideTheOptionsHighlightsNoneAndNoOptionsLeaveTheBareTrack)
{
    // The valid indexes are 0 to 2, so these are the nearest values outside on either side.
    for (const int outside : {-1, 3}) {
        QQuickWindow* window = show(QByteArray(R"(
            LumenoSegmented { id: choice; objectName: 'choice'; x: 20; y: 40
                options: ['Jour', 'Semaine', 'Mois']; onChosen: (index) => choice.selection = index
                selection: )") + QByteArray::number(outside) +
                                    R"( }
            LumenoSegmented { objectName: 'empty'; x: 20; y: 120; options: []; selection: 0 })");
        ASSERT_NE(window, nullptr) << qml.errors().toStdString();
        QQuickItem* choice = find(window, u"choice"_s);
        for (const char* option : {"Jour", "Semaine", "Mois"})
            EXPECT_EQ(find(find(choice, u"segment:"_s + QLatin1String(option)), u"highlight"_s)->opacity(), 0)
                << outside << option;
        // Starting from an index that matches no segment must not block a tap: Semaine still gives
        // 1.
        QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(find(choice, u"segment:Semaine"_s)));
        EXPECT_EQ(choice->property("selection").toInt(), 1) << outside;
        QQuickItem* empty = find(window, u"empty"_s);
        // With no options the track keeps a small size of 4 by 4 instead of collapsing to zero.
        EXPECT_EQ(empty->implicitWidth(), 4);
        EXPECT_EQ(empty->implicitHeight(), 4);
    }
    expectWarningFree(qml);
}

TEST_F(LumenoInteraction, ALiveDotPulsesUnlessCreatedUnderReduceMotion)
{
    // Created with motion: the dot fades towards 30 % while the label keeps its full opacity.
    V5MotionValues::instance()->setReduce(false);
    QQuickWindow* moving = show("LumenoLiveDot { objectName: 'live'; x: 20; y: 20; label: 'EN DIRECT' }");
    ASSERT_NE(moving, nullptr) << qml.errors().toStdString();
    SteppedAnimations clock;
    // 1200 ms takes the dot close to its lowest opacity and the next 1200 ms bring it back near 1,
    // so a full pulse lasts about 2400 ms.
    clock.step(1200);
    QQuickItem* live = find(moving, u"live"_s);
    EXPECT_LT(find(live, u"dot"_s)->opacity(), 0.35);
    EXPECT_EQ(find(live, u"label"_s)->opacity(), 1);
    clock.step(1200);
    EXPECT_GT(find(live, u"dot"_s)->opacity(), 0.95);

    // Created under Reduce Motion: still, even once Reduce Motion is off, until shown anew.
    V5MotionValues::instance()->setReduce(true);
    // This destroys the first window, so moving and live must not be used from here on.
    QQuickWindow* still = show("LumenoLiveDot { objectName: 'live'; x: 20; y: 20 }");
    ASSERT_NE(still, nullptr);
    // Reduce Motion goes off only after the dot was created. If the dot followed the setting live,
    // it would have started to fade after the 600 ms step below.
    V5MotionValues::instance()->setReduce(false);
    clock.step(600);
    QQuickItem* dot = find(find(still, u"live"_s), u"dot"_s);
    EXPECT_EQ(dot->opacity(), 1);
    // Hiding and showing keeps the same window and items, so dot stays valid; being shown again is
    // what lets the pulse start.
    still->hide();
    still->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(still));
    clock.step(600);
    EXPECT_LT(dot->opacity(), 1);
    expectWarningFree(qml);
}

TEST_F(LumenoInteraction, ALiveDotRestsInAWindowLeftAloneAndPulsesAgainWhenItsUserComesBack)
{
    // Two clocks are at work: this one measures how long the window has been left alone, and the
    // stepped animations below move the pulse. Advancing one does not advance the other.
    ManualClock attention;
    WindowAttention::useClock(&attention);
    V5MotionValues::instance()->setReduce(false);
    QQuickWindow* window = show("LumenoLiveDot { objectName: 'live'; x: 20; y: 20 }");
    // The clock only has to be in place while show creates the window. It is taken out before the
    // assertion, so an early return cannot leave a pointer to this local object behind.
    WindowAttention::useClock(nullptr);
    ASSERT_NE(window, nullptr) << qml.errors().toStdString();
    window->requestActivate();
    // The test starts from an active window, so that the pulse is running before the window is
    // left alone.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QQuickItem* dot = find(find(window, u"live"_s), u"dot"_s);
    SteppedAnimations animations;
    // Advances only the attention clock, then processes events so that whatever became due can
    // reach the dot.
    const auto leave = [&](double seconds) {
        attention.advance(std::chrono::duration<double>(seconds));
        QCoreApplication::processEvents();
    };

    animations.step(600);
    EXPECT_LT(dot->opacity(), 0.9) << "pulsing while its user is there";
    // A tenth of a second past the span, just enough for the window to count as left alone.
    leave(WindowAttention::kSpan.count() + 0.1);
    EXPECT_EQ(dot->opacity(), 1) << "left alone: still, at full opacity";
    // A running pulse would be near its lowest point after 1200 ms, as the test above shows, so an
    // opacity of exactly 1 means that it has stopped and is not merely at its peak.
    animations.step(1200);
    EXPECT_EQ(dot->opacity(), 1);

    // The point is away from the dot, which sits near the top left corner: movement anywhere in
    // the window counts, not just over the control.
    QTest::mouseMove(window, QPoint(200, 100));
    QCoreApplication::processEvents();
    animations.step(600);
    EXPECT_LT(dot->opacity(), 0.9) << "the pointer came back";
    expectWarningFree(qml);
}

TEST(LumenoControlViews, EveryPieceInBothAppearances)
{
    for (const bool isDark : {false, true}) {
        // A fresh harness for each appearance, so warnings from one page cannot show up in the
        // check of the other.
        QmlHarness qml;
        const QByteArray dark = isDark ? "true" : "false";
        const auto view = createInline(qml, R"(
            Item { id: page; width: 640; height: 420; property bool isDark: )" +
                                                dark + R"(
                LumenoBackground { anchors.fill: parent; isDark: page.isDark }
                Row { x: 20; y: 20; spacing: 10
                    Repeater { model: ['ink', 'amber', 'secondary', 'ghost', 'danger']
                        LumenoButtonStyle { required property string modelData; objectName: 'button:' + modelData
                                            text: 'Nettoyer'; variant: modelData; isDark: page.isDark } } }
                Row { x: 20; y: 80; spacing: 10
                    LumenoChipStyle { objectName: 'chip'; text: 'Détails'; isDark: page.isDark }
                    LumenoChipStyle { objectName: 'prominent'; text: 'Voir'; prominent: true; isDark: page.isDark }
                    Repeater { model: ['amber', 'good', 'alert', 'neutral']
                        LumenoBadge { required property string modelData; objectName: 'badge:' + modelData
                                      text: 'à revoir'; tone: modelData; isDark: page.isDark } }
                    LumenoKbd { text: 'Alt+Espace'; isDark: page.isDark } }
                LumenoStamp { objectName: 'stamp'; x: 20; y: 130; secondsAgo: 42; isDark: page.isDark }
                Row { x: 20; y: 170; spacing: 20
                    Repeater { model: ['amber', 'good', 'alert']
                        LumenoWash { required property string modelData; objectName: 'wash:' + modelData
                                     width: 100; height: 60; radius: 12; tone: modelData; isDark: page.isDark } } }
                LumenoCard { objectName: 'rest'; x: 20; y: 270; width: 200; height: 110; isDark: page.isDark }
                LumenoCard { objectName: 'lifted'; x: 260; y: 270; width: 200; height: 110; hoverLift: true
                             isDark: page.isDark; lift: 1 }
            })");
        ASSERT_TRUE(view) << qml.errors().toStdString();
        const QImage image = qml.render(view.get());
        ASSERT_FALSE(image.isNull());
        const double dpr = image.width() / 640.0;
        // Reads the rendered pixel at a point given in the item's own coordinates. With a ratio of
        // 2, scene point (512, 1) becomes pixel (1024, 2); fractions are cut off. The image is a
        // snapshot, so later changes to an item would not show in it.
        const auto pixel = [&](QQuickItem* item, double x, double y) {
            const QPointF p = item->mapToScene({x, y}) * dpr;
            return image.pixelColor(int(p.x()), int(p.y()));
        };
        QQuickItem* root = qobject_cast<QQuickItem*>(view.get());
        // The glow's centre is just above the top edge, 80 % across: nearly the wash there, nearer sand below.
        const QColor sandWash = isDark ? rgb(0x1C1812) : rgb(0xF6ECDB);
        // Sum of the three channel differences: 0 for equal colours, 765 between black and white.
        // It gives a tolerance where the page's gradient rules out an exact match.
        const auto distance = [](const QColor& a, const QColor& b) {
            return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
        };
        // 80 % of the page's 640 units is 512. The bottom left corner, far from the glow, must
        // differ more from the wash colour than this point does.
        EXPECT_LE(distance(pixel(root, 512, 1), sandWash), 3);
        EXPECT_GT(distance(pixel(root, 1, 419), sandWash), distance(pixel(root, 512, 1), sandWash));

        for (const char* variant : {"ink", "amber", "secondary", "ghost", "danger"}) {
            QQuickItem* button = find(view.get(), u"button:"_s + QLatin1String(variant));
            ASSERT_NE(button, nullptr) << variant;
            // The names are compared through string_view, since == on two char pointers would
            // compare addresses. A name that matches none of the first four falls through to
            // danger, so a new variant in the list needs its own branch here.
            const auto look =
                Lumeno::buttonLook(variant == std::string_view("ink")         ? Lumeno::ButtonVariant::ink
                                   : variant == std::string_view("amber")     ? Lumeno::ButtonVariant::amber
                                   : variant == std::string_view("secondary") ? Lumeno::ButtonVariant::secondary
                                   : variant == std::string_view("ghost")     ? Lumeno::ButtonVariant::ghost
                                                                              : Lumeno::ButtonVariant::danger,
                                   isDark);
            // Left of the label, inside the rounded ground: the fill, or the page where the ghost has none.
            const QColor inside = pixel(button, 6, button->height() / 2);
            // A fill without alpha lets the page through, so the pixel is compared with one 3
            // units above the button at the same x. The tolerance of 2 allows for the gradient
            // between the two points.
            if (look.fill.alpha() == 0) {
                EXPECT_LE(distance(inside, pixel(button, 6, -3)), 2) << variant;
            } else {
                EXPECT_EQ(inside, look.fill) << variant;
            }
            // All the buttons carry the same text, so equal widths mean equal insets.
            EXPECT_EQ(button->width(), find(view.get(), u"button:ink"_s)->width()) << variant;  // same insets
        }
        for (const char* tone : {"amber", "good", "alert", "neutral"}) {
            QQuickItem* badge = find(view.get(), u"badge:"_s + QLatin1String(tone));
            // The page passes lower-case text; the label is upper-cased, accented letters
            // included.
            EXPECT_EQ(find(badge, u"label"_s)->property("text").toString(), u"À REVOIR"_s) << tone;
            // 3 units from the left edge is still before the label, so this reads the badge's
            // ground and not a letter.
            EXPECT_EQ(pixel(badge, 3, badge->height() / 2),
                      Lumeno::badgeLook(tone == std::string_view("amber")   ? Lumeno::BadgeTone::amber
                                        : tone == std::string_view("good")  ? Lumeno::BadgeTone::good
                                        : tone == std::string_view("alert") ? Lumeno::BadgeTone::alert
                                                                            : Lumeno::BadgeTone::neutral,
                                        isDark)
                          .fill)
                << tone;
        }
        EXPECT_TRUE(QmlHarness::showsText(view.get(), u"mesuré il y a 42 s · 100 % local"_s));
        for (const auto& [tone, wash] :
             {std::pair("amber", Lumeno::WashTone::amber), std::pair("good", Lumeno::WashTone::good),
              std::pair("alert", Lumeno::WashTone::alert)}) {
            QQuickItem* item = find(view.get(), u"wash:"_s + QLatin1String(tone));
            // The wash is 100 by 60, so this is its centre, away from the tinted edge.
            EXPECT_EQ(pixel(item, 50, 30), Lumeno::washLook(wash, isDark).fill) << tone;
            // The edge is tinted towards the tone on both of its sides.
            EXPECT_NE(pixel(item, 50, 0.25), Lumeno::washLook(wash, isDark).fill) << tone;
        }
        // The second card has lift set to 1 in the page, which holds it in its raised pose without
        // a pointer: its surface is 2 units up while the resting card's is at 0.
        QQuickItem* rest = find(view.get(), u"rest"_s);
        QQuickItem* lifted = find(view.get(), u"lifted"_s);
        EXPECT_EQ(pixel(rest, 100, 55), isDark ? rgb(0x221E17) : rgb(0xFFFFFF));
        EXPECT_EQ(find(lifted, u"surface"_s)->y(), -2);
        EXPECT_EQ(find(rest, u"surface"_s)->y(), 0);
        expectWarningFree(qml);
    }
}

TEST(LumenoControlViews, MarkupInABadgeOrStampShowsItsCharacters)
{
    QmlHarness qml;
    const auto view = createInline(qml, R"(
        Row { LumenoBadge { objectName: 'marked'; text: '<b>x</b>' }
              LumenoBadge { objectName: 'plain'; text: 'x' } })");
    ASSERT_TRUE(view) << qml.errors().toStdString();
    // Both badges have a part named label, so the badge is found first and its label inside it.
    const auto label = [&](const char* name) { return find(find(view.get(), QLatin1String(name)), u"label"_s); };
    // The tags are upper-cased along with the text, which shows that they are treated as ordinary
    // characters. Read as markup, they would leave a single bold letter, hardly wider than the
    // plain badge's, and the width check would fail.
    EXPECT_EQ(label("marked")->property("text").toString(), u"<B>X</B>"_s);
    // Drawn as characters, the tags take room of their own.
    EXPECT_GT(label("marked")->implicitWidth(), 3 * label("plain")->implicitWidth());
    expectWarningFree(qml);
}
