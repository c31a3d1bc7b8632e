/*
 * Tests the segmented control twice: first its selection object alone, then the QML control
 * through real mouse clicks on a host window. The selection object does not keep a tapped tag by
 * itself; it sends a request, and the owner of the value writes the tag back, as Caller does here.
 * Whether the indicator then glides or jumps depends on that write answering a tap, on Reduce
 * Motion, and on there being an earlier position to glide from.
 */
#include "Design/V5/Components/V5SegmentSelection.h"

#include "V5ControlViewsSupport.h"

#include <QQmlExpression>
#include <QSignalSpy>

using namespace V5ControlTest;

namespace {
// The tag identifies an option in selections and requests, and the label is what is drawn. Indexes
// passed to tap() follow this order.
const QVariantList kOptions{QVariantMap{{"tag", "cpu"}, {"label", "Processeur"}},
                            QVariantMap{{"tag", "memory"}, {"label", "Mémoire"}},
                            QVariantMap{{"tag", "name"}, {"label", "Nom"}}};

// The caller's side of the binding: writes what the control asks for.
struct Caller {
    // The spy connects first, so it records a request before the lambda answers it. The answer
    // runs directly inside tap(), which is why the tests can read the new index as soon as tap()
    // returns. The lambda keeps a reference, so the selection must outlive its use.
    explicit Caller(V5SegmentSelection& selection) : requests(&selection, &V5SegmentSelection::selectionRequested)
    {
        QObject::connect(&selection, &V5SegmentSelection::selectionRequested,
                         [&selection](const QVariant& tag) { selection.setSelection(tag); });
    }
    QSignalSpy requests;
};

TEST(V5SegmentSelection, ATapOnAnotherOptionAsksOnceAndGlides)
{
    V5SegmentSelection selection;
    selection.setOptions(kOptions);
    selection.setSelection(QStringLiteral("cpu"));
    Caller caller(selection);
    EXPECT_EQ(selection.chosenIndex(), 0);
    selection.tap(2);
    ASSERT_EQ(caller.requests.count(), 1);
    // First request, first argument: the tag of the tapped option, not its index.
    EXPECT_EQ(caller.requests.at(0).at(0).toString(), QStringLiteral("name"));
    EXPECT_EQ(selection.chosenIndex(), 2);
    EXPECT_TRUE(selection.glides());
}

TEST(V5SegmentSelection, ATapOnTheChosenOptionAsksNothing)
{
    V5SegmentSelection selection;
    selection.setOptions(kOptions);
    selection.setSelection(QStringLiteral("memory"));
    Caller caller(selection);
    selection.tap(1);
    selection.tap(7);  // outside the list
    EXPECT_EQ(caller.requests.count(), 0);
}

TEST(V5SegmentSelection, ChangesFromOutsideOrUnderReduceMotionJump)
{
    V5SegmentSelection selection;
    selection.setOptions(kOptions);
    selection.setSelection(QStringLiteral("cpu"));
    Caller caller(selection);
    selection.tap(1);
    ASSERT_TRUE(selection.glides());
    // The tap before it left glides() true; a write that answers no request must clear it, or the
    // indicator would slide for a change the user did not make.
    selection.setSelection(QStringLiteral("name"));  // the page changed it itself
    EXPECT_FALSE(selection.glides());
    EXPECT_EQ(selection.chosenIndex(), 2);
    selection.setReduceMotion(true);
    // The request and the write happen as usual under Reduce Motion; the glide alone is dropped.
    selection.tap(0);
    EXPECT_EQ(selection.chosenIndex(), 0);
    EXPECT_FALSE(selection.glides());
}

TEST(V5SegmentSelection, ASelectionMatchingNoOptionChoosesNoneUntilATap)
{
    V5SegmentSelection selection;
    selection.setOptions(kOptions);
    selection.setSelection(QStringLiteral("disk"));
    Caller caller(selection);
    EXPECT_EQ(selection.chosenIndex(), -1);
    selection.tap(0);
    EXPECT_EQ(caller.requests.count(), 1);
    EXPECT_EQ(selection.chosenIndex(), 0);
    // Nothing to glide from: the indicator appears in place.
    EXPECT_FALSE(selection.glides());
    // The selection still holds "cpu" here, but with no option to match it the index goes back to
    // -1.
    selection.setOptions({});
    EXPECT_EQ(selection.chosenIndex(), -1);
}

class V5SegmentView : public testing::Test {
protected:
    void SetUp() override
    {
        // A failed load ends SetUp with a fatal failure, and the test body is then not run, so the
        // tests can use host and window without checking them.
        host = qml.create(sourceUrl("SegmentHost.qml"));
        ASSERT_TRUE(host) << qml.errors().toStdString();
        window = qobject_cast<QQuickWindow*>(host.get());
    }
    // The option's button (which carries the label as its text too), and the label drawn in it.
    QQuickItem* option(const char* control, const QString& label)
    {
        return textItem(item(host.get(), QString::fromLatin1(control)), label);
    }
    QColor inkOf(const char* control, const QString& label)
    {
        // Two searches are needed because the button carries the label as its text too: the first
        // stops at the button, the second starts from it and finds the drawn label, whose colour
        // is wanted.
        return textItem(option(control, label), label)->property("color").value<QColor>();
    }
    // The indicator's frame in the control; null when none is drawn.
    QRectF indicatorFrame(const char* control)
    {
        QQuickItem* indicator = item(item(host.get(), QString::fromLatin1(control)), QStringLiteral("indicator"));
        // A hidden indicator may keep its last geometry, so visibility is tested first and an
        // empty frame is returned, which isNull() recognises.
        if (!indicator->isVisible()) return {};
        return QRectF(indicator->x(), indicator->y(), indicator->width(), indicator->height());
    }
    // Members are destroyed in reverse order, so the host goes before the harness that created it.
    // The window pointer is the same object as the host and owns nothing.
    QmlHarness qml;
    std::unique_ptr<QObject> host;
    QQuickWindow* window = nullptr;
};
}  // namespace

TEST_F(V5SegmentView, AClickSelectsTheOptionAndTheRequestFiresOnce)
{
    // Without animation the indicator has its final frame right after the click, with no stepping
    // needed.
    const MotionSetting reduced(true);
    QQuickItem* memory = option("sort", QString::fromUtf16(u"Mémoire"));
    QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(memory));
    EXPECT_EQ(window->property("sort").toString(), QStringLiteral("memory"));
    EXPECT_EQ(window->property("sortRequests").toInt(), 1);
    // An option's x is counted from inside the control's inset of 3, while the indicator's frame
    // is counted from the control itself; hence the 3 added across and the 3 down.
    EXPECT_EQ(indicatorFrame("sort"), QRectF(3 + memory->x(), 3, memory->width(), memory->height()));
    // A click on the chosen option writes nothing.
    QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(memory));
    EXPECT_EQ(window->property("sortRequests").toInt(), 1);
    expectNoWarnings(qml);
}

TEST_F(V5SegmentView, TheIndicatorGlidesAfterATapAndJumpsOtherwise)
{
    // Allows motion explicitly, so the result does not depend on the setting the process happens
    // to have.
    const MotionSetting animated(false);
    SteppedAnimations animations;
    QQuickItem* cpu = option("sort", QStringLiteral("Processeur"));
    QQuickItem* name = option("sort", QStringLiteral("Nom"));
    const double from = 3 + cpu->x(), to = 3 + name->x();
    QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(name));
    // After 60 ms the indicator must be strictly between both ends; 200 ms more must bring it to
    // rest exactly on the target.
    animations.step(60);
    const double midway = indicatorFrame("sort").x();
    EXPECT_GT(midway, from);
    EXPECT_LT(midway, to);
    animations.step(200);
    EXPECT_DOUBLE_EQ(indicatorFrame("sort").x(), to);
    window->setProperty("sort", QStringLiteral("cpu"));  // from outside: no glide
    // No step is made after the write, so an animated move would still be read at its old
    // position.
    EXPECT_DOUBLE_EQ(indicatorFrame("sort").x(), from);
    EXPECT_DOUBLE_EQ(indicatorFrame("sort").width(), cpu->width());
    expectNoWarnings(qml);
}

TEST_F(V5SegmentView, ReduceMotionDrawsTheIndicatorAtOnce)
{
    const MotionSetting reduced(true);
    SteppedAnimations animations;
    QQuickItem* name = option("sort", QStringLiteral("Nom"));
    QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(name));
    EXPECT_DOUBLE_EQ(indicatorFrame("sort").x(), 3 + name->x());
}

struct InkCase {
    const char* emphasis;
    bool isDark;
    QColor chosen, other;
};
// The alpha of 184 is the 0.72 opacity of unchosen labels on matter: 0.72 * 255 is 183.6, rounded
// up.
const InkCase kInkCases[] = {
    {"standard", true, QColor(0xF5, 0xF5, 0xF1), QColor(0xB0, 0xB5, 0xBF)},
    {"standard", false, QColor(0x15, 0x17, 0x1A), QColor(0x5E, 0x63, 0x6C)},
    {"onMatter", true, QColor(0xF5, 0xF5, 0xF1), QColor(0xF5, 0xF5, 0xF1, 184)},
};

TEST_F(V5SegmentView, LabelsInkByChoiceAndEmphasis)
{
    // One window serves all rows, so each row sets both properties and nothing carries over from
    // the row before. The selection stays on "Processeur" throughout, which makes "Nom" the
    // unchosen label.
    for (const InkCase& c : kInkCases) {
        window->setProperty("emphasis", QString::fromLatin1(c.emphasis));
        window->setProperty("isDark", c.isDark);
        EXPECT_EQ(inkOf("sort", QStringLiteral("Processeur")), c.chosen) << c.emphasis;
        EXPECT_EQ(inkOf("sort", QStringLiteral("Nom")), c.other) << c.emphasis;
    }
    window->setProperty("emphasis", QStringLiteral("onMatter"));
    EXPECT_DOUBLE_EQ(qml.evaluate(item(host.get(), QStringLiteral("sort")), "look.trackRadius").toDouble(), 12.0);
    expectNoWarnings(qml);
}

TEST_F(V5SegmentView, ASelectionMatchingNoOptionShowsNoIndicator)
{
    window->setProperty("sort", QStringLiteral("disk"));
    EXPECT_TRUE(indicatorFrame("sort").isNull());
    // With nothing chosen, all three labels take the unchosen ink; the grey expected here is the
    // dark, standard one, which is how the host starts.
    for (const QString& label : {QStringLiteral("Processeur"), QString::fromUtf16(u"Mémoire"), QStringLiteral("Nom")})
        EXPECT_EQ(inkOf("sort", label), QColor(0xB0, 0xB5, 0xBF));
    QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(option("sort", QStringLiteral("Nom"))));
    EXPECT_EQ(window->property("sort").toString(), QStringLiteral("name"));
    // A click must bring the indicator back after it was hidden; its position is not checked,
    // since motion is not set in this test.
    EXPECT_FALSE(indicatorFrame("sort").isNull());
    expectNoWarnings(qml);
}

TEST_F(V5SegmentView, GeometryHugsItsLabelsNeverTruncatingThem)
{
    QQuickItem* segment = item(host.get(), QStringLiteral("sort"));
    QQuickItem* cpu = option("sort", QStringLiteral("Processeur"));
    QQuickItem* cpuLabel = textItem(cpu, QStringLiteral("Processeur"));
    // The label's natural width plus a fixed 26. The same sum is checked for the long label
    // further down, so the option grows with its text.
    EXPECT_DOUBLE_EQ(cpu->width(), cpuLabel->implicitWidth() + 26);
    EXPECT_DOUBLE_EQ(cpu->height(), 29.0);
    const double widthBefore = segment->width();
    // The tag "cpu" is kept, so the selection still matches an option while its label gets longer.
    window->setProperty("options", QVariantList{QVariantMap{{"tag", "cpu"}, {"label", "Processeur et cœurs logiques"}},
                                                QVariantMap{{"tag", "name"}, {"label", "Nom"}}});
    grab(window);  // rows lay out their children when the window is drawn
    EXPECT_GT(segment->width(), widthBefore);
    const QString longText = QString::fromUtf16(u"Processeur et cœurs logiques");
    // Looked up afresh, because replacing the options can replace the buttons and leave the
    // earlier pointers dangling.
    QQuickItem* longOption = textItem(segment, longText);
    QQuickItem* longLabel = textItem(longOption, longText);
    ASSERT_NE(longLabel, nullptr);
    // Both checks are needed: a shortened label would still be one line, and a wrapped one would
    // not count as truncated.
    EXPECT_FALSE(longLabel->property("truncated").toBool());
    EXPECT_EQ(longLabel->property("lineCount").toInt(), 1);
    EXPECT_DOUBLE_EQ(longOption->width(), longLabel->implicitWidth() + 26);
    // No option: the 3 of inset all round only.
    QQuickItem* empty = item(host.get(), QStringLiteral("empty"));
    // 3 on either side gives 6, so a control without options keeps a size instead of collapsing to
    // zero.
    EXPECT_DOUBLE_EQ(empty->width(), 6.0);
    EXPECT_DOUBLE_EQ(empty->height(), 6.0);
    expectNoWarnings(qml);
}

TEST_F(V5SegmentView, DetailLevelPickerOffersTwoLevelsAndAnnouncesItself)
{
    const MotionSetting reduced(true);
    QQuickItem* picker = item(host.get(), QStringLiteral("picker"));
    EXPECT_TRUE(QmlHarness::showsText(picker, QStringLiteral("Essentiel")));
    EXPECT_TRUE(QmlHarness::showsText(picker, QStringLiteral("Complet")));
    EXPECT_EQ(qml.evaluate(picker, "Accessible.name").toString(), QString::fromUtf16(u"Niveau de détail"));
    QQuickItem* complete = option("picker", QStringLiteral("Complet"));
    // Read before the click as well, so that the true found afterwards is known to come from the
    // click.
    EXPECT_FALSE(qml.evaluate(complete, "Accessible.selected").toBool());
    QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(complete));
    // The level reaches the host as its string name, while the accessible name is the French
    // label.
    EXPECT_EQ(window->property("level").toString(), QStringLiteral("complete"));
    EXPECT_TRUE(qml.evaluate(complete, "Accessible.selected").toBool());
    EXPECT_EQ(qml.evaluate(complete, "Accessible.name").toString(), QStringLiteral("Complet"));
    expectNoWarnings(qml);
}
