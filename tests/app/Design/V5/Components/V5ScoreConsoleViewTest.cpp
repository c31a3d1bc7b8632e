// Render tests of the score console: texts, fonts, geometry and sampled pixels in light and dark (the program
// also runs at scale 2), the unknown reading, the compact form, long values, and its animations.

#include "Design/V5/V5Env.h"
#include "Design/V5/V5MotionValues.h"
#include "Design/V5/Components/V5InstrumentLooks.h"
#include "V5GaugeViewsSupport.h"
#include "V5QmlWarnings.h"

#include <QFontInfo>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
// A console on a plain background; the status is 1 (warning) unless changed.
const char* kConsoleHost = R"(
Rectangle {
    width: 460; height: 420; color: "white"
    property alias scoreConsole: scoreConsole
    V5ScoreConsole { id: scoreConsole; x: 10; y: 10; width: 440; status: 1
                     reading: V5InstrumentLooks.measured("47", "/100"); fraction: 0.47
                     verdictTitle: "À revoir"; verdictDetail: "Deux points demandent un coup d’œil."
                     coverage: "6 sources mesurées sur 8" }
})";

// Forces Reduce Motion for one test and gives the process back its animations after.
struct ConsoleReducedMotion {
    // The setting lives in an object shared by the whole process. The destructor writes false
    // rather than the earlier value, so two of these must not overlap: the inner one would end the
    // outer one's effect.
    ConsoleReducedMotion() { V5MotionValues::instance()->setReduce(true); }
    ~ConsoleReducedMotion() { V5MotionValues::instance()->setReduce(false); }
};

// Items of that name below `root`, in tree order.
void collectNamed(QQuickItem* root, const QString& name, std::vector<QQuickItem*>& found)
{
    // A match is stored before its own children are searched, which gives the tree order. The root
    // itself is not tested, and matches are appended to what the vector already holds.
    for (QQuickItem* child : root->childItems()) {
        if (child->objectName() == name) found.push_back(child);
        collectNamed(child, name, found);
    }
}
// Returns one vertical offset for each digit strip, left digit first. A strip shows digit d when
// it rests at -d times the line height, so 0 rests at 0 and 9 at nine lines up; the animation
// tests read digits this way instead of from pixels.
std::vector<double> stripOffsets(QQuickItem* console)
{
    std::vector<QQuickItem*> strips;
    collectNamed(console, u"strip"_s, strips);
    std::vector<double> ys;
    for (QQuickItem* strip : strips) ys.push_back(strip->y());
    return ys;
}

QFont fontOf(QQuickItem* text) { return text->property("font").value<QFont>(); }

// The result has five entries whatever is found. A missing track or fill leaves a null in its
// place, so an index still means the same segment.
std::vector<QQuickItem*> fills(QQuickItem* console)
{
    std::vector<QQuickItem*> found;
    for (int i = 0; i < 5; ++i) {
        QQuickItem* track = childNamed(console, qPrintable(u"track"_s + QString::number(i)));
        found.push_back(track ? childNamed(track, "fill") : nullptr);
    }
    return found;
}

struct ConsoleCase {
    const char* name;
    bool isDark;
    bool isMeasured;
    bool isCompact;
    int figurePixels;
};
// Light and dark, measured and unknown, full and compact are mixed so that both figure sizes, 88
// and 72, are seen with a value and with the dash.
const ConsoleCase kConsoleCases[] = {
    {"measured_light", false, true, false, 88}, {"measured_dark", true, true, false, 88},
    {"unknown_light", false, false, false, 88}, {"unknown_dark", true, false, false, 88},
    {"compact_light", false, true, true, 72},   {"compact_unknown_dark", true, false, true, 72},
};
class ScoreConsoleView : public testing::TestWithParam<ConsoleCase> {};
TEST_P(ScoreConsoleView, DrawsTheFigureMeterVerdictAndFooter)
{
    const ConsoleCase& c = GetParam();
    // Must exist before the host is created: with motion allowed, the first appearance animates
    // and the sampled pixels would come from an unfinished meter.
    ConsoleReducedMotion reduced;
    QmlHarness qml;
    const auto host = createInline(qml, kConsoleHost);
    ASSERT_TRUE(host) << qml.errors().toStdString();
    auto* console = host->property("scoreConsole").value<QQuickItem*>();
    V5Env::of(console)->setV5IsDark(c.isDark);
    console->setProperty("isCompact", c.isCompact);
    if (!c.isMeasured) {
        // An unknown reading keeps its dash and reason even with a fraction given.
        console->setProperty("reading",
                             QVariant::fromValue(V5ReadingValue{V5Reading::unknown(u"Collecteur absent"_s)}));
    }
    const QImage image = qml.render(host.get());
    // The image is in device pixels while items are placed in logical units. At scale 2, a dot
    // centred at x = 40 is found at pixel 80.
    const double ratio = ratioOf(console);

    EXPECT_TRUE(qml.showsText(console, u"Votre ordinateur"_s));
    EXPECT_TRUE(qml.showsText(console, u"À revoir"_s));
    EXPECT_TRUE(qml.showsText(console, u"6 sources mesurées sur 8"_s));
    QQuickItem* measured = childNamed(console, "measuredFigure");
    QQuickItem* unknown = childNamed(console, "unknownFigure");
    // Both figures exist in either state and differ in visibility alone. A missing one stops the
    // test here, before the pointers are used.
    ASSERT_TRUE(measured && unknown);
    EXPECT_EQ(measured->isVisible(), c.isMeasured);
    EXPECT_EQ(unknown->isVisible(), !c.isMeasured);
    if (c.isMeasured) {
        EXPECT_EQ(fontOf(childNamed(console, "unitText")).pixelSize(), 20);  // compact or not
        EXPECT_EQ(qml.evaluate(console, "look.valueFont.pixelSize").toInt(), c.figurePixels);
        // The unit drawn as "/100" is spoken as "sur 100", and the coverage shown in the footer is
        // not part of the sentence.
        EXPECT_EQ(qml.evaluate(console, "Accessible.description").toString(),
                  u"47 sur 100. À revoir. Deux points demandent un coup d’œil."_s);
    } else {
        EXPECT_EQ(childNamed(console, "dash")->property("text").toString(), u"—"_s);
        EXPECT_EQ(fontOf(childNamed(console, "dash")).pixelSize(), c.figurePixels);
        EXPECT_TRUE(qml.showsText(console, u"Collecteur absent"_s));
        EXPECT_EQ(qml.evaluate(console, "Accessible.description").toString(), u"Non mesuré : Collecteur absent"_s);
    }
    EXPECT_EQ(qml.evaluate(console, "Accessible.name").toString(), u"Score de santé"_s);

    // Meter: 0.47 of five tracks is two full ones and a third filled to 0.35, in the warning tone as it is.
    const QColor tone = c.isDark ? QColor(0xF3A627) : QColor(0xDD8A13);
    const std::vector<QQuickItem*> segments = fills(console);
    // A null in the list means a track or fill was not found; this ends the test before the widths
    // below are read through it.
    ASSERT_EQ(std::count(segments.begin(), segments.end(), nullptr), 0);
    // 440 - 50 - 16 leaves 374, so a track is 74.8 wide. The meter's expected widths are all
    // multiples of this value.
    const double trackWidth = (440 - 50 - 16) / 5.0;
    EXPECT_DOUBLE_EQ(segments[0]->width(), trackWidth);
    // 0.35 * 74.8 is 26.18. The tolerance is there because 0.47 * 5 less 2 is not exactly 0.35 in
    // binary floating point.
    EXPECT_NEAR(segments[2]->width(), trackWidth * 0.35, 1e-9);
    EXPECT_DOUBLE_EQ(segments[3]->width(), 0);
    // Takes a point in the item's own coordinates, moves it to the scene, scales it to device
    // pixels and rounds it to a whole pixel of the image rendered above.
    const auto at = [&](QQuickItem* item, QPointF point) {
        return image.pixelColor((item->mapToScene(point) * ratio).toPoint());
    };
    EXPECT_EQ(at(segments[0], {trackWidth / 2, 2.5}), tone);
    // The sample lies at 0.15 of the track because the fill ends at 0.35; the track's middle, used
    // for the full segment, would miss it.
    EXPECT_EQ(at(segments[2], {trackWidth * 0.15, 2.5}), tone);
    // This fill has no width, so the point falls on the bare track, which must not show the tone.
    EXPECT_NE(at(segments[3], {trackWidth / 2, 2.5}), tone);
    // The footer dot in the same tone; the verdict 42 above the footer row.
    QQuickItem* dot = childNamed(console, "footerDot");
    EXPECT_EQ(at(dot, {3.5, 3.5}), tone);
    // The footer item includes the space above its row, so its height less the height of the dot's
    // row is that space.
    EXPECT_EQ(childNamed(console, "footer")->height() - dot->parentItem()->height(), 42);
    EXPECT_TRUE(v5QmlWarnings(qml).isEmpty()) << v5QmlWarnings(qml).join(u'\n').toStdString();
}
// These cases are registered under Forms/ScoreConsoleView, apart from the plain tests below that
// use the same suite name without a parameter.
INSTANTIATE_TEST_SUITE_P(Forms, ScoreConsoleView, testing::ValuesIn(kConsoleCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ScoreConsoleView, CompactOnlyChangesTheFigureHeight)
{
    ConsoleReducedMotion reduced;
    QmlHarness qml;
    const auto host = createInline(qml, kConsoleHost);
    ASSERT_TRUE(host) << qml.errors().toStdString();
    auto* console = host->property("scoreConsole").value<QQuickItem*>();
    // The first render lays the column out; heights read before it would not be a sound starting
    // point for the comparison.
    qml.render(host.get());
    const auto heightOf = [&](const char* name) { return childNamed(console, name)->height(); };
    const double full = console->implicitHeight(), fullFigure = heightOf("figure");
    const double meter = heightOf("meter"), verdict = heightOf("verdict"), footer = heightOf("footer");
    console->setProperty("isCompact", true);
    console->window()->grabWindow();  // lays the column out again
    EXPECT_LT(heightOf("figure"), fullFigure);
    // The console must lose exactly the height its figure loses. A part that grew or shrank along
    // with it would break the equality even if the figure itself were right.
    EXPECT_DOUBLE_EQ(full - console->implicitHeight(), fullFigure - heightOf("figure"));
    EXPECT_DOUBLE_EQ(heightOf("meter"), meter);
    EXPECT_DOUBLE_EQ(heightOf("meter"), 10 + 5 + 22);
    EXPECT_DOUBLE_EQ(heightOf("verdict"), verdict);
    EXPECT_DOUBLE_EQ(heightOf("footer"), footer);
}

TEST(ScoreConsoleView, ALongValueStaysOnOneLineShrunkNoFurtherThanSixtyPercent)
{
    ConsoleReducedMotion reduced;
    QmlHarness qml;
    const auto host = createInline(qml, kConsoleHost);
    ASSERT_TRUE(host) << qml.errors().toStdString();
    auto* console = host->property("scoreConsole").value<QQuickItem*>();
    qml.render(host.get());
    QQuickItem* digits = childNamed(console, "digits");
    QQuickItem* unit = childNamed(console, "unitText");
    // Height of the two-digit figure at full size, the measure against which the shrunk figures
    // are compared.
    const double oneLine = childNamed(console, "measuredFigure")->height();
    // Drawing the window after the change brings the layout up to date, so the scale, widths and
    // heights read afterwards belong to the new value.
    const auto show = [&](const QString& value) {
        console->setProperty("reading", QVariant::fromValue(V5ReadingValue{V5Reading::measured(value, u"/100"_s)}));
        console->window()->grabWindow();
    };
    show(u"12345678"_s);
    const double shrunk = qml.evaluate(console, "look.figureScale").toDouble();
    // Eight digits must land strictly between the limits: too wide for full size, yet not so wide
    // that the 0.6 floor takes over. Both bounds depend on the font's digit widths.
    EXPECT_GT(shrunk, 0.6);
    EXPECT_LT(shrunk, 1);
    EXPECT_LE(unit->x() + unit->width(), 390 + 1);  // fits the content width
    EXPECT_LT(childNamed(console, "measuredFigure")->height(), oneLine);
    show(u"1234567890123456"_s);
    EXPECT_DOUBLE_EQ(qml.evaluate(console, "look.figureScale").toDouble(), 0.6);
    const QFont font = qml.evaluate(console, "look.valueFont").value<QFont>();
    // 88 * 0.6 is 52.8, but a font's pixel size is a whole number, so the tolerance of 1 admits 52
    // and 53. QFontInfo reports the font really used, not the one asked for.
    EXPECT_NEAR(QFontInfo(font).pixelSize(), 88 * 0.6, 1);
    // Two lines at 0.6 would be about 1.2 times the full-size height, so staying below that height
    // shows that the text did not wrap.
    EXPECT_LT(childNamed(console, "measuredFigure")->height(), oneLine);  // still one line
    EXPECT_GT(digits->width(), 390);                                      // clipped, never wrapped
    EXPECT_TRUE(v5QmlWarnings(qml).isEmpty()) << v5QmlWarnings(qml).join(u'\n').toStdString();
}

TEST(ScoreConsoleView, AnEmptyCoverageStillDrawsTheDot)
{
    ConsoleReducedMotion reduced;
    QmlHarness qml;
    const auto host = createInline(qml, kConsoleHost);
    ASSERT_TRUE(host) << qml.errors().toStdString();
    auto* console = host->property("scoreConsole").value<QQuickItem*>();
    V5Env::of(console)->setV5IsDark(false);
    console->setProperty("coverage", QString());
    const QImage image = qml.render(host.get());
    QQuickItem* dot = childNamed(console, "footerDot");
    ASSERT_TRUE(dot && dot->isVisible());
    EXPECT_DOUBLE_EQ(dot->width(), 7);
    // The host's status is warning and the environment was set to light, hence the light half of
    // the warning tone.
    EXPECT_EQ(image.pixelColor((dot->mapToScene({3.5, 3.5}) * ratioOf(console)).toPoint()), QColor(0xDD8A13));
    EXPECT_TRUE(v5QmlWarnings(qml).isEmpty()) << v5QmlWarnings(qml).join(u'\n').toStdString();
}

// The meter fills one segment after another at the first appearance and the digits roll, but only then and when
// the status changes: a new figure or fill within the same status shows in one step, so that a score moving by a
// point at each sample draws once, not a dozen times.
TEST(ScoreConsoleView, MeterFillsAndDigitsRollOnAppearingAndOnAChangeOfStatusOnly)
{
    // Created before the host so that the animations of the first appearance advance with the
    // steps below and not with real time.
    SteppedAnimations clock;
    QmlHarness qml;
    const auto host = createInline(qml, kConsoleHost);
    ASSERT_TRUE(host) << qml.errors().toStdString();
    auto* console = host->property("scoreConsole").value<QQuickItem*>();
    // Set before the first step, so the opening animation runs towards five full segments instead
    // of the host's 0.47.
    console->setProperty("fraction", 1.0);
    const std::vector<QQuickItem*> segments = fills(console);
    const double trackWidth = (440 - 50 - 16) / 5.0;
    clock.step(150);  // segment 0 under way, segment 4 waits 0.32 s
    EXPECT_GT(segments[0]->width(), 0);
    EXPECT_DOUBLE_EQ(segments[4]->width(), 0);
    // 650 ms have now passed. The last segment started at 320 ms, which leaves it 330 ms to fill.
    clock.step(500);
    for (QQuickItem* segment : segments) EXPECT_DOUBLE_EQ(segment->width(), trackWidth);

    const auto strips = [&] { return stripOffsets(console); };
    const double line = qml.evaluate(console, "look.figureLineHeight").toDouble();
    const std::vector<double> before = strips();
    // One strip for each digit of "47"; the unit has none. The indexes used below rely on this
    // count.
    ASSERT_EQ(before.size(), 2u);
    // Within the status: the new digit and the new fill at once.
    console->setProperty("reading", QVariant::fromValue(V5ReadingValue{V5Reading::measured(u"49"_s, u"/100"_s)}));
    console->setProperty("fraction", 0.49);
    // No time passes, so a strip or fill that was animated would still be at its old place and
    // fail the checks below.
    clock.step(0);
    const std::vector<double> within = strips();
    ASSERT_EQ(within.size(), 2u);
    EXPECT_DOUBLE_EQ(within[0], before[0]);  // the 4 stays
    EXPECT_DOUBLE_EQ(within[1], -9 * line);
    EXPECT_DOUBLE_EQ(segments[1]->width(), trackWidth);
    // 0.49 * 5 is 2.45: two full segments and 0.45 of the third.
    EXPECT_NEAR(segments[2]->width(), 0.45 * trackWidth, 1e-6);
    EXPECT_DOUBLE_EQ(segments[3]->width(), 0);

    // A change of status, the figure's inputs set before or after it: the changed digit rolls over 0.22 s.
    for (const bool statusFirst : {true, false}) {
        SCOPED_TRACE(statusFirst ? "status first" : "status last");
        const int status = statusFirst ? 2 : 1;
        const QString figure = statusFirst ? u"43"_s : u"47"_s;
        // Taken before either property is written; it is where the roll starts.
        const double from = strips()[1];
        if (statusFirst) console->setProperty("status", status);
        console->setProperty("reading", QVariant::fromValue(V5ReadingValue{V5Reading::measured(figure, u"/100"_s)}));
        if (!statusFirst) console->setProperty("status", status);
        // 100 ms is inside the 220 ms roll; the 300 ms added after it bring the total to 400 and
        // well past its end.
        clock.step(100);
        const std::vector<double> midway = strips();
        clock.step(300);
        const std::vector<double> after = strips();
        ASSERT_EQ(after.size(), 2u);
        // The last character gives the digit: for "43" the strip must end at -3 line heights.
        const double last = -(figure.back().unicode() - u'0') * line;
        EXPECT_DOUBLE_EQ(after[1], last);
        EXPECT_GT(std::abs(midway[1] - last), 1);  // still on its way
        // The product is positive when the strip has moved towards its target, whichever way that
        // is. From 9 to 3 both differences are positive, from 3 to 7 both are negative.
        EXPECT_GT((midway[1] - from) * (last - from), 0);
    }
    EXPECT_TRUE(v5QmlWarnings(qml).isEmpty()) << v5QmlWarnings(qml).join(u'\n').toStdString();
}

TEST(ScoreConsoleView, ReduceMotionShowsEveryEndStateAtOnce)
{
    SteppedAnimations clock;
    // Comes before the host for the same reason as the clock: the first appearance is already one
    // of the end states under test.
    ConsoleReducedMotion reduced;
    QmlHarness qml;
    const auto host = createInline(qml, kConsoleHost);
    ASSERT_TRUE(host) << qml.errors().toStdString();
    auto* console = host->property("scoreConsole").value<QQuickItem*>();
    const std::vector<QQuickItem*> segments = fills(console);
    const double trackWidth = (440 - 50 - 16) / 5.0;
    clock.step(0);
    // 0.47 * 5 is 2.35, so segment 1 is full. With motion allowed it would start 0.08 s late and
    // still be empty at this point.
    EXPECT_DOUBLE_EQ(segments[1]->width(), trackWidth);  // the first appearance fills at once
    // 0.2 * 5 is exactly one segment. The status changes along with it because that is the change
    // which animates when motion is allowed.
    console->setProperty("fraction", 0.2);
    console->setProperty("status", 2);
    clock.step(0);
    EXPECT_DOUBLE_EQ(segments[0]->width(), trackWidth);
    EXPECT_DOUBLE_EQ(segments[1]->width(), 0);
    console->setProperty("reading", QVariant::fromValue(V5ReadingValue{V5Reading::measured(u"20"_s, u"/100"_s)}));
    clock.step(0);
    const double line = qml.evaluate(console, "look.figureLineHeight").toDouble();
    const std::vector<double> ys = stripOffsets(console);
    ASSERT_EQ(ys.size(), 2u);
    // The digits of "20" rest two lines up and at the top, reached without any time passing.
    EXPECT_DOUBLE_EQ(ys[0], -2 * line);
    EXPECT_DOUBLE_EQ(ys[1], 0);
    EXPECT_TRUE(v5QmlWarnings(qml).isEmpty()) << v5QmlWarnings(qml).join(u'\n').toStdString();
}
}  // namespace
