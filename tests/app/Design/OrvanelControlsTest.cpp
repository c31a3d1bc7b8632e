// The first control set's shared members: the throughput and gigabyte formatters (whatever the locale), the page
// loader's clock and slow-scan sentence on a hand-moved steady clock, the fixed palettes and radii, the toggle's
// spring, and the top bar, page loader, toggle, segmented control and card drawn and clicked on the offscreen
// window.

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
#include <cmath>
#include <numbers>
#include <string>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

struct RateCase {
    double bytesPerSecond;
    const char* text;
};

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
    FrenchNumbers() : m_previous(std::setlocale(LC_NUMERIC, nullptr))
    {
        bool french = false;
        for (const char* name : {"fr_FR.UTF-8", "fr_FR.utf8", "fr_FR"})
            if (std::setlocale(LC_NUMERIC, name)) {
                french = true;
                break;
            }
        if (french) {
            char text[16];
            std::snprintf(text, sizeof text, "%.1f", 1.5);
            french = std::string(text) == "1,5";
        }
        if (!french) ADD_FAILURE() << "no French numbers on this machine (fr_FR.UTF-8): run scripts/setup.sh";
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    }
    ~FrenchNumbers()
    {
        std::setlocale(LC_NUMERIC, m_previous.c_str());
        QLocale::setDefault(QLocale::c());
    }

private:
    std::string m_previous;
};

TEST(OrvanelFormatThroughput, DecimalUnitsWithAPoint)
{
    for (const RateCase& c : kRateCases)
        EXPECT_EQ(OrvanelFormat::throughput(c.bytesPerSecond), QString::fromLatin1(c.text)) << c.bytesPerSecond;
}

TEST(OrvanelFormatThroughput, APointUnderAFrenchLocale)
{
    const FrenchNumbers french;
    for (const RateCase& c : kRateCases)
        EXPECT_EQ(OrvanelFormat::throughput(c.bytesPerSecond), QString::fromLatin1(c.text)) << c.bytesPerSecond;
    EXPECT_EQ(OrvanelFormat::bytes(1'500'000'000), u"1,5 Go"_s);
}

struct GigabyteCase {
    std::uint64_t count;
    const char* text;
};

const GigabyteCase kGigabyteCases[] = {
    {0, "0.0"},
    {1'000'000, "0.0"},
    {50'000'000, "0.1"},   // 0.05 is a little above a half as a double
    {250'000'000, "0.2"},  // an exact half goes to the even neighbour
    {750'000'000, "0.8"},
    {1'500'000'000, "1.5"},
    {9'950'000'000, "9.9"},
    {9'999'999'999, "10.0"},  // below 10 GB keeps its decimal, even rounded to 10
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

TEST(OrvanelFormatGigabytesRaw, APointUnderAFrenchLocale)
{
    const FrenchNumbers french;
    for (const GigabyteCase& c : kGigabyteCases)
        EXPECT_EQ(OrvanelFormat::gigabytesRaw(c.count), QString::fromLatin1(c.text)) << c.count;
}

struct ElapsedCase {
    double seconds;
    const char* text;
};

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
    ManualClock clock;
    OrvanelClockHandle handle{clock};
    std::unique_ptr<OrvanelPageLoaderClock> loader = std::make_unique<OrvanelPageLoaderClock>();

    TickingLoader()
    {
        loader->classBegin();
        loader->setClock(&handle);
        loader->componentComplete();
    }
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
    EXPECT_EQ(t.loader->elapsedText(), u"0:00"_s);
    t.secondsPass(8);
    EXPECT_EQ(t.loader->elapsedText(), u"0:08"_s);
    EXPECT_FALSE(t.loader->showsSlowSentence());
    t.secondsPass(1);
    EXPECT_EQ(t.loader->elapsedText(), u"0:09"_s);
    EXPECT_TRUE(t.loader->showsSlowSentence());
}

TEST(OrvanelPageLoaderClock, AWallClockSetBackChangesNothing)
{
    TickingLoader t;
    t.secondsPass(5);
    t.clock.setWall(Date::fromUnix(t.clock.wallNow().toUnix() - 60));
    t.secondsPass(1);
    EXPECT_EQ(t.loader->elapsedText(), u"0:06"_s);
    EXPECT_GE(t.loader->elapsed(), 0);
}

TEST(OrvanelPageLoaderClock, StopsTickingWhenStoppedOrGone)
{
    TickingLoader t;
    t.secondsPass(3);
    t.loader->setRunning(false);
    t.secondsPass(3);
    EXPECT_EQ(t.loader->elapsedText(), u"0:03"_s);

    t.loader.reset();  // the loader left its page
    t.secondsPass(2);  // its armed tick finds nothing to run
    EXPECT_EQ(t.clock.pendingTimers(), 0u);
}

TEST(OrvanelPalette, FixedContentTokens)
{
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

struct TokenCase {
    const char* name;
    std::uint32_t hex;
};

// A dark window's content palette, read as the pages read it: every token moves off its light value, the ground
// is dark, and each ink reads on the card and on the ground (4.5:1 for text and the state colours, which show as
// text, 3:1 for the muted ink). The light window's palette is the fixed one.
TEST(OrvanelPalette, ADarkWindowTurnsTheContentPaletteOverAndKeepsItReadable)
{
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
    const auto luminance = [](const QColor& c) { return V5Color::relativeLuminance(c.rgb() & 0xFFFFFF); };
    EXPECT_LT(dark.vCBg.lightness(), 60);
    EXPECT_LT(dark.vCCard.lightness(), 60);
    for (const auto& token : tokens) {
        SCOPED_TRACE(token.name);
        EXPECT_NE(token.dark, token.light);
        if (token.minimumRatio == 0) continue;
        EXPECT_GE(V5Color::contrastRatio(luminance(token.dark), luminance(dark.vCCard)), token.minimumRatio);
        EXPECT_GE(V5Color::contrastRatio(luminance(token.dark), luminance(dark.vCBg)), token.minimumRatio);
    }
}

// A colour a page object built from a content token takes the token's counterpart in a dark window, its alpha
// kept; a colour outside the palette, and every colour in a light window, stay as they are.
TEST(OrvanelPalette, APageObjectsColourFollowsTheAppearance)
{
    QColor accentWash = QColor::fromRgb(OrvanelColors::vCAccent);
    accentWash.setAlphaF(0.1f);
    QColor expected = QColor::fromRgb(OrvanelColors::Dark::vCAccent);
    expected.setAlphaF(0.1f);
    EXPECT_EQ(OrvanelPaletteValues::inAppearance(accentWash, true), expected);
    EXPECT_EQ(OrvanelPaletteValues::inAppearance(accentWash, false), accentWash);
    EXPECT_EQ(OrvanelPaletteValues::inAppearance(QColor::fromRgb(0x123456), true), QColor::fromRgb(0x123456));
    EXPECT_EQ(OrvanelPaletteValues::inAppearance(QColor(Qt::transparent), true).alpha(), 0);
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
    const std::uint32_t table[] = {
        OrvanelColors::vMenuBarBg, OrvanelColors::vMenuBarText, OrvanelColors::vMenuBarAccent,
        OrvanelColors::vText2,     OrvanelColors::vAmber,       OrvanelColors::vOk,
        OrvanelColors::vCrit,      OrvanelColors::vCritBright,  OrvanelColors::vSidebarScoreEmpty};
    ASSERT_EQ(std::size(table), std::size(kFloatingWidgetTokens));
    for (std::size_t i = 0; i < std::size(table); ++i)
        EXPECT_EQ(table[i], kFloatingWidgetTokens[i].hex) << kFloatingWidgetTokens[i].name;
    // Told apart by one component each.
    EXPECT_EQ(OrvanelColors::vCrit & 0x00FFFF, OrvanelColors::vCritBright & 0x00FFFF);
    EXPECT_EQ(OrvanelColors::vCWarn & 0xFF00FF, OrvanelColors::vCCrit & 0xFF00FF);
}

TEST(OrvanelRadius, FourCornerRadii)
{
    EXPECT_EQ(OrvanelRadius::small, 4);
    EXPECT_EQ(OrvanelRadius::medium, 6);
    EXPECT_EQ(OrvanelRadius::large, 10);
    EXPECT_EQ(OrvanelRadius::card, 12);
}

TEST(OrvanelToggleMotion, ADampedSpringThatOvershootsOnceAndSettles)
{
    EXPECT_EQ(OrvanelToggleMotion::progress(-1), 0);
    EXPECT_EQ(OrvanelToggleMotion::progress(0), 0);
    // Released from rest: the first millisecond barely moves.
    EXPECT_LT(OrvanelToggleMotion::progress(0.001), 0.001);
    // Damping 0.8 overshoots by e^(−πζ/√(1−ζ²)), about 1.5 %, at half the damped period.
    const double peakSeconds = OrvanelToggleMotion::kResponseSeconds / (2 * 0.6);
    EXPECT_NEAR(OrvanelToggleMotion::progress(peakSeconds), 1 + std::exp(-std::numbers::pi * 0.8 / 0.6), 1e-9);
    double highest = 0;
    for (double t = 0; t < OrvanelToggleMotion::kSettleSeconds; t += 0.001)
        highest = std::max(highest, OrvanelToggleMotion::progress(t));
    EXPECT_NEAR(highest, OrvanelToggleMotion::progress(peakSeconds), 1e-4);
    EXPECT_NEAR(OrvanelToggleMotion::progress(OrvanelToggleMotion::kSettleSeconds - 1e-6), 1, 1e-3);
    EXPECT_EQ(OrvanelToggleMotion::progress(OrvanelToggleMotion::kSettleSeconds), 1);
    EXPECT_GT(OrvanelToggleMotion::kSettleSeconds, 0.3);
    EXPECT_LT(OrvanelToggleMotion::kSettleSeconds, 0.4);
}

TEST(OrvanelSwitchLooks, TrackColourFollowsTheKnobAndStaysWithinItsEnds)
{
    EXPECT_EQ(OrvanelSwitchLooks::track(0), QColor::fromRgbF(138 / 255.f, 150 / 255.f, 168 / 255.f, 0.4f));
    EXPECT_EQ(OrvanelSwitchLooks::track(1), QColor::fromRgb(OrvanelColors::vCAccent));
    EXPECT_EQ(OrvanelSwitchLooks::track(1.015), OrvanelSwitchLooks::track(1));  // the spring's overshoot
    EXPECT_EQ(OrvanelSwitchLooks::track(-0.02), OrvanelSwitchLooks::track(0));
    EXPECT_EQ(OrvanelSwitchLooks::track(std::nan("")), OrvanelSwitchLooks::track(0));
    const QColor half = OrvanelSwitchLooks::track(0.5);
    EXPECT_NEAR(half.alphaF(), 0.7, 0.01);
    EXPECT_NEAR(half.redF(), (138 + 58) / 2 / 255.0, 0.01);
}

// ---- Drawn ----------------------------------------------------------------------------------------------------

std::unique_ptr<QObject> createWith(QmlHarness& qml, const QByteArray& source, const QVariantMap& properties)
{
    QQmlComponent component(&qml.engine());
    component.setData("import QtQuick\nimport Orvanel\n" + source, QUrl(u"controls.qml"_s));
    std::unique_ptr<QObject> object(component.createWithInitialProperties(properties));
    if (!object)
        for (const QQmlError& error : component.errors()) qWarning("%s", qPrintable(error.toString()));
    if (auto* window = qobject_cast<QQuickWindow*>(object.get())) {
        window->show();
        (void)QTest::qWaitForWindowExposed(window);
    }
    return object;
}

// The first item named `name` below `root`, through children and child items (a repeater's items are only the
// latter).
QQuickItem* named(QObject* root, const QString& name)
{
    if (auto* found = root->findChild<QQuickItem*>(name)) return found;
    QQuickItem* item = qobject_cast<QQuickItem*>(root);
    if (auto* window = qobject_cast<QQuickWindow*>(root)) item = window->contentItem();
    if (!item) return nullptr;
    for (QQuickItem* child : item->childItems()) {
        if (child->objectName() == name) return child;
        if (QQuickItem* found = named(child, name)) return found;
    }
    return nullptr;
}

// The items of `root` showing `text` in a text item of their own.
bool drawsText(QQuickItem* root, const QString& text)
{
    for (QQuickItem* child : root->childItems())
        if ((child->inherits("QQuickText") && child->property("text").toString() == text && child->isVisible()) ||
            drawsText(child, text))
            return true;
    return false;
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
    EXPECT_TRUE(named(window.get(), u"topBarSubtitle"_s)->isVisible());
    QQuickItem* trailing = named(window.get(), u"trailing"_s);
    QQuickItem* bar = named(window.get(), u"bar"_s);
    EXPECT_GT(trailing->mapToItem(bar, QPointF()).x(), bar->width() / 2);

    window->setProperty("subtitle", QString());
    EXPECT_FALSE(named(window.get(), u"topBarSubtitle"_s)->isVisible());
    EXPECT_EQ(OrvanelControlLooks::topBarTitle().bold(), true);
    EXPECT_TRUE(v5QmlWarnings(qml).isEmpty()) << qml.errors().toStdString();
}

TEST(OrvanelPageLoaderView, CaptionClockAndTheSlowSentenceAfterEightSeconds)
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
                caption: "Analyse du trafic réseau en cours…"
                clock: w.clock
            }
        })",
                                   {{"clock", QVariant::fromValue<QObject*>(&handle)}});
    ASSERT_TRUE(window) << qml.errors().toStdString();
    EXPECT_TRUE(QmlHarness::showsText(window.get(), u"Analyse du trafic réseau en cours…"_s));
    EXPECT_TRUE(QmlHarness::showsText(window.get(), u"0:00"_s));
    EXPECT_FALSE(named(window.get(), u"loaderSlow"_s)->isVisible());
    EXPECT_TRUE(named(window.get(), u"loaderMascot"_s)->isVisible());

    for (int i = 0; i < 9; ++i) {
        clock.advance(1s);
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(QmlHarness::showsText(window.get(), u"0:09"_s));
    EXPECT_TRUE(QTest::qWaitFor([&] { return named(window.get(), u"loaderSlow"_s)->opacity() == 1; }, 2000));
    EXPECT_TRUE(QmlHarness::showsText(window.get(), u"Le scan prend plus de temps que d'habitude…"_s));
    EXPECT_TRUE(v5QmlWarnings(qml).isEmpty()) << qml.errors().toStdString();
}

QPoint centreIn(QQuickItem* item) { return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint(); }

// Every pixel of `image` inside `area` (logical pixels) is `colour`.
bool allOf(const QImage& image, QRectF area, const QColor& colour, qreal ratio)
{
    const QRect pixels(QPointF(area.topLeft() * ratio).toPoint(), QPointF(area.bottomRight() * ratio).toPoint());
    for (int y = pixels.top(); y < pixels.bottom(); ++y)
        for (int x = pixels.left(); x < pixels.right(); ++x)
            if (image.pixelColor(x, y) != colour) return false;
    return true;
}

TEST(OrvanelPalette, FloatingWidgetTokensAreTheSameInBothAppearances)
{
    QmlHarness qml;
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
        ASSERT_EQ(tokens.size(), qsizetype(std::size(kFloatingWidgetTokens))) << half;
        for (std::size_t i = 0; i < std::size(kFloatingWidgetTokens); ++i)
            EXPECT_EQ(tokens[qsizetype(i)].value<QColor>(), QColor::fromRgb(kFloatingWidgetTokens[i].hex))
                << half << " " << kFloatingWidgetTokens[i].name;
    }
    EXPECT_EQ(qml.evaluate(window.get(), u"OrvanelRadius.card"_s).toDouble(), 12);
    EXPECT_TRUE(v5QmlWarnings(qml).isEmpty()) << qml.errors().toStdString();
}

// A toggle bound to the window's `on`, with a field holding the keyboard focus beside it.
const QByteArray kToggleWindow = R"(
    Window {
        id: w
        width: 120; height: 60
        color: "white"
        property bool on: false
        property bool dark: false
        property int toggles: 0
        Item {
            anchors.fill: parent
            V5Env.v5IsDark: w.dark
            TextInput { objectName: "field"; focus: true; width: 40; height: 20; text: "x" }
            OrvanelToggleStyle {
                objectName: "toggle"
                x: 50; y: 20
                text: "Hors ligne"
                isOn: w.on
                onToggled: (isOn) => { w.on = isOn; w.toggles += 1 }
            }
        }
    })";

TEST(OrvanelToggleStyleView, AClickFlipsTheValueOnceAndTakesNoFocus)
{
    QmlHarness qml;
    const auto window = createWith(qml, kToggleWindow, {});
    ASSERT_TRUE(window) << qml.errors().toStdString();
    auto* quick = qobject_cast<QQuickWindow*>(window.get());
    QQuickItem* field = named(window.get(), u"field"_s);
    QQuickItem* toggle = named(window.get(), u"toggle"_s);
    QQuickItem* knob = named(window.get(), u"knob"_s);
    QQuickItem* track = named(window.get(), u"track"_s);
    ASSERT_TRUE(field && toggle && knob && track);
    EXPECT_EQ(toggle->implicitWidth(), 36);
    EXPECT_EQ(toggle->implicitHeight(), 20);
    // Off: the knob 2 points inside the left end, the label not drawn.
    EXPECT_EQ(knob->x() - track->x(), 2);
    EXPECT_FALSE(drawsText(toggle, u"Hors ligne"_s));
    ASSERT_TRUE(field->hasActiveFocus());

    QTest::mouseClick(quick, Qt::LeftButton, {}, centreIn(toggle));
    EXPECT_TRUE(window->property("on").toBool());
    EXPECT_EQ(window->property("toggles").toInt(), 1);
    EXPECT_TRUE(field->hasActiveFocus());
    EXPECT_FALSE(toggle->hasActiveFocus());
    // The knob springs past its end before it rests 2 points inside the right end.
    double furthest = 0;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            furthest = std::max(furthest, knob->x() - track->x());
            return toggle->property("position").toDouble() == 1;
        },
        5000));
    EXPECT_EQ(knob->x() - track->x(), 18);
    EXPECT_EQ(toggle->property("position").toDouble(), 1);

    QTest::mouseClick(quick, Qt::LeftButton, {}, centreIn(toggle));
    EXPECT_FALSE(window->property("on").toBool());
    EXPECT_EQ(window->property("toggles").toInt(), 2);
    EXPECT_TRUE(QTest::qWaitFor([&] { return toggle->property("position").toDouble() == 0; }, 5000));
    EXPECT_EQ(knob->x() - track->x(), 2);
    EXPECT_TRUE(v5QmlWarnings(qml).isEmpty()) << qml.errors().toStdString();
}

TEST(OrvanelToggleStyleView, DrawnOnAndOffTheSameInBothAppearances)
{
    QmlHarness qml;
    const auto window = createWith(qml, kToggleWindow, {});
    ASSERT_TRUE(window) << qml.errors().toStdString();
    QQuickItem* toggle = named(window.get(), u"toggle"_s);
    const qreal ratio = qobject_cast<QQuickWindow*>(window.get())->devicePixelRatio();
    const QPoint trackLeft = (toggle->mapToScene(QPointF(4, 10)) * ratio).toPoint();    // under the off knob's left
    const QPoint trackRight = (toggle->mapToScene(QPointF(32, 10)) * ratio).toPoint();  // under the on knob's right
    const QColor off = OrvanelSwitchLooks::trackOff();
    const QColor offOnWhite =
        QColor::fromRgbF(1 + (off.redF() - 1) * 0.4f, 1 + (off.greenF() - 1) * 0.4f, 1 + (off.blueF() - 1) * 0.4f);

    QImage images[2][2];
    for (bool on : {false, true})
        for (bool dark : {false, true}) {
            window->setProperty("on", on);
            window->setProperty("dark", dark);
            ASSERT_TRUE(QTest::qWaitFor([&] { return toggle->property("position").toDouble() == (on ? 1 : 0); }, 5000));
            images[on][dark] = qml.render(window.get());
        }
    for (bool on : {false, true}) EXPECT_EQ(images[on][false], images[on][true]) << "on " << on;
    EXPECT_NE(images[false][false], images[true][false]);
    // Off: muted track on the right, white knob on the left; on: accent on the left, white knob on the right.
    const auto near = [](QColor a, QColor b) {
        return std::abs(a.red() - b.red()) <= 2 && std::abs(a.green() - b.green()) <= 2 &&
               std::abs(a.blue() - b.blue()) <= 2;
    };
    EXPECT_TRUE(near(images[false][false].pixelColor(trackRight), offOnWhite))
        << images[false][false].pixelColor(trackRight).name().toStdString();
    EXPECT_EQ(images[false][false].pixelColor(trackLeft), QColor(Qt::white));
    EXPECT_EQ(images[true][false].pixelColor(trackLeft), QColor::fromRgb(OrvanelColors::vCAccent));
    EXPECT_EQ(images[true][false].pixelColor(trackRight), QColor(Qt::white));
    EXPECT_TRUE(v5QmlWarnings(qml).isEmpty()) << qml.errors().toStdString();
}

// Three options bound to the window's `value`; `options` and `value` given by each test.
const QByteArray kSegmentedWindow = R"(
    Window {
        id: w
        width: 300; height: 60
        color: "white"
        required property var options
        required property var value
        property bool dark: false
        property int writes: 0
        Item {
            anchors.fill: parent
            V5Env.v5IsDark: w.dark
            TextInput { objectName: "field"; focus: true; width: 20; height: 20; text: "x" }
            OrvanelSegmented {
                objectName: "segmented"
                x: 10; y: 20
                width: 280
                options: w.options
                selection: w.value
                onChosen: (tag) => { w.value = tag; w.writes += 1 }
            }
        }
    })";

QVariantList segmentOptions(std::initializer_list<std::pair<QString, QVariant>> options)
{
    QVariantList list;
    for (const auto& [label, tag] : options) list.append(QVariantMap{{"label", label}, {"tag", tag}});
    return list;
}

std::vector<bool> selectedSegments(QObject* window, int count)
{
    std::vector<bool> selected;
    for (int i = 0; i < count; ++i) {
        QQuickItem* segment = named(window, u"segment"_s + QString::number(i));
        selected.push_back(segment && segment->property("isSelected").toBool() &&
                           named(segment, u"face"_s)->isVisible());
    }
    return selected;
}

TEST(OrvanelSegmentedView, AnUnmatchedValueShowsNoneAndAClickWritesItsTag)
{
    QmlHarness qml;
    const QVariantList options = segmentOptions({{u"Jour"_s, 1}, {u"Semaine"_s, 7}, {u"<b>Mois</b>"_s, 30}});
    const auto window = createWith(qml, kSegmentedWindow, {{"options", options}, {"value", 5}});
    ASSERT_TRUE(window) << qml.errors().toStdString();
    auto* quick = qobject_cast<QQuickWindow*>(window.get());
    ASSERT_TRUE(named(window.get(), u"segment2"_s)) << qml.errors().toStdString();
    EXPECT_EQ(selectedSegments(window.get(), 3), (std::vector<bool>{false, false, false}));

    // Equal shares of the row, 2 apart inside a padding of 2.
    QQuickItem* segmented = named(window.get(), u"segmented"_s);
    for (int i = 0; i < 3; ++i) {
        QQuickItem* segment = named(window.get(), u"segment"_s + QString::number(i));
        EXPECT_DOUBLE_EQ(segment->width(), (280 - 4 - 4) / 3.0) << i;
        EXPECT_DOUBLE_EQ(segment->mapToItem(segmented, QPointF()).x(), 2 + i * ((280 - 4 - 4) / 3.0 + 2)) << i;
    }

    QTest::mouseClick(quick, Qt::LeftButton, {}, centreIn(named(window.get(), u"segment1"_s)));
    EXPECT_EQ(window->property("value").toInt(), 7);
    EXPECT_EQ(selectedSegments(window.get(), 3), (std::vector<bool>{false, true, false}));
    QTest::mouseClick(quick, Qt::LeftButton, {}, centreIn(named(window.get(), u"segment2"_s)));
    EXPECT_EQ(window->property("value").toInt(), 30);
    EXPECT_EQ(window->property("writes").toInt(), 2);
    EXPECT_EQ(selectedSegments(window.get(), 3), (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(named(window.get(), u"field"_s)->hasActiveFocus());
    // The label's markup shows as characters.
    QQuickItem* label = named(named(window.get(), u"segment2"_s), u"label"_s);
    EXPECT_EQ(label->property("textFormat").toInt(), int(Qt::PlainText));
    EXPECT_EQ(label->property("text").toString(), u"<b>Mois</b>"_s);
    EXPECT_TRUE(v5QmlWarnings(qml).isEmpty()) << qml.errors().toStdString();
}

TEST(OrvanelSegmentedView, TwoOptionsOfOneTagAreBothSelected)
{
    QmlHarness qml;
    const QVariantList options =
        segmentOptions({{u"Réseau"_s, u"net"_s}, {u"Disque"_s, u"disk"_s}, {u"Trafic"_s, u"net"_s}});
    const auto window = createWith(qml, kSegmentedWindow, {{"options", options}, {"value", u"net"_s}});
    ASSERT_TRUE(window) << qml.errors().toStdString();
    EXPECT_EQ(selectedSegments(window.get(), 3), (std::vector<bool>{true, false, true}));
    window->setProperty("value", u"disk"_s);
    EXPECT_EQ(selectedSegments(window.get(), 3), (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(v5QmlWarnings(qml).isEmpty()) << qml.errors().toStdString();
}

TEST(OrvanelSegmentedView, DrawnInEachAppearanceAndEmptyAsABareTrack)
{
    QmlHarness qml;
    const QVariantList options = segmentOptions({{u"Jour"_s, 1}, {u"Semaine"_s, 7}, {u"Mois"_s, 30}});
    const auto window = createWith(qml, kSegmentedWindow, {{"options", options}, {"value", 7}});
    ASSERT_TRUE(window) << qml.errors().toStdString();
    const qreal ratio = qobject_cast<QQuickWindow*>(window.get())->devicePixelRatio();
    const QImage light = qml.render(window.get());
    window->setProperty("dark", true);
    const QImage dark = qml.render(window.get());
    window->setProperty("dark", false);

    QQuickItem* segmented = named(window.get(), u"segmented"_s);
    QQuickItem* chosen = named(window.get(), u"segment1"_s);
    QQuickItem* other = named(window.get(), u"segment0"_s);
    // The chosen segment's white face, the others on the track's ground (a corner's worth in from their edges).
    const QRectF chosenInside(chosen->mapToScene(QPointF(6, 6)), QSizeF(8, chosen->height() - 12));
    const QRectF otherInside(other->mapToScene(QPointF(6, 6)), QSizeF(8, other->height() - 12));
    EXPECT_TRUE(allOf(light, chosenInside, Qt::white, ratio));
    EXPECT_TRUE(allOf(light, otherInside, QColor::fromRgb(OrvanelColors::vCBg), ratio));
    // In a dark window the face is the dark card and the track the dark ground.
    EXPECT_TRUE(allOf(dark, chosenInside, QColor::fromRgb(OrvanelColors::Dark::vCCard), ratio));
    EXPECT_TRUE(allOf(dark, otherInside, QColor::fromRgb(OrvanelColors::Dark::vCBg), ratio));

    window->setProperty("options", QVariantList());
    EXPECT_FALSE(named(segmented, u"face"_s));
    EXPECT_GT(segmented->height(), 10);
    const QImage empty = qml.render(window.get());
    const QRectF inside(segmented->mapToScene(QPointF(8, 6)),
                        QSizeF(segmented->width() - 16, segmented->height() - 12));
    EXPECT_TRUE(allOf(empty, inside, QColor::fromRgb(OrvanelColors::vCBg), ratio));
    EXPECT_TRUE(v5QmlWarnings(qml).isEmpty()) << qml.errors().toStdString();
}

TEST(OrvanelCardView, CapitalTitleMetaAndContentInEachAppearance)
{
    QmlHarness qml;
    const auto window = createWith(qml, R"(
        Window {
            id: w
            width: 360; height: 200
            color: OrvanelPalette.vCBg
            property bool dark: false
            property string title: "Débit récent"
            Item {
                anchors.fill: parent
                V5Env.v5IsDark: w.dark
                OrvanelCard {
                    objectName: "card"
                    x: 10; y: 10
                    width: 340
                    title: w.title
                    meta: Text { objectName: "meta"; text: "2 s"; color: OrvanelPalette.vCText2 }
                    Rectangle { objectName: "content"; width: 120; height: 40; color: OrvanelPalette.vCAccent }
                }
            }
        })",
                                   {});
    ASSERT_TRUE(window) << qml.errors().toStdString();
    const qreal ratio = qobject_cast<QQuickWindow*>(window.get())->devicePixelRatio();
    QQuickItem* card = named(window.get(), u"card"_s);
    QQuickItem* title = named(window.get(), u"cardTitle"_s);
    QQuickItem* header = named(window.get(), u"cardHeader"_s);
    QQuickItem* meta = named(window.get(), u"meta"_s);
    QQuickItem* content = named(window.get(), u"content"_s);
    ASSERT_TRUE(card && title && header && meta && content);

    const QFont font = title->property("font").value<QFont>();
    EXPECT_EQ(font.capitalization(), QFont::AllUppercase);
    EXPECT_TRUE(font.bold());
    EXPECT_DOUBLE_EQ(font.letterSpacing(), 0.5);
    EXPECT_EQ(title->mapToItem(card, QPointF()).x(), 18);
    // The meta view at the header's trailing end, the content padded 18 under the header's rule.
    EXPECT_DOUBLE_EQ(meta->mapToItem(card, QPointF(meta->width(), 0)).x(), card->width() - 18);
    EXPECT_DOUBLE_EQ(content->mapToItem(card, QPointF()).x(), 18);
    EXPECT_DOUBLE_EQ(content->mapToItem(card, QPointF()).y(), header->height() + 18);
    EXPECT_DOUBLE_EQ(card->height(), header->height() + 40 + 36);
    EXPECT_DOUBLE_EQ(header->height(), std::max(title->implicitHeight(), meta->implicitHeight()) + 24);

    const QImage light = qml.render(window.get());
    window->setProperty("dark", true);
    const QImage dark = qml.render(window.get());
    EXPECT_EQ(dark.pixelColor((card->mapToScene(QPointF(card->width() - 8, header->height() + 8)) * ratio).toPoint()),
              QColor::fromRgb(OrvanelColors::Dark::vCCard));
    // White inside, the rule under the header, the page around the rounded corner.
    EXPECT_EQ(light.pixelColor((card->mapToScene(QPointF(card->width() - 8, header->height() + 8)) * ratio).toPoint()),
              QColor(Qt::white));
    EXPECT_EQ(
        light.pixelColor((card->mapToScene(QPointF(card->width() / 2, header->height() - 0.75)) * ratio).toPoint()),
        QColor::fromRgb(OrvanelColors::vCBorder));
    EXPECT_EQ(light.pixelColor((card->mapToScene(QPointF(0.5, 0.5)) * ratio).toPoint()),
              QColor::fromRgb(OrvanelColors::vCBg));

    window->setProperty("title", u"<b>Gras</b>"_s);
    EXPECT_EQ(title->property("textFormat").toInt(), int(Qt::PlainText));
    EXPECT_TRUE(QmlHarness::showsText(window.get(), u"<b>Gras</b>"_s));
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
    QQuickItem* caption = named(window.get(), u"loaderCaption"_s);
    QQuickItem* mascot = named(window.get(), u"loaderMascot"_s);
    EXPECT_EQ(caption->property("text").toString(), u"<b>Analyse</b>"_s);
    EXPECT_EQ(caption->property("textFormat").toInt(), int(Qt::PlainText));
    EXPECT_GT(caption->property("implicitWidth").toDouble(),
              named(window.get(), u"bold"_s)->property("implicitWidth").toDouble() + 10);

    ASSERT_EQ(mascot->width(), 128);
    const qreal ratio = qobject_cast<QQuickWindow*>(window.get())->devicePixelRatio();
    const QImage image = qml.render(window.get());
    const QRectF square(mascot->mapToScene(QPointF()), QSizeF(128, 128));
    EXPECT_TRUE(allOf(image, square, QColor::fromRgb(OrvanelColors::vCBg), ratio));
    EXPECT_TRUE(QmlHarness::showsText(window.get(), u"0:00"_s));
    EXPECT_FALSE(allOf(image, QRectF(caption->mapToScene(QPointF()), caption->size()),
                       QColor::fromRgb(OrvanelColors::vCBg), ratio));
    EXPECT_TRUE(v5QmlWarnings(qml).isEmpty()) << qml.errors().toStdString();
}

}  // namespace
