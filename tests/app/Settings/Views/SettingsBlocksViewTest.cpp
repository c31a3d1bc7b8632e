// The settings page's blocks on the offscreen window, light and dark: the segmented control and the switch driven
// by the pointer over the owner's value, the link row, the rows' two arrangements, the cards with and without
// `fill`, the flow chip, and what each draws.

#include "Design/Lumeno.h"
#include "V5ControlViewsSupport.h"

#include <QFontMetricsF>
#include <QQmlComponent>

#include <algorithm>
#include <filesystem>

using namespace Qt::StringLiterals;
using namespace V5ControlTest;

namespace {

// Compiles `body` behind the two imports, so a caller passes just the root object. The properties
// are set during creation, which lets a root with `required` properties come up at all. A failed
// load prints each QML error and returns null, so callers assert on the result first. The caller
// owns the window, which lives in the harness's engine: each test declares `qml` before `window`
// so that the window is destroyed first.
std::unique_ptr<QObject> make(QmlHarness& qml, const QByteArray& body, QVariantMap properties = {})
{
    QQmlComponent component(&qml.engine());
    component.setData("import QtQuick\nimport Orvanel\n" + body, QUrl(u"settings.qml"_s));
    std::unique_ptr<QObject> window(component.createWithInitialProperties(properties));
    if (!window)
        for (const QQmlError& error : component.errors()) qWarning("%s", qPrintable(error.toString()));
    // A root that is a window is shown, then activated, in that order; keyboard focus needs an
    // active window. Both wait results are dropped, so a window that never becomes active fails
    // later, at the first focus check, and not here.
    if (auto* quick = qobject_cast<QQuickWindow*>(window.get())) {
        quick->show();
        (void)QTest::qWaitForWindowExposed(quick);
        quick->requestActivate();
        (void)QTest::qWaitForWindowActive(quick);
    }
    return window;
}

// Compares channel by channel with an inclusive tolerance and ignores alpha: with the default 3, a
// red of 100 matches 103 but not 104. One channel out of range is enough to fail.
bool near(const QColor& a, const QColor& b, int tolerance = 3)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// Fields before and after the controls: Tab goes from one to the other.
const QByteArray kControls = R"(
    Window {
        id: w
        width: 420; height: 200
        property bool dark: false
        color: Lumeno.palette(w.dark).paper
        property var options: ["Système", "Clair", "Sombre"]
        property int theme: 0
        property int themeWrites: 0
        property bool on: false
        property int flips: 0
        property int links: 0
        VezudaField { objectName: "before"; x: 10; y: 4; width: 80; focus: true }
        VezudaSegmented {
            objectName: "segmented"
            x: 10; y: 50
            options: w.options
            selection: w.theme
            isDark: w.dark
            onChosen: (index) => { w.theme = index; w.themeWrites += 1 }
        }
        VezudaSwitch {
            objectName: "switch"
            x: 300; y: 54
            isOn: w.on
            isDark: w.dark
            accessibleName: "Widget flottant"
            onToggled: (isOn) => { w.on = isOn; w.flips += 1 }
        }
        SettingsLinkRow {
            objectName: "link"
            x: 10; y: 100; width: 400
            title: "Journal des versions"
            symbol: "arrow.up.right"
            isDark: w.dark
            onActivated: w.links += 1
        }
        VezudaField { objectName: "after"; x: 200; y: 4; width: 80 }
    })";

// Segments are found by object name, "segment0" for the first. The result is null when there is no
// such segment, which the test with no options relies on.
QQuickItem* segment(QObject* window, int index) { return item(window, u"segment"_s + QString::number(index)); }

// Asks for an opacity of exactly 1, so a pill still partly transparent counts as not shown. Right
// after a click the tests therefore poll this, while after a write from outside they call it once
// and expect true at once.
bool pillShown(QObject* window, int index)
{
    QQuickItem* pill = item(segment(window, index), u"pill"_s);
    return pill && pill->isVisible() && pill->opacity() == 1;
}

// The window's `theme` is the value's one owner: the control reports a choice through `onChosen`,
// the handler writes `theme`, and the binding on `selection` brings it back. `themeWrites` counts
// the reports, which shows a repeated choice that the value alone would hide.
TEST(VezudaSegmentedView, AClickAnywhereInASegmentWritesItsIndex)
{
    QmlHarness qml;
    const auto window = make(qml, kControls);
    ASSERT_TRUE(window) << qml.errors().toStdString();
    auto* quick = qobject_cast<QQuickWindow*>(window.get());
    ASSERT_TRUE(segment(window.get(), 2));
    EXPECT_TRUE(pillShown(window.get(), 0));
    // The corners of the padded rectangle answer, not only the letters.
    QQuickItem* third = segment(window.get(), 2);
    // mouseClick takes whole window coordinates, hence the mapping to the scene and the rounding.
    // The point is one in from the segment's top left corner, well away from its text.
    QTest::mouseClick(quick, Qt::LeftButton, {}, third->mapToScene(QPointF(1, 1)).toPoint());
    EXPECT_EQ(window->property("theme").toInt(), 2);
    // The other end of the same edge: the mapped point is already 1 in, and the offset adds the
    // width less 3. For a segment 60 wide that is 1 + 57 = 58, two short of its right side.
    QTest::mouseClick(quick, Qt::LeftButton, {},
                      segment(window.get(), 1)->mapToScene(QPointF(1, 1)).toPoint() +
                          QPoint(int(segment(window.get(), 1)->width()) - 3, 0));
    EXPECT_EQ(window->property("theme").toInt(), 1);
    // The click's change is animated, so both halves are polled for up to two seconds: the new
    // pill fully opaque and the old one no longer visible. Checking just the first would miss two
    // pills shown together.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return pillShown(window.get(), 1) && !item(segment(window.get(), 2), u"pill"_s)->isVisible(); }, 2000));
    // The selected one clicked writes the same index again.
    QTest::mouseClick(quick, Qt::LeftButton, {}, centreOf(segment(window.get(), 1)));
    EXPECT_EQ(window->property("theme").toInt(), 1);
    // Three clicks, on 2, 1 and 1 again, give three writes although the value changed twice.
    EXPECT_EQ(window->property("themeWrites").toInt(), 3);
    // Segments 3 apart inside 3 of well.
    QQuickItem* segmented = item(window.get(), u"segmented"_s);
    EXPECT_DOUBLE_EQ(segment(window.get(), 0)->mapToItem(segmented, QPointF()).x(), 3);
    // Well padding, first segment, gap: with a first segment 60 wide the second starts at 3 + 60 +
    // 3 = 66.
    EXPECT_DOUBLE_EQ(segment(window.get(), 1)->mapToItem(segmented, QPointF()).x(),
                     3 + segment(window.get(), 0)->width() + 3);
    expectNoWarnings(qml);
}

TEST(VezudaSegmentedView, ASelectionOutsideTheOptionsHighlightsNoneUntilAClick)
{
    QmlHarness qml;
    const auto window = make(qml, kControls);
    ASSERT_TRUE(window) << qml.errors().toStdString();
    auto* quick = qobject_cast<QQuickWindow*>(window.get());
    // With three options the valid indexes are 0 to 2, so 3 is the first one past the end and -1
    // the last one before the start. Both are written by the owner, as a stored value out of range
    // would be.
    for (const int outside : {3, -1}) {
        window->setProperty("theme", outside);
        for (int i = 0; i < 3; ++i) {
            EXPECT_FALSE(item(segment(window.get(), i), u"pill"_s)->isVisible()) << outside << " " << i;
            EXPECT_EQ(item(segment(window.get(), i), u"label"_s)->property("color").value<QColor>(),
                      Workbench::inkFaint().resolved(false));
        }
    }
    QTest::mouseClick(quick, Qt::LeftButton, {}, centreOf(segment(window.get(), 0)));
    EXPECT_EQ(window->property("theme").toInt(), 0);
    // The label's colour is read straight after the click, with no wait: unlike the pill, it has
    // to be the final ink at once.
    EXPECT_EQ(item(segment(window.get(), 0), u"label"_s)->property("color").value<QColor>(),
              Workbench::ink().resolved(false));

    // A key changed elsewhere shows at once, without the click's animation.
    window->setProperty("theme", 2);
    // There is no polling here on purpose: a pill that faded in after an outside write would still
    // be below full opacity and fail.
    EXPECT_TRUE(pillShown(window.get(), 2));
    EXPECT_FALSE(item(segment(window.get(), 0), u"pill"_s)->isVisible());

    // No options: the bare well, its 3 of inner space on every side.
    window->setProperty("options", QStringList());
    QQuickItem* segmented = item(window.get(), u"segmented"_s);
    // The lookup must come back null, so the segments have left the item tree and are not just
    // hidden. The width of 6 below is then the padding alone, 3 + 0 + 3.
    EXPECT_FALSE(segment(window.get(), 0));
    EXPECT_DOUBLE_EQ(segmented->width(), 6);
    EXPECT_DOUBLE_EQ(segmented->height(), 6);
    expectNoWarnings(qml);
}

TEST(VezudaSwitchView, EachClickFlipsOnceAndAChangeElsewhereMovesTheKnobAtOnce)
{
    QmlHarness qml;
    const auto window = make(qml, kControls);
    ASSERT_TRUE(window) << qml.errors().toStdString();
    auto* quick = qobject_cast<QQuickWindow*>(window.get());
    QQuickItem* control = item(window.get(), u"switch"_s);
    QQuickItem* knob = item(control, u"knob"_s);
    EXPECT_EQ(control->width(), 44);
    EXPECT_EQ(control->height(), 25);
    // The off position is the inset itself. A knob of 20 with 2.5 on each side fills the height:
    // 2.5 + 20 + 2.5 = 25.
    EXPECT_EQ(knob->x(), 2.5);
    QTest::mouseClick(quick, Qt::LeftButton, {}, centreOf(control));
    EXPECT_TRUE(window->property("on").toBool());
    // The on position mirrors the inset at the right: 44 - 2.5 - 20 = 21.5. Comparing doubles with
    // == works here because 2.5 and 21.5 have exact binary forms, and the animation has to end on
    // the exact value.
    EXPECT_TRUE(QTest::qWaitFor([&] { return knob->x() == 44 - 2.5 - 20; }, 2000));
    // Two clicks with no wait between them must both count, even while the knob may still be
    // moving. The switch goes on, off, on, so three flips in all leave it on.
    QTest::mouseClick(quick, Qt::LeftButton, {}, centreOf(control));
    QTest::mouseClick(quick, Qt::LeftButton, {}, centreOf(control));
    EXPECT_EQ(window->property("flips").toInt(), 3);
    EXPECT_TRUE(window->property("on").toBool());
    QTest::mouseClick(quick, Qt::LeftButton, {}, centreOf(control));
    EXPECT_FALSE(window->property("on").toBool());
    EXPECT_EQ(window->property("flips").toInt(), 4);
    // Outside the capsule's rounded end nothing happens.
    QTest::mouseClick(quick, Qt::LeftButton, {}, control->mapToScene(QPointF(0.5, 0.5)).toPoint());
    // The point lies in the 44 by 25 box but not in the capsule. An end of radius 12.5 has its
    // centre at (12.5, 12.5), and a point near the corner is about 16 or 17 away from it, so the
    // count stays at 4.
    EXPECT_EQ(window->property("flips").toInt(), 4);

    // The knob must have come to rest at the off end before the outside write. Otherwise the
    // immediate check that follows could not tell a jump from the tail of the last click's
    // animation.
    EXPECT_TRUE(QTest::qWaitFor([&] { return knob->x() == 2.5; }, 2000));
    window->setProperty("on", true);  // the setting written elsewhere
    EXPECT_EQ(knob->x(), 44 - 2.5 - 20);
    EXPECT_EQ(item(control, u"track"_s)->property("fill").value<QColor>(), Workbench::ochre().resolved(false));
    expectNoWarnings(qml);
}

// Every control answers the keyboard: Tab goes through each segment, the switch and the link row in reading order.
TEST(SettingsControlsView, TabReachesEachSegmentTheSwitchAndTheLinkRow)
{
    QmlHarness qml;
    const auto window = make(qml, kControls);
    ASSERT_TRUE(window) << qml.errors().toStdString();
    auto* quick = qobject_cast<QQuickWindow*>(window.get());
    QQuickItem* before = item(window.get(), u"before"_s);
    QQuickItem* after = item(window.get(), u"after"_s);
    // The starting point for the Tab presses: the first field has `focus: true`, and it takes the
    // keyboard only once the window is active, which `make` waits for.
    ASSERT_TRUE(before->hasActiveFocus());
    const QList<QQuickItem*> order{segment(window.get(), 0),      segment(window.get(), 1),
                                   segment(window.get(), 2),      item(window.get(), u"switch"_s),
                                   item(window.get(), u"link"_s), after};
    // One Tab press per entry, compared by item identity. A control that is skipped, or that takes
    // two stops, shifts all the later ones, so the first mismatch reported is the one to look at.
    for (QQuickItem* expected : order) {
        QTest::keyClick(quick, Qt::Key_Tab);
        QQuickItem* focused = quick->activeFocusItem();
        EXPECT_EQ(focused, expected) << (focused ? focused->objectName().toStdString() : "none");
    }
    // A click on them does not take the keyboard from where it is.
    after->forceActiveFocus();
    // The focus stays on the last field through a click on the switch and one on a segment, so a
    // control that grabbed focus when pressed would fail the check below.
    QTest::mouseClick(quick, Qt::LeftButton, {}, centreOf(item(window.get(), u"switch"_s)));
    QTest::mouseClick(quick, Qt::LeftButton, {}, centreOf(segment(window.get(), 1)));
    EXPECT_TRUE(after->hasActiveFocus());
    expectNoWarnings(qml);
}

TEST(SettingsLinkRowView, RunsOnceWhereverClickedItsEmptyMiddleToo)
{
    QmlHarness qml;
    const auto window = make(qml, kControls);
    ASSERT_TRUE(window) << qml.errors().toStdString();
    auto* quick = qobject_cast<QQuickWindow*>(window.get());
    QQuickItem* link = item(window.get(), u"link"_s);
    QQuickItem* symbol = item(link, u"linkSymbol"_s);
    // The symbol's left edge lies less than one short of the flush position. In a row 400 wide
    // with a symbol of 16, for example, it has to be beyond 383.
    EXPECT_GT(symbol->mapToItem(link, QPointF()).x(), link->width() - symbol->width() - 1);  // at the row's end
    int expected = 0;
    // `centreOf` already gives window coordinates, so just the last point needs mapping. That one
    // is 60 from the right end and 2 below the top, in the row's margin: with the row at (10, 100)
    // and 400 wide it lands on (350, 102).
    for (const QPointF at : {QPointF(centreOf(item(link, u"rowTitle"_s))), QPointF(centreOf(link)),
                             QPointF(centreOf(symbol)), link->mapToScene(QPointF(link->width() - 60, 2))}) {
        QTest::mouseClick(quick, Qt::LeftButton, {}, at.toPoint());
        // The counter is raised inside the comparison, so each click must add exactly one. A click
        // handled by both the row and a child would show up as two.
        EXPECT_EQ(window->property("links").toInt(), ++expected) << at.x();
    }
    expectNoWarnings(qml);
}

// A row of the given width with a 100-point-ish title, an optional description, a tag and a switch.
const QByteArray kRow = R"(
    Window {
        id: w
        width: 500; height: 300
        required property real rowWidth
        required property string desc
        required property string tag
        SettingsRow {
            objectName: "row"
            width: w.rowWidth
            title: "Widget flottant"
            desc: w.desc
            tag: w.tag
            VezudaSwitch { objectName: "switch"; isOn: true }
        }
    })";

TEST(SettingsRowView, WideAtItsIdealWidthNarrowOnePointBelow)
{
    QmlHarness qml;
    // All three properties are `required` in `kRow`: leaving one out makes creation fail and
    // `make` return null. Empty strings stand for no description and no tag.
    const auto window = make(qml, kRow, {{"rowWidth", 400}, {"desc", QString()}, {"tag", QString()}});
    ASSERT_TRUE(window) << qml.errors().toStdString();
    QQuickItem* row = item(window.get(), u"row"_s);
    QQuickItem* title = item(row, u"rowTitle"_s);
    QQuickItem* control = item(row, u"switch"_s);
    // A precondition for the numbers below. The 154 is 116 of label plus the 38 of gap that the
    // next test also uses; a title wider than 116, with another font for instance, would move the
    // threshold.
    ASSERT_LT(title->implicitWidth(), 116);
    // No description, no tag: the row is the taller of title and control, plus 14 above and 14 below.
    EXPECT_DOUBLE_EQ(row->height(), std::max(title->height(), 25.0) + 28);

    // 154 + 44 = 198 is the ideal width, and the bound is inclusive: at 198 the switch stays at
    // the right, starting at 154, and at 197 it drops to the left edge under the label.
    window->setProperty("rowWidth", 154 + 44);
    EXPECT_TRUE(row->property("wide").toBool());
    EXPECT_DOUBLE_EQ(control->mapToItem(row, QPointF()).x(), 154);
    window->setProperty("rowWidth", 154 + 44 - 1);
    EXPECT_FALSE(row->property("wide").toBool());
    EXPECT_DOUBLE_EQ(control->mapToItem(row, QPointF()).x(), 0);
    expectNoWarnings(qml);
}

TEST(SettingsRowView, ADescriptionOnePointTooWidePutsTheControlUnderItAndWraps)
{
    QmlHarness qml;
    const QString description = u"Une petite fenêtre qui reste au-dessus des autres, avec le score."_s;
    // The row starts at 900, wide enough for one line, so that the title and the tag are measured
    // in the wide arrangement first.
    const auto window = make(qml, kRow, {{"rowWidth", 900}, {"desc", description}, {"tag", u"à refaire"_s}});
    ASSERT_TRUE(window) << qml.errors().toStdString();
    QQuickItem* row = item(window.get(), u"row"_s);
    QQuickItem* desc = item(row, u"rowDescription"_s);
    QQuickItem* label = item(row, u"rowLabel"_s);
    QQuickItem* control = item(row, u"switch"_s);
    QQuickItem* title = item(row, u"rowTitle"_s);
    QQuickItem* tag = item(row, u"rowTag"_s);
    // The tag 8 right of the title, on its line.
    EXPECT_DOUBLE_EQ(tag->mapToItem(row, QPointF()).x(), title->implicitWidth() + 8);
    // The description is wider than the title with its tag, so it sets the threshold: its one-line
    // width, 38 of gap, then the 44 of the switch. A description of 400 would give 482, and 481
    // would already be too narrow.
    const double fits = desc->implicitWidth() + 38 + 44;
    window->setProperty("rowWidth", fits);
    EXPECT_TRUE(row->property("wide").toBool());
    // Measured while the description still has one line. It is the yardstick for the wrapping
    // check further down, so it has to be read before the row is narrowed.
    const double oneLine = desc->height();
    EXPECT_DOUBLE_EQ(control->mapToItem(row, QPointF()).x(), fits - 44);

    window->setProperty("rowWidth", fits - 1);
    EXPECT_FALSE(row->property("wide").toBool());
    EXPECT_DOUBLE_EQ(control->mapToItem(row, QPointF()).x(), 0);
    // In the narrow arrangement the parts stack: 14 of padding, the label column, 11 of gap, then
    // the switch. A label 40 high puts the switch at 65.
    EXPECT_DOUBLE_EQ(control->mapToItem(row, QPointF()).y(), 14 + label->height() + 11);
    window->setProperty("rowWidth", 200);
    EXPECT_GT(desc->height(), oneLine * 1.5);  // wrapped, never cut
    // The label's height is read again after the wrap, so the row must have grown with it. A label
    // of 60 gives 14 + 60 + 11 + 25 + 14 = 124.
    EXPECT_DOUBLE_EQ(row->height(), 14 + label->height() + 11 + 25 + 14);
    expectNoWarnings(qml);
}

// A long title with its tag over a description, and a switch.
const QByteArray kLongTitleRow = R"(
    Window {
        id: w
        width: 600; height: 400
        required property real rowWidth
        SettingsRow {
            objectName: "row"
            width: w.rowWidth
            title: "Icône dans la zone de notification"
            tag: "bientôt"
            desc: "Accès rapide + l'instant système d'un coup d'œil."
            VezudaSwitch { objectName: "switch"; isOn: true }
        }
    })";

// Below its wide width the title wraps between its words inside the row, its tag beside it, and the switch stays
// under the whole label column; wide again, the title is one line.
TEST(SettingsRowView, ALongTitleWrapsInsideTheRowWithItsTagBesideIt)
{
    QmlHarness qml;
    const auto window = make(qml, kLongTitleRow, {{"rowWidth", 200}});
    ASSERT_TRUE(window) << qml.errors().toStdString();
    auto* quick = qobject_cast<QQuickWindow*>(window.get());
    QQuickItem* row = item(window.get(), u"row"_s);
    QQuickItem* title = item(row, u"rowTitle"_s);
    QQuickItem* tag = item(row, u"rowTag"_s);
    QQuickItem* label = item(row, u"rowLabel"_s);
    QQuickItem* control = item(row, u"switch"_s);
    // A precondition: were the title and its tag to fit in 200, nothing would have to wrap and the
    // loop would prove nothing.
    ASSERT_GT(title->implicitWidth() + 8 + tag->width(), 200);  // the title line alone is wider than the row
    // The metrics use the title's own font, so the word widths below match what the item lays out.
    const QFontMetricsF metrics(title->property("font").value<QFont>());
    for (const double width : {200.0, 170.0}) {
        SCOPED_TRACE(width);
        window->setProperty("rowWidth", width);
        quick->grabWindow();  // the title's line lays its tag out when the window is polished
        EXPECT_FALSE(row->property("wide").toBool());
        EXPECT_GT(title->property("lineCount").toInt(), 1);
        // Wrapped at a word: no line is cut inside one, so the widest word still fits the title's width.
        double widestWord = 0;
        for (const QString& word : title->property("text").toString().split(u' '))
            widestWord = std::max(widestWord, metrics.horizontalAdvance(word));
        EXPECT_LE(widestWord, title->width());
        EXPECT_LE(tag->mapToItem(row, QPointF(tag->width(), 0)).x(), width);
        // The tag follows the width the wrapped title really takes, not its implicit one-line
        // width, which would push the tag out of the row.
        EXPECT_DOUBLE_EQ(tag->mapToItem(row, QPointF()).x(), title->width() + 8);
        EXPECT_DOUBLE_EQ(control->mapToItem(row, QPointF()).x(), 0);
        EXPECT_GE(control->mapToItem(row, QPointF()).y(), label->y() + label->height() + 11);
        EXPECT_DOUBLE_EQ(row->height(), 14 + label->height() + 11 + 25 + 14);
    }
    // The same window is widened again, so this also covers the way back: the title must return to
    // a single line at its full implicit width.
    window->setProperty("rowWidth", 580);
    quick->grabWindow();
    EXPECT_TRUE(row->property("wide").toBool());
    EXPECT_EQ(title->property("lineCount").toInt(), 1);
    EXPECT_DOUBLE_EQ(title->width(), title->implicitWidth());
    expectNoWarnings(qml);
}

// Both cards sit in parents of the same 320 by 440, one with `fill` and one without, so a
// difference in how they take their height comes from that property. The contents of the left card
// are shorter than 440, which is what makes filling visible.
const QByteArray kCards = R"(
    Window {
        id: w
        width: 700; height: 500
        required property bool dark
        color: Lumeno.palette(w.dark).paper
        Item {
            objectName: "column"
            x: 20; y: 20; width: 320; height: 440
            SettingsCard {
                objectName: "filled"
                width: parent.width
                icon: "bolt.horizontal"
                title: "Présence & démarrage"
                fill: true
                isDark: w.dark
                SettingsRow { width: parent.width; title: "Lancer au démarrage"; isDark: w.dark
                    VezudaSwitch { isOn: true; isDark: w.dark } }
                SettingsRowDivider { isDark: w.dark }
                SettingsRow { width: parent.width; title: "Widget flottant"; tag: "à refaire"; isDark: w.dark
                    VezudaSwitch { isOn: false; isDark: w.dark } }
            }
        }
        Item {
            x: 360; y: 20; width: 320; height: 440
            SettingsCard {
                objectName: "fitted"
                width: parent.width
                icon: "shield"
                title: "Vie privée"
                isDark: w.dark
                SettingsFlowChip {
                    objectName: "chip"
                    width: parent.width
                    title: "Mises à jour"
                    subtitle: "Une fois par jour, vers le site du produit, seulement si tu le demandes"
                    dot: Lumeno.palette(w.dark).signalGood
                    isDark: w.dark
                }
            }
        }
    })";

TEST(SettingsCardView, FillTakesTheParentsHeightElseItsContentsAndTheTitleInCapitals)
{
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        QmlHarness qml;
        const auto window = make(qml, kCards, {{"dark", dark}});
        ASSERT_TRUE(window) << qml.errors().toStdString();
        QQuickItem* filled = item(window.get(), u"filled"_s);
        QQuickItem* fitted = item(window.get(), u"fitted"_s);
        EXPECT_DOUBLE_EQ(filled->height(), 440);
        QQuickItem* body = item(filled, u"cardBody"_s);
        QQuickItem* header = item(filled, u"cardHeader"_s);
        EXPECT_DOUBLE_EQ(body->y(), header->height());  // content at the top
        // 16 above the tile, 30 of tile and 4 below make a header of 50, the figure used for the
        // fitted card just after.
        EXPECT_DOUBLE_EQ(header->height(), 16 + 30 + 4);
        QQuickItem* fittedBody = item(fitted, u"cardBody"_s);
        // Without `fill` the card is header, body and 10 at the bottom: a body of 80 gives 50 + 80
        // + 10 = 140, whatever the parent's height.
        EXPECT_DOUBLE_EQ(fitted->height(), 50 + fittedBody->height() + 10);
        EXPECT_DOUBLE_EQ(fittedBody->x(), 20);
        EXPECT_DOUBLE_EQ(fittedBody->width(), 320 - 40);
        EXPECT_TRUE(QmlHarness::showsText(window.get(), u"PRÉSENCE & DÉMARRAGE"_s));
        EXPECT_TRUE(QmlHarness::showsText(window.get(), u"VIE PRIVÉE"_s));

        // The flow chip: two lines of subtitle, the dot centred on the text block, 10 of padding.
        QQuickItem* chip = item(window.get(), u"chip"_s);
        QQuickItem* texts = item(chip, u"chipTexts"_s);
        QQuickItem* dot = item(chip, u"chipDot"_s);
        QQuickItem* subtitle = item(chip, u"chipSubtitle"_s);
        // The subtitle must really wrap first; with one line, the centring of the dot below would
        // say little about a taller block.
        EXPECT_GE(subtitle->property("lineCount").toInt(), 2);
        EXPECT_DOUBLE_EQ(chip->height(), texts->height() + 20);
        EXPECT_DOUBLE_EQ(dot->y() + dot->height() / 2, texts->y() + texts->height() / 2)
            << dot->y() << " " << texts->y() << " " << texts->height();

        // Drawn: the relief's dome under the card, the embossed tile's paperDeep face with its light edge.
        const QImage image = grab(qobject_cast<QQuickWindow*>(window.get()));
        QQuickItem* tile = item(filled, u"cardTile"_s);
        EXPECT_TRUE(near(pixelAt(image, tile->mapToScene(QPointF(15, 4))), Workbench::paperDeep().resolved(dark)));
        // The light edge brightens the face in soft light, short of white.
        const QColor edge = pixelAt(image, tile->mapToScene(QPointF(15, 0.25)));
        EXPECT_GT(edge.lightness(), Workbench::paperDeep().resolved(dark).lightness() + 3) << edge.name().toStdString();
        EXPECT_NE(edge, QColor(Qt::white));
        // The sample is half way across the card and 20 above its bottom edge, where the shading
        // need not have reached its last colour yet, hence the wide tolerance of 24.
        EXPECT_TRUE(
            near(pixelAt(image, filled->mapToScene(QPointF(160, 420))), Workbench::reliefBottom().resolved(dark), 24));
        // Without the variable, or with an empty one, nothing is written, so an ordinary run
        // leaves no pictures behind.
        if (const QByteArray folder = qgetenv("ORVANEL_SCREENSHOT_DIR"); !folder.isEmpty())
            QmlHarness::writePng(image, std::filesystem::path(folder.toStdString()) /
                                            (dark ? "settings-cards-dark.png" : "settings-cards-light.png"));
        expectNoWarnings(qml);
    }
}

TEST(VezudaControlsRender, SegmentsSwitchAndWellInBothAppearances)
{
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        QmlHarness qml;
        const auto window = make(qml, kControls);
        ASSERT_TRUE(window) << qml.errors().toStdString();
        // Set after creation, unlike in the cards test, so the controls' colours also have to
        // follow a change of appearance while they are alive.
        window->setProperty("dark", dark);
        window->setProperty("on", true);
        auto* quick = qobject_cast<QQuickWindow*>(window.get());
        const QImage on = grab(quick);
        QQuickItem* pillSegment = segment(window.get(), 0);
        QQuickItem* other = segment(window.get(), 2);
        // Four in from the left at half height: on the pill but beside its label, so no letter
        // colours the sample.
        EXPECT_TRUE(near(pixelAt(on, pillSegment->mapToScene(QPointF(4, pillSegment->height() / 2))),
                         Workbench::paperWarm().resolved(dark)));
        // The well's floor, darkened at its top by the inner shadow.
        const QColor floor = pixelAt(on, other->mapToScene(QPointF(6, other->height() - 3)));
        // The segment starts 3 below the well's top, so -2 is 1 below that top, in the padding
        // where the inner shadow falls. The floor is sampled near the segment's bottom instead.
        const QColor top = pixelAt(on, other->mapToScene(QPointF(6, -2)));
        EXPECT_TRUE(near(floor, Workbench::paperDeep().resolved(dark), 6)) << floor.name().toStdString();
        EXPECT_LT(top.lightness(), floor.lightness());
        QQuickItem* control = item(window.get(), u"switch"_s);
        // With the switch on, the knob covers 21.5 to 41.5, so x = 8 is bare track and x = 34, in
        // the next check, is on the knob.
        EXPECT_TRUE(near(pixelAt(on, control->mapToScene(QPointF(8, 18))), Workbench::ochre().resolved(dark), 8));
        EXPECT_TRUE(
            near(pixelAt(on, control->mapToScene(QPointF(34, 12.5))), Workbench::paperWarm().resolved(dark), 4));
        window->setProperty("on", false);
        // No wait is needed before this picture: an outside write moves the knob at once. It now
        // covers 2.5 to 22.5, which leaves x = 36 on bare track.
        const QImage off = grab(quick);
        EXPECT_TRUE(near(pixelAt(off, control->mapToScene(QPointF(36, 18))), Workbench::paperCool().resolved(dark), 8));
        // An index out of range together with an empty option list; the picture taken afterwards
        // makes the bare well paint, so a warning raised by drawing it reaches the last check.
        window->setProperty("theme", 3);
        window->setProperty("options", QStringList());
        EXPECT_DOUBLE_EQ(item(window.get(), u"segmented"_s)->width(), 6);
        (void)grab(quick);
        expectNoWarnings(qml);
    }
}

}  // namespace
