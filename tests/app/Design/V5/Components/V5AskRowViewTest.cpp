// The ask-the-assistant row and the hover help on the offscreen window: the hovered row's fill and border (the raw
// accent at 55 %, one device pixel of the main screen), no animation under Reduce Motion, its accessible name and
// press; and hover help that takes no click and describes its element. Run at scales 1 and 2.
#include "Design/V5/Components/V5AskRowLooks.h"
#include "Design/V5/V5QmlValues.h"
#include "Design/V5/V5Status.h"
#include "Design/V5/V5Tokens.h"
#include "V5ControlViewsSupport.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QQmlComponent>
#include <QScreen>

using namespace Qt::StringLiterals;
using namespace V5ControlTest;

namespace {
// A property of an attached object (ToolTip, Accessible), which lives as a child of the object it is attached to.
QVariant attached(QObject* object, const char* className, const char* property)
{
    // Matches by class name and looks at direct children only. The first match wins even if it
    // lacks the property.
    for (QObject* child : object->children())
        if (qstrcmp(child->metaObject()->className(), className) == 0) return child->property(property);
    // With no such child the result is an invalid QVariant, which reads as an empty string, so a
    // comparison with an expected text fails instead of crashing.
    return {};
}

// One window holding a single row, with a counter of the requests the row has emitted. Tests must
// check `row` before calling hover() or background(), since it stays null when the QML does not
// load.
struct RowScene {
    QmlHarness qml;
    // Declared after the harness so that it is destroyed first, while the QML engine is still
    // alive.
    std::unique_ptr<QObject> window;
    QQuickWindow* quickWindow = nullptr;
    QQuickItem* row = nullptr;

    RowScene(V5Tone accent, bool isDark)
    {
        QQmlComponent component(&qml.engine());
        component.setData(R"(
import QtQuick
import Orvanel
Window {
    id: root
    required property v5Tone accent
    required property bool isDark
    property int asked: 0
    width: 360; height: 120
    Rectangle {
        anchors.fill: parent
        V5Env.v5IsDark: root.isDark
        color: V5Env.tokens.surface
        V5AskRow {
            objectName: "row"
            x: 20; y: 30; width: 320
            question: "Pourquoi le disque se remplit-il ?"
            accent: root.accent
            onAskRequested: root.asked += 1
        }
    }
}
)",
                          QUrl(u"askrow.qml"_s));
        // Both root properties are `required`, so they have to be supplied at creation; setting
        // them afterwards would be too late.
        window.reset(component.createWithInitialProperties(
            {{"accent", QVariant::fromValue(V5ToneValue{accent})}, {"isDark", isDark}}));
        quickWindow = qobject_cast<QQuickWindow*>(window.get());
        // A failed load gives a null window. Its errors are printed and the constructor returns,
        // leaving the caller's assertion on `row` to fail the test.
        if (!quickWindow) {
            for (const QQmlError& error : component.errors()) qWarning("%s", qPrintable(error.toString()));
            return;
        }
        quickWindow->show();
        settle();
        row = item(quickWindow, u"row"_s);
    }
    // Lets queued events and the changes they cause run, then grabs the window, which forces a
    // frame to be rendered. Needs a non-null window.
    void settle()
    {
        for (int round = 0; round < 3; ++round) QCoreApplication::processEvents();
        quickWindow->grabWindow();
    }
    QQuickItem* background() const { return row->property("background").value<QQuickItem*>(); }
    // From a corner first: a pointer already resting on that spot (left there by an earlier window) does not move.
    void hover()
    {
        QTest::mouseMove(quickWindow, QPoint(1, 1));
        settle();
        QTest::mouseMove(quickWindow, centreOf(row));
        settle();
    }
};

struct HoverCase {
    const char* name;
    bool isDark;
};
class AskRowHover : public testing::TestWithParam<HoverCase> {};

TEST_P(AskRowHover, HoveredRowIsRaisedWithThePaleAccentAsItsBorder)
{
    // Under Reduce Motion the colours change at once, so the expectations after hover() can ask
    // for the final values without stepping any animation.
    MotionSetting motion(true);
    // Pure yellow is hard to read on a light surface and easy on a dark one, so it separates the
    // raw accent from its readable variant.
    const V5Tone yellow{0xFFFF00, 0xFFFF00};
    RowScene scene(yellow, GetParam().isDark);
    ASSERT_TRUE(scene.row) << scene.qml.errors().toStdString();
    const bool dark = GetParam().isDark;
    // Derived from the main screen's pixel ratio, so the expected border width follows the scale
    // the test runs at.
    const double hairline = V5StatusMetrics::mainScreenHairline(QGuiApplication::primaryScreen()->devicePixelRatio());
    QQuickItem* ground = scene.background();
    EXPECT_EQ(ground->property("fill").value<QColor>(), V5Tokens::surface.resolved(dark));
    EXPECT_EQ(ground->property("stroke").value<QColor>(), V5Tokens::strokeStrong.resolved(dark));
    EXPECT_DOUBLE_EQ(ground->property("strokeWidth").toDouble(), hairline);

    scene.hover();
    // Stops here if the pointer never reached the row; the colour checks below would otherwise
    // fail with a misleading message.
    ASSERT_TRUE(scene.row->property("hovered").toBool());
    EXPECT_EQ(ground->property("fill").value<QColor>(), V5Tokens::raised.resolved(dark));
    const QColor border = ground->property("stroke").value<QColor>();
    EXPECT_EQ(border.rgb() & 0xFFFFFF, 0xFFFF00u);  // the raw accent, not its readable variant
    EXPECT_NEAR(border.alphaF(), 0.55, 0.01);
    EXPECT_DOUBLE_EQ(ground->property("strokeWidth").toDouble(), hairline);
    // The icon, unlike the border, is darkened until it reads on the light surface; yellow reads on the dark one.
    const QColor tint = item(scene.row, u"askIcon"_s)->property("tint").value<QColor>();
    // Compares two booleans: in dark mode the tint must be exactly the yellow, in light mode it
    // must be something else.
    EXPECT_EQ((tint.rgb() & 0xFFFFFF) == 0xFFFF00u, dark);
    // Pictures are written only when this variable names a folder; a normal run leaves no files
    // behind.
    const QByteArray folder = qgetenv("ORVANEL_SHOTS_DIR");
    if (!folder.isEmpty()) {
        const std::string scale = scene.quickWindow->devicePixelRatio() > 1 ? "@2x" : "";
        QmlHarness::writePng(scene.qml.render(scene.window.get()),
                             std::filesystem::path(folder.toStdString()) /
                                 (std::string("ask-row-hovered-") + GetParam().name + scale + ".png"));
    }
    expectNoWarnings(scene.qml);
}
INSTANTIATE_TEST_SUITE_P(Appearances, AskRowHover, testing::Values(HoverCase{"light", false}, HoverCase{"dark", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AskRowMotion, HoverAnimatesOnlyWithoutReduceMotion)
{
    // The same scene runs with both settings, so the only difference between the two rounds is
    // Reduce Motion.
    for (const bool reduce : {true, false}) {
        SCOPED_TRACE(reduce);
        MotionSetting motion(reduce);
        RowScene scene(V5Tone{0x2F6FD6, 0x7FA8F0}, false);
        ASSERT_TRUE(scene.row) << scene.qml.errors().toStdString();
        // Takes over the animations before the hover starts one, so the test decides how far they
        // advance.
        SteppedAnimations clock;
        scene.hover();
        clock.step(0);
        const QColor fill = scene.background()->property("fill").value<QColor>();
        // Right after the hover, the raised fill is already there with Reduce Motion and not yet
        // there without it.
        EXPECT_EQ(fill == V5Tokens::raised.resolved(false), reduce);
        clock.step(400);
        // Once the animation has had time to end, both settings must arrive at the same fill.
        EXPECT_EQ(scene.background()->property("fill").value<QColor>(), V5Tokens::raised.resolved(false));
    }
}

TEST(AskRowAccessibility, NamedAfterTheQuestionAndItsPressRunsTheActionOnce)
{
    MotionSetting motion(true);
    RowScene scene(V5Tone{0x2F6FD6, 0x7FA8F0}, false);
    ASSERT_TRUE(scene.row) << scene.qml.errors().toStdString();
    EXPECT_EQ(attached(scene.row, "QQuickAccessibleAttached", "name").toString(),
              u"Demander à Orvanel : Pourquoi le disque se remplit-il ?"_s);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(scene.row);
    ASSERT_TRUE(accessible);
    ASSERT_TRUE(accessible->actionInterface());
    // Presses through the accessibility interface, as a screen reader would, without any mouse
    // event.
    accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    scene.settle();
    EXPECT_EQ(scene.window->property("asked").toInt(), 1);
    QTest::mouseClick(scene.quickWindow, Qt::LeftButton, Qt::NoModifier, centreOf(scene.row));
    scene.settle();
    // The count goes from 1 to 2, so the mouse and the accessible press each trigger the action
    // exactly once.
    EXPECT_EQ(scene.window->property("asked").toInt(), 2);
    expectNoWarnings(scene.qml);
}

// The help item covers the whole button, so it could swallow clicks or hover. The test checks that
// both still reach the button underneath.
TEST(AideOverlay, TakesNoClickDescribesItsElementAndShowsANewTextAtOnce)
{
    MotionSetting motion(true);
    QmlHarness qml;
    QQmlComponent component(&qml.engine());
    component.setData(R"(
import QtQuick
import QtQuick.Templates as T
import Orvanel
Window {
    id: root
    property int clicks: 0
    property string help: "Sans risque : se recrée tout seul."
    width: 200; height: 100
    T.AbstractButton {
        objectName: "target"
        x: 40; y: 30; width: 120; height: 40
        hoverEnabled: true
        onClicked: root.clicks += 1
        V5Aide {
            objectName: "aide"
            texte: root.help
        }
    }
}
)",
                      QUrl(u"aide.qml"_s));
    std::unique_ptr<QObject> window(component.create());
    auto* quickWindow = qobject_cast<QQuickWindow*>(window.get());
    ASSERT_TRUE(quickWindow) << component.errorString().toStdString();
    quickWindow->show();
    QCoreApplication::processEvents();
    QQuickItem* target = item(quickWindow, u"target"_s);
    QQuickItem* aide = item(quickWindow, u"aide"_s);
    ASSERT_TRUE(target && aide);
    // Centred over the element, covering it.
    EXPECT_EQ(aide->mapRectToItem(target, aide->boundingRect()), target->boundingRect());

    // The pointer is sent to the button's centre, which the help item covers; the counter shows
    // that the click went through.
    QTest::mouseClick(quickWindow, Qt::LeftButton, Qt::NoModifier, centreOf(target));
    QCoreApplication::processEvents();
    EXPECT_EQ(window->property("clicks").toInt(), 1);
    // Leaves the button first, because the click has already put the pointer on the spot the next
    // move aims for.
    QTest::mouseMove(quickWindow, QPoint(1, 1));
    QCoreApplication::processEvents();
    QTest::mouseMove(quickWindow, centreOf(target));
    QCoreApplication::processEvents();
    // Both items have to report the hover: the help needs it for its tooltip, and the button must
    // not lose its own.
    EXPECT_TRUE(aide->property("hovered").toBool());
    EXPECT_TRUE(target->property("hovered").toBool());
    EXPECT_EQ(attached(target, "QQuickAccessibleAttached", "description").toString(),
              u"Sans risque : se recrée tout seul."_s);
    EXPECT_EQ(attached(aide, "QQuickToolTipAttached", "text").toString(), u"Sans risque : se recrée tout seul."_s);

    // No events are processed between this change and the checks, so both texts must follow
    // through their bindings immediately, even while the tooltip's element is hovered.
    window->setProperty("help", u"Vérifiez avant de supprimer."_s);
    EXPECT_EQ(attached(target, "QQuickAccessibleAttached", "description").toString(),
              u"Vérifiez avant de supprimer."_s);
    EXPECT_EQ(attached(aide, "QQuickToolTipAttached", "text").toString(), u"Vérifiez avant de supprimer."_s);
    expectNoWarnings(qml);
}
}  // namespace
