// The first control set's shared members: the throughput and gigabyte formatters (whatever the locale), the page
// loader's clock and slow-scan sentence on a hand-moved steady clock, the fixed palettes and radii, and the top bar
// and page loader drawn on the offscreen window.

#include "Design/Lumeno.h"
#include "Design/OrvanelControls.h"
#include "Design/OrvanelFormat.h"
#include "Design/V5/V5Color.h"
#include "ManualClock.h"
#include "QmlHarness.h"
#include "V5QmlWarnings.h"

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <clocale>
#include <string>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// One rate and its expected text. The table is shared by two tests, one of them under French
// numbers, so the same text has to come out both times.
struct RateCase {
    double bytesPerSecond;
    const char* text;
};

// Ko figures have no decimals and Mo figures have one, after a comma. 1500 gives 1.5, a tie that
// goes to the even 2. 999'999 is still below a million, so it stays in Ko and 999.999 rounds up to
// 1000.
const RateCase kRateCases[] = {
    {0, "0 o/s"},
    {999, "999 o/s"},
    {999.4, "999 o/s"},
    {999.5, "1000 o/s"},  // a half goes to the even neighbour, and the unit was chosen before rounding
    {1000, "1 Ko/s"},
    {1500, "2 Ko/s"},
    {999'999, "1000 Ko/s"},
    {1'000'000, "1,0 Mo/s"},
    {2'300'000, "2,3 Mo/s"},
    {12'345'678, "12,3 Mo/s"},
};

// The C library's numbers in French for the life of the value. The set-up script generates the locale: a machine
// without it fails the test rather than running it in C.
class FrenchNumbers {
public:
    // A null name makes setlocale report the current setting without changing it. The answer is
    // copied into a string because a later setlocale call may overwrite the buffer it points to.
    FrenchNumbers() : m_previous(std::setlocale(LC_NUMERIC, nullptr))
    {
        bool french = false;
        // The same locale goes by different spellings from one system to another. The first
        // accepted name is already in force when the loop stops.
        for (const char* name : {"fr_FR.UTF-8", "fr_FR.utf8", "fr_FR"})
            if (std::setlocale(LC_NUMERIC, name)) {
                french = true;
                break;
            }
        // An accepted name is not taken as proof: 1.5 has to print as "1,5" before the locale
        // counts as French.
        if (french) {
            char text[16];
            std::snprintf(text, sizeof text, "%.1f", 1.5);
            french = std::string(text) == "1,5";
        }
        // ADD_FAILURE records the failure and goes on, whereas an ASSERT cannot be used in a
        // constructor. The object is therefore completed and its destructor still restores the
        // locale.
        if (!french) ADD_FAILURE() << "no French numbers on this machine (fr_FR.UTF-8): run scripts/setup.sh";
        // Qt keeps its own default locale apart from the C library's, so both are switched. A
        // formatter leaning on either one would show it.
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    }
    ~FrenchNumbers()
    {
        // The C library gets back the setting saved at construction. Qt's default goes to the C
        // locale, whatever it was before.
        std::setlocale(LC_NUMERIC, m_previous.c_str());
        QLocale::setDefault(QLocale::c());
    }

private:
    std::string m_previous;
};

// Runs the table with the locale left alone. The next test repeats it under French numbers, so a
// formatter that depended on the locale would fail one of the two.
TEST(OrvanelFormatThroughput, DecimalUnitsWithAPoint)
{
    for (const RateCase& c : kRateCases)
        EXPECT_EQ(OrvanelFormat::throughput(c.bytesPerSecond), QString::fromLatin1(c.text)) << c.bytesPerSecond;
}

TEST(OrvanelFormatThroughput, APointUnderAFrenchLocale)
{
    // The object needs a name to live until the end of the test. An unnamed temporary would
    // restore the locale before the first check.
    const FrenchNumbers french;
    for (const RateCase& c : kRateCases)
        EXPECT_EQ(OrvanelFormat::throughput(c.bytesPerSecond), QString::fromLatin1(c.text)) << c.bytesPerSecond;
    EXPECT_EQ(OrvanelFormat::bytes(1'500'000'000), u"1,5 Go"_s);
}

struct GigabyteCase {
    std::uint64_t count;
    const char* text;
};

// Whether a decimal is shown depends on the count before rounding: 9'999'999'999 is below ten
// billion and gives "10,0", while 10'000'000'000 gives "10". Exact ties go to the even neighbour,
// so 10.5 gives 10 and 11.5 gives 12. 9.95 as a double is slightly less than 9.95, hence "9,9".
// The last row is the largest 64-bit count, and its digits are not grouped.
const GigabyteCase kGigabyteCases[] = {
    {0, "0,0"},
    {1'000'000, "0,0"},
    {50'000'000, "0,1"},   // 0.05 is a little above a half as a double
    {250'000'000, "0,2"},  // an exact half goes to the even neighbour
    {750'000'000, "0,8"},
    {1'500'000'000, "1,5"},
    {9'950'000'000, "9,9"},
    {9'999'999'999, "10,0"},  // below 10 GB keeps its decimal, even rounded to 10
    {10'000'000'000, "10"},
    {10'500'000'000, "10"},
    {11'500'000'000, "12"},
    {123'456'789'012, "123"},
    {18'446'744'073'709'551'615u, "18446744074"},
};

TEST(OrvanelFormatGigabytesRaw, BareFiguresWithOneDecimalBelowTen)
{
    for (const GigabyteCase& c : kGigabyteCases)
        EXPECT_EQ(OrvanelFormat::gigabytesRaw(c.count), QString::fromLatin1(c.text)) << c.count;
}

TEST(OrvanelFormatGigabytesRaw, TheSameCommaUnderAFrenchLocale)
{
    // The comma has to be the formatter's own, so it stays the same here. The long last figure
    // would also reveal any digit grouping taken from the locale.
    const FrenchNumbers french;
    for (const GigabyteCase& c : kGigabyteCases)
        EXPECT_EQ(OrvanelFormat::gigabytesRaw(c.count), QString::fromLatin1(c.text)) << c.count;
}

struct ElapsedCase {
    double seconds;
    const char* text;
};

// Fractions are dropped, not rounded, so 65.9 is one minute and five seconds. Minutes do not roll
// over into hours: 3600 stays 60:00. A negative time reads as zero.
TEST(OrvanelPageLoaderClock, FormatElapsedInMinutesAndSeconds)
{
    const ElapsedCase cases[] = {
        {0, "0:00"}, {9.7, "0:09"}, {65.9, "1:05"}, {3600, "60:00"}, {-5, "0:00"},
    };
    for (const ElapsedCase& c : cases)
        EXPECT_EQ(OrvanelPageLoaderClock::formatElapsed(c.seconds), QString::fromLatin1(c.text)) << c.seconds;
}

// A loader clock over a manual clock, as QML makes it.
struct TickingLoader {
    // The handle refers to the clock and the loader gets a pointer to the handle, so the order of
    // these members matters. They are destroyed in reverse: the loader first, the clock last.
    ManualClock clock;
    OrvanelClockHandle handle{clock};
    std::unique_ptr<OrvanelPageLoaderClock> loader = std::make_unique<OrvanelPageLoaderClock>();

    TickingLoader()
    {
        // The QML engine calls classBegin before it assigns properties and componentComplete after
        // them. Keeping that order means the loader has its clock by the time it is completed.
        loader->classBegin();
        loader->setClock(&handle);
        loader->componentComplete();
    }
    // Moves time one second at a time and runs the event loop after each step. Work queued by one
    // second is thus done before the next arrives, which a single jump of several seconds would
    // not ensure.
    void secondsPass(int seconds)
    {
        for (int i = 0; i < seconds; ++i) {
            clock.advance(1s);
            QCoreApplication::processEvents();
        }
    }
};

TEST(OrvanelPageLoaderClock, SlowSentenceAbsentAtEightSecondsAndPresentAtTheNextTick)
{
    TickingLoader t;
    // The text is there from the start, before any tick.
    EXPECT_EQ(t.loader->elapsedText(), u"0:00"_s);
    t.secondsPass(8);
    EXPECT_EQ(t.loader->elapsedText(), u"0:08"_s);
    // The limit is strict: eight seconds exactly is not yet slow, and the sentence appears with
    // the tick at nine.
    EXPECT_FALSE(t.loader->showsSlowSentence());
    t.secondsPass(1);
    EXPECT_EQ(t.loader->elapsedText(), u"0:09"_s);
    EXPECT_TRUE(t.loader->showsSlowSentence());
}

TEST(OrvanelPageLoaderClock, AWallClockSetBackChangesNothing)
{
    TickingLoader t;
    t.secondsPass(5);
    // The wall clock goes back a minute while the steady one runs on. Measured by the wall, the
    // elapsed time would now be 5 - 60 = -55 seconds, which would read 0:00 instead of the
    // expected 0:06 after the next second.
    t.clock.setWall(Date::fromUnix(t.clock.wallNow().toUnix() - 60));
    t.secondsPass(1);
    EXPECT_EQ(t.loader->elapsedText(), u"0:06"_s);
    EXPECT_GE(t.loader->elapsed(), 0);
}

TEST(OrvanelPageLoaderClock, StopsTickingWhenStoppedOrGone)
{
    TickingLoader t;
    t.secondsPass(3);
    // Three more seconds pass on the clock after this, but the text keeps the value it had when
    // the loader was stopped.
    t.loader->setRunning(false);
    t.secondsPass(3);
    EXPECT_EQ(t.loader->elapsedText(), u"0:03"_s);

    t.loader.reset();  // the loader left its page
    t.secondsPass(2);  // its armed tick finds nothing to run
    // With no timer left after two more seconds, the last armed tick ran out without arming
    // another.
    EXPECT_EQ(t.clock.pendingTimers(), 0u);
}

TEST(OrvanelPalette, FixedContentTokens)
{
    // With a single number, fromRgb takes 0xRRGGBB and ignores any alpha bits, so this form and
    // the three-component form below both give opaque colours.
    EXPECT_EQ(OrvanelPaletteValues::vCBg(), QColor::fromRgb(0xE8ECF3));
    EXPECT_EQ(OrvanelPaletteValues::vCCard(), QColor::fromRgb(0xFFFFFF));
    EXPECT_EQ(OrvanelPaletteValues::vCBorder(), QColor::fromRgb(226, 229, 237));
    EXPECT_EQ(OrvanelPaletteValues::vCBorder2(), QColor::fromRgb(240, 242, 247));
    EXPECT_EQ(OrvanelPaletteValues::vCRow(), QColor::fromRgb(245, 246, 250));
    EXPECT_EQ(OrvanelPaletteValues::vCHover(), QColor::fromRgb(250, 251, 252));
    EXPECT_EQ(OrvanelPaletteValues::vCText(), QColor::fromRgb(26, 32, 53));
    EXPECT_EQ(OrvanelPaletteValues::vCText2(), QColor::fromRgb(107, 114, 128));
    EXPECT_EQ(OrvanelPaletteValues::vCMuted(), QColor::fromRgb(138, 150, 168));
    EXPECT_EQ(OrvanelPaletteValues::vCAccent(), QColor::fromRgb(58, 106, 170));
    EXPECT_EQ(OrvanelPaletteValues::vCOk(), QColor::fromRgb(42, 122, 90));
    EXPECT_EQ(OrvanelPaletteValues::vCWarn(), QColor::fromRgb(160, 112, 48));
    EXPECT_EQ(OrvanelPaletteValues::vCCrit(), QColor::fromRgb(160, 96, 48));
    EXPECT_EQ(OrvanelPaletteValues::vCViolet(), QColor::fromRgb(122, 90, 160));
}

// The number is 0xRRGGBB without alpha. The name is there for failure messages, because the checks
// go through the table by index.
struct TokenCase {
    const char* name;
    std::uint32_t hex;
};

// A dark window's content palette, read as the pages read it: every token moves off its light value, the ground
// is dark, and each ink reads on the card and on the ground (4.5:1 for text and the state colours, which show as
// text, 3:1 for the muted ink). The light window's palette is the fixed one.
TEST(OrvanelPalette, ADarkWindowTurnsTheContentPaletteOverAndKeepsItReadable)
{
    // Four tokens, among them the first and the last of the table below, are compared with the
    // fixed values to tie the light palette to them.
    const OrvanelContentPalette light = OrvanelPaletteValues::of(false);
    EXPECT_EQ(light.vCBg, OrvanelPaletteValues::vCBg());
    EXPECT_EQ(light.vCCard, OrvanelPaletteValues::vCCard());
    EXPECT_EQ(light.vCText, OrvanelPaletteValues::vCText());
    EXPECT_EQ(light.vCViolet, OrvanelPaletteValues::vCViolet());

    const OrvanelContentPalette dark = OrvanelPaletteValues::of(true);
    const struct {
        const char* name;
        QColor light, dark;
        double minimumRatio;  // against the card and the ground; 0: a surface or a rule
    } tokens[] = {
        {"vCBg", light.vCBg, dark.vCBg, 0},
        {"vCCard", light.vCCard, dark.vCCard, 0},
        {"vCBorder", light.vCBorder, dark.vCBorder, 0},
        {"vCBorder2", light.vCBorder2, dark.vCBorder2, 0},
        {"vCRow", light.vCRow, dark.vCRow, 0},
        {"vCHover", light.vCHover, dark.vCHover, 0},
        {"vCText", light.vCText, dark.vCText, 4.5},
        {"vCText2", light.vCText2, dark.vCText2, 4.5},
        {"vCMuted", light.vCMuted, dark.vCMuted, 3},
        {"vCAccent", light.vCAccent, dark.vCAccent, 4.5},
        {"vCOk", light.vCOk, dark.vCOk, 4.5},
        {"vCWarn", light.vCWarn, dark.vCWarn, 4.5},
        {"vCCrit", light.vCCrit, dark.vCCrit, 4.5},
        {"vCViolet", light.vCViolet, dark.vCViolet, 4.5},
    };
    // rgb() puts an opaque alpha in the top byte. The mask removes it, leaving the three colour
    // components.
    const auto luminance = [](const QColor& c) { return V5Color::relativeLuminance(c.rgb() & 0xFFFFFF); };
    // lightness() runs from 0 to 255, so below 60 is clearly dark for both surfaces.
    EXPECT_LT(dark.vCBg.lightness(), 60);
    EXPECT_LT(dark.vCCard.lightness(), 60);
    for (const auto& token : tokens) {
        // Adds the token's name to a failure inside the loop, which would otherwise show two
        // colours or ratios without saying whose they are.
        SCOPED_TRACE(token.name);
        EXPECT_NE(token.dark, token.light);
        // Surfaces and rules only have to differ from their light values. The ratio checks are for
        // inks.
        if (token.minimumRatio == 0) continue;
        // Each ink is measured against the card and against the ground, because passing on one
        // surface says nothing about the other.
        EXPECT_GE(V5Color::contrastRatio(luminance(token.dark), luminance(dark.vCCard)), token.minimumRatio);
        EXPECT_GE(V5Color::contrastRatio(luminance(token.dark), luminance(dark.vCBg)), token.minimumRatio);
    }
}

// A colour a page object built from a content token takes the token's counterpart in a dark window, its alpha
// kept; a colour outside the palette, and every colour in a light window, stay as they are.
TEST(OrvanelPalette, APageObjectsColourFollowsTheAppearance)
{
    // The same alpha is set the same way on the input and on the expected colour. Both round
    // alike, so they can be compared exactly.
    QColor accentWash = QColor::fromRgb(OrvanelColors::vCAccent);
    accentWash.setAlphaF(0.1f);
    QColor expected = QColor::fromRgb(OrvanelColors::Dark::vCAccent);
    expected.setAlphaF(0.1f);
    EXPECT_EQ(OrvanelPaletteValues::inAppearance(accentWash, true), expected);
    EXPECT_EQ(OrvanelPaletteValues::inAppearance(accentWash, false), accentWash);
    // 0x123456 is not a palette token, so it has no dark counterpart and comes back unchanged.
    EXPECT_EQ(OrvanelPaletteValues::inAppearance(QColor::fromRgb(0x123456), true), QColor::fromRgb(0x123456));
    EXPECT_EQ(OrvanelPaletteValues::inAppearance(QColor(Qt::transparent), true).alpha(), 0);
    // An unset colour has to stay unset. Turning it into a real colour would make it look as if
    // one had been chosen.
    EXPECT_FALSE(OrvanelPaletteValues::inAppearance(QColor(), true).isValid());
}

// The floating widget's palette, as its table gives it.
const TokenCase kFloatingWidgetTokens[] = {
    {"vMenuBarBg", 0x08090E}, {"vMenuBarText", 0xC8D4E8}, {"vMenuBarAccent", 0x6E96CC},
    {"vText2", 0x7080A0},     {"vAmber", 0xC8861A},       {"vOk", 0x4A9C7A},
    {"vCrit", 0xC04828},      {"vCritBright", 0xD44828},  {"vSidebarScoreEmpty", 0x6A7A96},
};

TEST(OrvanelPalette, FloatingWidgetTokens)
{
    // The order must follow kFloatingWidgetTokens, because the loop pairs the two arrays by index.
    const std::uint32_t table[] = {
        OrvanelColors::vMenuBarBg, OrvanelColors::vMenuBarText, OrvanelColors::vMenuBarAccent,
        OrvanelColors::vText2,     OrvanelColors::vAmber,       OrvanelColors::vOk,
        OrvanelColors::vCrit,      OrvanelColors::vCritBright,  OrvanelColors::vSidebarScoreEmpty};
    // Stops the test when the lengths differ, since the loop would otherwise read past the end of
    // the shorter table.
    ASSERT_EQ(std::size(table), std::size(kFloatingWidgetTokens));
    for (std::size_t i = 0; i < std::size(table); ++i)
        EXPECT_EQ(table[i], kFloatingWidgetTokens[i].hex) << kFloatingWidgetTokens[i].name;
    // Told apart by one component each.
    EXPECT_EQ(OrvanelColors::vCrit & 0x00FFFF, OrvanelColors::vCritBright & 0x00FFFF);
    // The mask blanks out green, the one component in which these two differ: 112 against 96, with
    // red 160 and blue 48 in common.
    EXPECT_EQ(OrvanelColors::vCWarn & 0xFF00FF, OrvanelColors::vCCrit & 0xFF00FF);
}

TEST(OrvanelRadius, FourCornerRadii)
{
    EXPECT_EQ(OrvanelRadius::small, 4);
    EXPECT_EQ(OrvanelRadius::medium, 6);
    EXPECT_EQ(OrvanelRadius::large, 10);
    EXPECT_EQ(OrvanelRadius::card, 12);
}

// ---- Drawn ----------------------------------------------------------------------------------------------------

std::unique_ptr<QObject> createWith(QmlHarness& qml, const QByteArray& source, const QVariantMap& properties)
{
    // Returns null when the source does not compile or cannot be created, after logging the
    // errors, and callers check for that with ASSERT_TRUE. A window comes back already shown, and
    // any other root is returned as created.
    QQmlComponent component(&qml.engine());
    // The two imports are put in front, so a snippet can start with its root type. Positions in
    // error messages count those extra lines.
    component.setData("import QtQuick\nimport Orvanel\n" + source, QUrl(u"controls.qml"_s));
    // Initial properties are set during creation, which is what a `required property` needs.
    // Setting them on the finished object would come too late, and the creation would fail.
    std::unique_ptr<QObject> object(component.createWithInitialProperties(properties));
    if (!object)
        for (const QQmlError& error : component.errors()) qWarning("%s", qPrintable(error.toString()));
    // Casting a null object gives null, so a failed creation skips this block.
    if (auto* window = qobject_cast<QQuickWindow*>(object.get())) {
        window->show();
        (void)QTest::qWaitForWindowExposed(window);
    }
    return object;
}

// The first item named `name` below `root`, through children and child items (a repeater's items are only the
// latter).
QQuickItem* namedControl(QObject* root, const QString& name)
{
    // The object tree is searched first. Items that are linked only visually are not in it, so the
    // walk below covers the child items.
    if (auto* found = root->findChild<QQuickItem*>(name)) return found;
    QQuickItem* item = qobject_cast<QQuickItem*>(root);
    // A window is no item, so the walk starts from its content item instead.
    if (auto* window = qobject_cast<QQuickWindow*>(root)) item = window->contentItem();
    if (!item) return nullptr;
    for (QQuickItem* child : item->childItems()) {
        if (child->objectName() == name) return child;
        if (QQuickItem* found = namedControl(child, name)) return found;
    }
    return nullptr;
}

TEST(OrvanelTopBarView, TitleWithAndWithoutSubtitleAndTheTrailingItems)
{
    QmlHarness qml;
    const auto window = createWith(qml, R"(
        Window {
            id: w
            width: 600; height: 80
            property string subtitle: "Ton trafic"
            OrvanelTopBar {
                objectName: "bar"
                width: w.width
                title: "Réseau"
                subtitle: w.subtitle
                Text { objectName: "trailing"; text: "Complet" }
            }
        })",
                                   {});
    ASSERT_TRUE(window) << qml.errors().toStdString();
    EXPECT_TRUE(QmlHarness::showsText(window.get(), u"Réseau"_s));
    EXPECT_TRUE(namedControl(window.get(), u"topBarSubtitle"_s)->isVisible());
    QQuickItem* trailing = namedControl(window.get(), u"trailing"_s);
    QQuickItem* bar = namedControl(window.get(), u"bar"_s);
    // An item declared inside the bar has to land on the trailing side: its left edge lies beyond
    // 600 / 2 = 300.
    EXPECT_GT(trailing->mapToItem(bar, QPointF()).x(), bar->width() / 2);

    // The bar follows the window's property through a binding, so this also checks that the
    // subtitle's line goes away while the bar is in use.
    window->setProperty("subtitle", QString());
    EXPECT_FALSE(namedControl(window.get(), u"topBarSubtitle"_s)->isVisible());
    EXPECT_EQ(OrvanelControlLooks::topBarTitle().bold(), true);
    EXPECT_TRUE(v5QmlWarnings(qml).isEmpty()) << qml.errors().toStdString();
}

TEST(OrvanelPageLoaderView, CaptionClockAndTheSlowSentenceAfterEightSeconds)
{
    QmlHarness qml;
    // The clock and its handle are declared before the window, so they outlive the loader that
    // uses them.
    ManualClock clock;
    OrvanelClockHandle handle(clock);
    const auto window = createWith(qml, R"(
        Window {
            id: w
            width: 500; height: 400
            required property OrvanelClockHandle clock
            OrvanelPageLoader {
                anchors.fill: parent
                caption: "Analyse du trafic réseau en cours…"
                clock: w.clock
            }
        })",
                                   {{"clock", QVariant::fromValue<QObject*>(&handle)}});
    ASSERT_TRUE(window) << qml.errors().toStdString();
    EXPECT_TRUE(QmlHarness::showsText(window.get(), u"Analyse du trafic réseau en cours…"_s));
    EXPECT_TRUE(QmlHarness::showsText(window.get(), u"0:00"_s));
    EXPECT_FALSE(namedControl(window.get(), u"loaderSlow"_s)->isVisible());
    EXPECT_TRUE(namedControl(window.get(), u"loaderMascot"_s)->isVisible());

    // Nine steps, because the sentence is due after more than eight seconds. The events are
    // processed after each step so that every tick gets its turn.
    for (int i = 0; i < 9; ++i) {
        clock.advance(1s);
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(QmlHarness::showsText(window.get(), u"0:09"_s));
    // The manual clock does not drive the opacity, so the test waits in real time, up to two
    // seconds, until the sentence is fully opaque.
    EXPECT_TRUE(QTest::qWaitFor([&] { return namedControl(window.get(), u"loaderSlow"_s)->opacity() == 1; }, 2000));
    EXPECT_TRUE(QmlHarness::showsText(window.get(), u"Le scan prend plus de temps que d'habitude…"_s));
    EXPECT_TRUE(v5QmlWarnings(qml).isEmpty()) << qml.errors().toStdString();
}

// Every pixel of `image` inside `area` (logical pixels) is `colour`.
bool allOf(const QImage& image, QRectF area, const QColor& colour, qreal ratio)
{
    // Turns logical units into image pixels: at a ratio of 2, an area 128 wide covers 256 pixels.
    const QRect pixels(QPointF(area.topLeft() * ratio).toPoint(), QPointF(area.bottomRight() * ratio).toPoint());
    // The end values are left out on purpose. An area from 0 with a size of 128 has its bottom
    // right at 128, so the loops visit 0 to 127. An empty area visits nothing and returns true.
    for (int y = pixels.top(); y < pixels.bottom(); ++y)
        for (int x = pixels.left(); x < pixels.right(); ++x)
            if (image.pixelColor(x, y) != colour) return false;
    return true;
}

TEST(OrvanelPalette, FloatingWidgetTokensAreTheSameInBothAppearances)
{
    QmlHarness qml;
    // The same component is created under a light half and a dark half, so each copy reads the
    // appearance set on its own parent. Comparing both copies with one table shows that these
    // tokens ignore it.
    const auto window = createWith(qml, R"(
        Window {
            width: 100; height: 100
            property var light: palette.createObject(lightHalf)
            property var dark: palette.createObject(darkHalf)
            Item { id: lightHalf; V5Env.v5IsDark: false }
            Item { id: darkHalf; V5Env.v5IsDark: true }
            Component {
                id: palette
                Item {
                    property var tokens: [OrvanelPalette.vMenuBarBg, OrvanelPalette.vMenuBarText,
                        OrvanelPalette.vMenuBarAccent, OrvanelPalette.vText2, OrvanelPalette.vAmber,
                        OrvanelPalette.vOk, OrvanelPalette.vCrit, OrvanelPalette.vCritBright,
                        OrvanelPalette.vSidebarScoreEmpty]
                }
            }
        })",
                                   {});
    ASSERT_TRUE(window) << qml.errors().toStdString();
    for (const char* half : {"light", "dark"}) {
        const QVariantList tokens = window->property(half).value<QObject*>()->property("tokens").toList();
        // The length is asserted before the list is indexed with the table's positions.
        ASSERT_EQ(tokens.size(), qsizetype(std::size(kFloatingWidgetTokens))) << half;
        for (std::size_t i = 0; i < std::size(kFloatingWidgetTokens); ++i)
            EXPECT_EQ(tokens[qsizetype(i)].value<QColor>(), QColor::fromRgb(kFloatingWidgetTokens[i].hex))
                << half << " " << kFloatingWidgetTokens[i].name;
    }
    // Reads the radius through QML, as the pages do, while the C++ constant has its own test
    // above.
    EXPECT_EQ(qml.evaluate(window.get(), u"OrvanelRadius.card"_s).toDouble(), 12);
    EXPECT_TRUE(v5QmlWarnings(qml).isEmpty()) << qml.errors().toStdString();
}

TEST(OrvanelPageLoaderView, MarkupInTheCaptionShowsAndAMissingMascotLeavesItsSquareEmpty)
{
    QmlHarness qml;
    ManualClock clock;
    OrvanelClockHandle handle(clock);
    const auto window = createWith(qml, R"(
        Window {
            id: w
            width: 500; height: 400
            required property OrvanelClockHandle clock
            OrvanelPageLoader {
                anchors.fill: parent
                V5Env.v5IsDark: false
                caption: "<b>Analyse</b>"
                clock: w.clock
                mascot: "orvanel-animated-absent"
            }
            Text { objectName: "bold"; text: "Analyse"; font: OrvanelControlLooks.loaderCaption; visible: false }
        })",
                                   {{"clock", QVariant::fromValue<QObject*>(&handle)}});
    ASSERT_TRUE(window) << qml.errors().toStdString();
    QQuickItem* caption = namedControl(window.get(), u"loaderCaption"_s);
    QQuickItem* mascot = namedControl(window.get(), u"loaderMascot"_s);
    EXPECT_EQ(caption->property("text").toString(), u"<b>Analyse</b>"_s);
    EXPECT_EQ(caption->property("textFormat").toInt(), int(Qt::PlainText));
    // As plain text the caption shows its tags and is wider than the bare word in the same font.
    // The extra 10 keeps small differences in measuring from passing the check, and the hidden
    // text still has an implicit width.
    EXPECT_GT(caption->property("implicitWidth").toDouble(),
              namedControl(window.get(), u"bold"_s)->property("implicitWidth").toDouble() + 10);

    // The square below is built with a fixed size of 128, so the item's width is asserted first.
    ASSERT_EQ(mascot->width(), 128);
    const qreal ratio = qobject_cast<QQuickWindow*>(window.get())->devicePixelRatio();
    const QImage image = qml.render(window.get());
    const QRectF square(mascot->mapToScene(QPointF()), QSizeF(128, 128));
    // A mascot that cannot be found draws nothing, so its whole square shows the ground colour.
    // The loader is pinned to the light appearance, which makes vCBg the colour to expect.
    EXPECT_TRUE(allOf(image, square, QColor::fromRgb(OrvanelColors::vCBg), ratio));
    EXPECT_TRUE(QmlHarness::showsText(window.get(), u"0:00"_s));
    // The same scan over the caption has to find other colours. This proves that the picture was
    // really drawn and that the check above could have failed.
    EXPECT_FALSE(allOf(image, QRectF(caption->mapToScene(QPointF()), caption->size()),
                       QColor::fromRgb(OrvanelColors::vCBg), ratio));
    EXPECT_TRUE(v5QmlWarnings(qml).isEmpty()) << qml.errors().toStdString();
}

}  // namespace
