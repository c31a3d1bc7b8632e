// The first control set's shared members: the throughput formatter (whatever the locale), the page loader's clock
// and slow-scan sentence on a hand-moved steady clock, the content palette, and the top bar and page loader drawn
// on the offscreen window.

#include "Design/Lumeno.h"
#include "Design/OrvanelControls.h"
#include "Design/OrvanelFormat.h"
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

// The C library's numbers in French for the life of the value, when this machine has the locale.
class FrenchNumbers {
public:
    FrenchNumbers() : m_previous(std::setlocale(LC_NUMERIC, nullptr))
    {
        for (const char* name : {"fr_FR.UTF-8", "fr_FR.utf8", "fr_FR"})
            if (std::setlocale(LC_NUMERIC, name)) break;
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

QQuickItem* named(QObject* root, const QString& name) { return root->findChild<QQuickItem*>(name); }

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

}  // namespace
