// The overview's battery card on the offscreen window, over battery slices built from fixture samples: the ring,
// the verdict in the header, the three indicators in a row or a column, the advice and its button, which starts
// the fixture power panel once and nothing when there is none. Pictures for review go to ORVANEL_SHOTS_DIR.

#include "V5ControlViewsSupport.h"
#include "Overview/Views/V5OverviewPage.h"
#include "Desktop/SettingsPanes.h"
#include "V5OverviewTestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using namespace V5ControlTest;
using namespace overview_test;

namespace {

// The QML host is read from the source tree by absolute path. The macro must expand to a string
// literal, since the three pieces are joined at compile time.
QString batteryHostUrl()
{
    return QStringLiteral("file://" ORVANEL_SOURCE_DIR "/tests/app/Overview/Views/OverviewBatteryHost.qml");
}

// Owns one battery card in its own window. A test must assert `window` before calling anything
// else: when the QML fails to load, `host` and `window` stay null and the helpers would
// dereference them.
struct Card {
    QmlHarness qml;
    // Declared after the harness that created it, so it is also destroyed before it.
    std::unique_ptr<QObject> host;
    // Not owned: this is `host` itself, seen as a window, and it dies with it.
    QQuickWindow* window = nullptr;

    // The narrow form gets a 340 wide card and the wide form 390. The same flag goes into the
    // slice, so width and layout always agree.
    Card(const V5OverviewPresentation& p, bool etroite, bool isDark)
    {
        host = qml.create(batteryHostUrl(), {{"tranche", QVariant::fromValue(TrancheBatterie{p, etroite})},
                                             {"isDark", isDark},
                                             {"cardWidth", etroite ? 340.0 : 390.0}});
        window = qobject_cast<QQuickWindow*>(host.get());
        if (!window) return;
        window->show();
        // The event rounds deliver the posted work that follows showing the window, and the grab
        // then forces a polished, rendered frame. Without them the tests could read positions and
        // sizes from before the layout.
        for (int round = 0; round < 3; ++round) QCoreApplication::processEvents();
        window->grabWindow();
    }
    // The host goes while the QML harness is still alive; `window` dangles from here on.
    ~Card() { host.reset(); }
    QQuickItem* named(const QString& name) const { return item(window, name); }
    V5OverviewPage* page() const { return host->property("page").value<V5OverviewPage*>(); }
    // Returns the indicator panels in child order, which the tests index as first, second and
    // third. The container item must exist even when it holds no panel; the result is then an
    // empty list.
    QList<QQuickItem*> indicators() const
    {
        QList<QQuickItem*> found;
        // An undeclared property reads as an invalid QVariant, so helper items among the children
        // are skipped.
        for (QQuickItem* child : named(u"batteryIndicators"_s)->childItems())
            if (child->property("indicator").isValid()) found << child;
        return found;
    }
    void picture(const std::string& name)
    {
        // Unset and empty both mean no pictures, and the extra render is then skipped too.
        const QByteArray folder = qgetenv("ORVANEL_SHOTS_DIR");
        if (folder.isEmpty()) return;
        QmlHarness::writePng(qml.render(host.get()), std::filesystem::path(folder.toStdString()) / name);
    }
};

// How many visible items below `root` show exactly `text`.
int visibleTexts(const QQuickItem* root, const QString& text)
{
    // The root counts as well. An item without a text property reads as an empty string, so `text`
    // must not be empty or such items would be counted.
    int count = root->isVisible() && root->property("text").toString() == text ? 1 : 0;
    // A hidden child ends the search in its branch, so text below it is not counted.
    for (const QQuickItem* child : root->childItems())
        if (child->isVisible()) count += visibleTexts(child, text);
    return count;
}

// Only charge, health and the two power flags change; the rest of the battery stays that of the
// laptop sample. A health of 0 stands for a health that was not reported, not for a dead battery.
SystemMetrics withBattery(double charge, double health, bool pluggedIn, bool charging)
{
    SystemMetrics m = laptopSample();
    m.battery.chargePercent = charge;
    m.battery.healthPercent = health;
    m.battery.isPluggedIn = pluggedIn;
    m.battery.isCharging = charging;
    return m;
}

// The whole battery block is replaced, so no charge or cycle count of the laptop can leak into the
// card without a battery.
SystemMetrics withoutBattery()
{
    SystemMetrics m = laptopSample();
    m.battery = BatteryMetrics{};
    return m;
}

// Declared early because the render test needs it; the definition sits with the button tests
// below.
void writePowerPanel(const QString& root);

// One card to build and what it must show. `name` ends up in both the test name and the picture's
// file name, so it must be unique and hold only letters, digits and underscores.
struct BatteryCase {
    const char* name;
    SystemMetrics sample;
    bool etroite;
    bool isDark;
    QString verdict;  // empty: none in the header
    QString gaugeValue;
    // Written as RRGGBB without alpha; QColor built from a QRgb ignores alpha and is opaque. Only
    // the colour that matches `isDark` is compared.
    QRgb ringLight, ringDark;
    bool hasAdvice;
    // Read only when `hasAdvice` is set.
    QString adviceHeadline;
    // Whether the first indicator shows its meaning line. It is not read without a battery, as
    // there are no indicators then.
    bool autonomyMeaning;
};

class V5OverviewBatteryRender : public testing::TestWithParam<BatteryCase> {};

TEST_P(V5OverviewBatteryRender, RingIndicatorsAndAdvice)
{
    const BatteryCase& c = GetParam();
    // Built before the card and destroyed after it, so the setting covers the card's whole life.
    MotionSetting motion(true);
    Card card(connectedWith(scoreOf(90), c.sample), c.etroite, c.isDark);
    ASSERT_TRUE(card.window) << card.qml.errors().toStdString();
    // A desktop with a power panel, whatever this machine has.
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    writePowerPanel(root.path());
    // This launcher reports success and starts nothing; the test only looks at the button and
    // never clicks it.
    const SettingsPanes panes(
        root.path(), [](const QString&, const QStringList&) { return true; }, u"GNOME"_s);
    // The panes arrive after the card was built, so the button has to react to the change. The
    // event pass lets the card lay itself out again before its sizes are read.
    card.page()->setSettingsPanes(panes);
    QCoreApplication::processEvents();
    QQuickItem* battery = card.named(u"battery"_s);
    ASSERT_TRUE(battery);

    QQuickItem* verdict = battery->findChild<QQuickItem*>(u"verdict"_s);
    // The item exists in each case and is only hidden when there is no verdict; its text must then
    // be empty as well.
    EXPECT_EQ(verdict->isVisible(), !c.verdict.isEmpty());
    EXPECT_EQ(verdict->property("text").toString(), c.verdict);

    QQuickItem* gauge = card.named(u"batteryGauge"_s);
    const bool present = c.sample.battery.isPresent;
    // Without a battery the ring is smaller and thinner, which leaves a hole with a radius of 116
    // / 2 - 4 = 54 for the words.
    EXPECT_EQ(gauge->property("width").toDouble(), present ? 150 : 116);
    EXPECT_EQ(gauge->property("lineWidth").toDouble(), present ? 14 : 4);
    EXPECT_EQ(gauge->property("accessibilityLabel").toString(), u"Charge de la batterie"_s);
    EXPECT_EQ(gauge->property("accessibilityValue").toString(), c.gaugeValue);
    EXPECT_EQ(gauge->property("tint").value<QColor>(), QColor(c.isDark ? c.ringDark : c.ringLight));
    const QQuickItem* arc = gauge->findChild<QQuickItem*>(u"arc"_s);
    // A charge that was not measured must differ from a measured 0 %, so the arc carries its own
    // flag.
    EXPECT_EQ(arc->property("measured").toBool(), c.gaugeValue != u"Non mesurée"_s) << "never a zero arc";

    const QList<QQuickItem*> indicators = card.indicators();
    if (!c.sample.battery.isPresent) {
        // The ring's "Aucune batterie" says it once; no indicator describes a capacity or cycles that are not there.
        EXPECT_TRUE(indicators.isEmpty());
        // Counted rather than searched for, because a second copy of the sentence would be wrong
        // too.
        EXPECT_EQ(visibleTexts(battery, u"Aucune batterie"_s), 1);
        // At the card's smallest height: the room goes to the cards after it.
        EXPECT_EQ(battery->implicitHeight(), 190);
        // Its words stay inside the ring's hole.
        QQuickItem* charge = card.named(u"batteryCharge"_s);
        // The bounding box of the words, moved into the gauge's coordinates so that it can be
        // compared with the gauge's centre.
        const QRectF words = charge->mapRectToItem(gauge, charge->childrenRect());
        const double hole = gauge->width() / 2 - gauge->property("lineWidth").toDouble();
        const QPointF centre(gauge->width() / 2, gauge->height() / 2);
        // The point of a rectangle farthest from the centre is one of its corners, so four
        // distances are enough. Centred words of 80 by 60 reach 50 and fit in 54. Words of 100 by
        // 60 reach about 58 and fail, although 100 is less than the hole's diameter of 108. The
        // extra 1 absorbs rounding.
        for (const QPointF& corner : {words.topLeft(), words.topRight(), words.bottomLeft(), words.bottomRight()})
            EXPECT_LE(QLineF(centre, corner).length(), hole + 1) << "a corner of the words crosses the ring";
        EXPECT_FALSE(QmlHarness::showsText(battery, u"de la capacité d\u2019origine"_s));
        EXPECT_FALSE(QmlHarness::showsText(battery, u"charges complètes cumulées"_s));
    } else {
        // Stops here on a wrong count, since the checks below index three entries.
        ASSERT_EQ(indicators.size(), 3);
        // The card's width without its side padding, 36 for both sides together.
        const double inner = battery->width() - 36;
        for (QQuickItem* indicator : indicators) {
            if (c.etroite) {
                EXPECT_DOUBLE_EQ(indicator->width(), inner) << "a column of full-width panels";
            } else {
                // Three equal columns share what two gaps, 16 together, leave over. For a card 390
                // wide this is (354 - 16) / 3, about 112.67, hence the tolerance of one pixel.
                EXPECT_NEAR(indicator->width(), (inner - 16) / 3, 1);  // the layout keeps whole pixels
                EXPECT_EQ(indicator->y(), indicators[0]->y()) << "one row";
                EXPECT_EQ(indicator->height(), indicators[0]->height()) << "as tall as the tallest";
            }
        }
        if (c.etroite) {
            // Strictly greater, so the panels may neither overlap nor touch.
            EXPECT_GT(indicators[1]->y(), indicators[0]->y() + indicators[0]->height());
            EXPECT_GT(indicators[2]->y(), indicators[1]->y() + indicators[1]->height());
        }
        const QStringList titles{u"Autonomie"_s, u"Santé"_s, u"Cycles"_s};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(indicators[i]->findChild<QQuickItem*>(u"indicatorTitle"_s)->property("text").toString(),
                      titles[i]);
            const QQuickItem* meaning = indicators[i]->findChild<QQuickItem*>(u"indicatorMeaning"_s);
            // The health and cycles lines are fixed texts and must show in each case with a
            // battery; only the autonomy line depends on the sample.
            EXPECT_EQ(meaning->isVisible(), i > 0 || c.autonomyMeaning) << titles[i].toStdString();
        }
        EXPECT_TRUE(QmlHarness::showsText(battery, u"de la capacité d\u2019origine"_s));
        EXPECT_TRUE(QmlHarness::showsText(battery, u"charges complètes cumulées"_s));
    }

    QQuickItem* advice = card.named(u"batteryAdvice"_s);
    EXPECT_EQ(advice->isVisible(), c.hasAdvice);
    if (c.hasAdvice) {
        EXPECT_TRUE(QmlHarness::showsText(advice, c.adviceHeadline));
        QQuickItem* button = card.named(u"adviceButton"_s);
        EXPECT_TRUE(button->isVisible());
        EXPECT_EQ(button->property("text").toString(), u"Ouvrir les réglages Batterie"_s);
        // The panel's own padding takes 24 of its width, both sides together.
        EXPECT_NEAR(button->width(), advice->width() - 24, 0.5) << "full width";
        // The card must grow with its advice; otherwise the button would spill past the bottom
        // edge.
        EXPECT_LE(advice->y() + advice->height(), battery->height());
    }
    // The minimum height holds in each case, with or without a battery.
    EXPECT_GE(battery->height(), 190);
    // Gives names such as battery-wide_low_with_advice-light.png.
    card.picture(std::string("battery-") + c.name + (c.isDark ? "-dark.png" : "-light.png"));
    // Checked last, so that warnings raised by the late panes change or by the picture count as
    // well.
    expectNoWarnings(card.qml);
}

// The cases sit on the edges of the rules. Health 0 is ignored, so a charge of 15 alone gives
// "Faible" and a red ring. Health 79.5 is under 80 and gives "Usée", yet the ring stays green
// because it follows the charge of 100. Health of exactly 80 is not worn, so a charge of 59
// decides: "Correcte", amber, no advice.
INSTANTIATE_TEST_SUITE_P(Pictures, V5OverviewBatteryRender,
                         testing::Values(BatteryCase{"wide_low_with_advice", withBattery(15, 0, false, false), false,
                                                     false, u"Faible"_s, u"15 pour cent"_s, 0xB22622, 0xFF6C61, true,
                                                     u"Charge basse"_s, true},
                                         BatteryCase{"wide_charging_without_advice",
                                                     withBattery(81, 93, true, true),
                                                     false,
                                                     true,
                                                     u"Bonne"_s,
                                                     u"81 pour cent"_s,
                                                     0x006744,
                                                     0x51D79C,
                                                     false,
                                                     {},
                                                     true},
                                         BatteryCase{"narrow_worn_with_advice", withBattery(100, 79.5, true, false),
                                                     true, false, u"Usée"_s, u"100 pour cent"_s, 0x006744, 0x51D79C,
                                                     true, u"Capacité sous le seuil de service"_s, true},
                                         BatteryCase{"narrow_without_battery",
                                                     withoutBattery(),
                                                     true,
                                                     true,
                                                     {},
                                                     u"Non mesurée"_s,
                                                     0x5E636C,
                                                     0xB0B5BF,
                                                     false,
                                                     {},
                                                     false},
                                         BatteryCase{"wide_health_80_amber",
                                                     withBattery(59, 80, false, false),
                                                     false,
                                                     false,
                                                     u"Correcte"_s,
                                                     u"59 pour cent"_s,
                                                     0xDD8A13,
                                                     0xF3A627,
                                                     false,
                                                     {},
                                                     true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The advice button ---------------------------------------------------------------------------------------

struct Launches {
    QList<SettingsPanes::Command> calls;
    // The returned function keeps a pointer to this object, so the object must outlive the panes
    // that hold the function and must not be moved. The tests below declare it first for that
    // reason.
    SettingsPanes::Launcher launcher()
    {
        return [this](const QString& program, const QStringList& arguments) {
            calls.append({program, arguments});
            // Reports a successful start, although no process is created.
            return true;
        };
    }
};

// Puts a power panel program under a private root, so the result does not depend on the desktop
// installed on the machine. A failed ASSERT leaves only this function; the caller carries on.
void writePowerPanel(const QString& root)
{
    ASSERT_TRUE(QDir(root).mkpath(u"usr/bin"_s));
    QFile program(root + u"/usr/bin/gnome-control-center"_s);
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    program.write("#!/bin/sh\n");
    program.close();
    // The execute bit makes the file pass for an installed program. Nothing runs it, as the
    // launchers in these tests only record or return true.
    ASSERT_TRUE(program.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

TEST(V5OverviewBatteryAdvice, TheButtonStartsThePowerPanelOnceAndLeavesTheCardAsItIs)
{
    MotionSetting motion(true);
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    writePowerPanel(root.path());
    Launches launches;
    const SettingsPanes panes(root.path(), launches.launcher(), u"GNOME"_s);

    // Health 95 rules out wear, so the advice comes from the low charge alone.
    Card card(connectedWith(scoreOf(90), withBattery(15, 95, false, false)), false, false);
    ASSERT_TRUE(card.window) << card.qml.errors().toStdString();
    card.page()->setSettingsPanes(panes);
    QQuickItem* button = card.named(u"adviceButton"_s);
    ASSERT_TRUE(button && button->isVisible());
    // Sends a press and a release at the button's centre. A start on both would give two calls and
    // fail the count below.
    QTest::mouseClick(card.window, Qt::LeftButton, {}, centreOf(button));
    ASSERT_EQ(launches.calls.size(), 1);
    // The path must lie under the temporary root, which shows that the program found is the one
    // written above and not one of the machine.
    EXPECT_EQ(launches.calls[0],
              (SettingsPanes::Command{root.path() + u"/usr/bin/gnome-control-center"_s, {u"power"_s}}));
    EXPECT_TRUE(card.named(u"batteryAdvice"_s)->isVisible());
    expectNoWarnings(card.qml);
}

TEST(V5OverviewBatteryAdvice, WithoutAPowerPanelTheButtonIsNotOffered)
{
    MotionSetting motion(true);
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    Launches launches;
    // The desktop is still GNOME and only the program is missing, so the file lookup has to be
    // what removes the button.
    const SettingsPanes panes(root.path(), launches.launcher(), u"GNOME"_s);

    // Full but worn: health 70 raises the advice here, not the charge.
    Card card(connectedWith(scoreOf(90), withBattery(100, 70, true, false)), true, false);
    ASSERT_TRUE(card.window) << card.qml.errors().toStdString();
    card.page()->setSettingsPanes(panes);
    QCoreApplication::processEvents();
    QQuickItem* button = card.named(u"adviceButton"_s);
    ASSERT_TRUE(button);
    EXPECT_FALSE(button->isVisible());
    // The page's own answer must agree with what the button shows.
    EXPECT_FALSE(card.page()->canOpenBatterySettings());
    // The advice itself stays.
    EXPECT_TRUE(card.named(u"batteryAdvice"_s)->isVisible());
    // Looking for the panel must not start anything.
    EXPECT_TRUE(launches.calls.isEmpty());
    expectNoWarnings(card.qml);
}

}  // namespace
