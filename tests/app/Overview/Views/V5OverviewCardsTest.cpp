// The signature and battery cards' rules: the state table, the stage's forms by width, the console's fields, the
// whole charge number, the battery verdict and tint, the indicators and the gauge's spoken value.

#include "Overview/V5OverviewCards.h"

#include "V5OverviewTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;
using namespace overview_test;
using namespace V5OverviewCards;

namespace {

// ---- State table -----------------------------------------------------------------------------------------------

TEST(OverviewSignature, SixStatesMapToStatusBadgeAndHeadline)
{
    // One row per state. The loop checks only what the table lists, so a new state needs its own
    // row.
    struct Case {
        V5OverviewState state;
        V5Status status;
        QString badge;
        QString headline;
    };
    const Case cases[] = {
        {V5OverviewState::calm, V5Status::ok, u"Surveillance active"_s, u"Votre ordinateur va bien"_s},
        {V5OverviewState::review, V5Status::warning, u"À vérifier"_s, u"Une pression mérite votre attention"_s},
        {V5OverviewState::critical, V5Status::critical, u"Critique"_s,
         u"Votre ordinateur a besoin d\u2019une intervention"_s},
        {V5OverviewState::partial, V5Status::partial, u"Partielle"_s, u"Certaines mesures manquent"_s},
        {V5OverviewState::firstMeasure, V5Status::progress, u"En cours"_s, u"Première mesure en cours"_s},
        {V5OverviewState::stale, V5Status::stale, u"Ancienne"_s, u"Les mesures ne sont plus à jour"_s},
    };
    for (const Case& c : cases) {
        // Names the state in a failure, since each row runs the same check.
        SCOPED_TRACE(toString(c.state).toStdString());
        EXPECT_EQ(signatureStatus(c.state), (Signature{c.status, c.badge, c.headline}));
    }
}

// ---- Stage -----------------------------------------------------------------------------------------------------

TEST(OverviewSignature, StageFormFollowsMeasuredWidth)
{
    // The width from which the console is full: 20 is set aside, the console takes 44 % of the
    // rest, and it needs 280. That gives 20 + 636.36, about 656.36.
    const double fullFrom = 20 + 280 / 0.44;
    struct Case {
        const char* name;
        double width;
        bool isWide;
        double consoleWidth;
        bool compact;
        double height;
    };
    // Both limits are inclusive from above: 560 is already wide, with a console of (560 - 20) *
    // 0.44 = 237.6, still compact. nextafter gives the largest double below the second limit, so
    // even the smallest step under it must stay compact. NaN compares false with everything and
    // has to land in the narrow form, which has no console width and a height of 210.
    const Case cases[] = {
        {"narrow_just_below", 559.9, false, 0, true, 210},
        {"wide_at_threshold", 560, true, 237.6, true, 442},
        {"still_compact_below_full", std::nextafter(fullFrom, 0.0), true, (std::nextafter(fullFrom, 0.0) - 20) * 0.44,
         true, 442},
        {"full_console", fullFrom, true, (fullFrom - 20) * 0.44, false, 442},
        {"zero_is_narrow", 0, false, 0, true, 210},
        {"nan_is_narrow", std::numeric_limits<double>::quiet_NaN(), false, 0, true, 210},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Stage s = stage(c.width);
        EXPECT_EQ(s.isWide, c.isWide);
        // Only this value comes out of arithmetic, so only it needs a tolerance.
        EXPECT_NEAR(s.consoleWidth, c.consoleWidth, 1e-9);
        EXPECT_EQ(s.consoleIsCompact, c.compact);
        EXPECT_EQ(s.height, c.height);
    }
}

// ---- Console ---------------------------------------------------------------------------------------------------

TEST(OverviewSignature, ConsoleFieldsFromThePresentation)
{
    const V5OverviewPresentation p = connectedWith(scoreOf(73));
    const V5ScoreConsole c = scoreConsole(p, false);
    // Guards the dereference on the next line.
    ASSERT_TRUE(c.fraction.has_value());
    EXPECT_DOUBLE_EQ(*c.fraction, 0.73);
    // The expected texts are read from the presentation, because the console must pass them on
    // unchanged. Their wording is not pinned down here.
    EXPECT_EQ(c.reading, p.scoreReading());
    EXPECT_EQ(c.status, signatureStatus(p.state()).status);
    EXPECT_EQ(c.verdictTitle, p.consoleTitle());
    EXPECT_EQ(c.verdictDetail, p.consoleDetail());
    ASSERT_TRUE(p.consoleCoverage().has_value());
    EXPECT_EQ(c.coverage, *p.consoleCoverage());
    EXPECT_FALSE(c.isCompact);
    // The second argument comes back as the compact flag; the caller decides it, not the
    // presentation.
    EXPECT_TRUE(scoreConsole(p, true).isCompact);
}

TEST(OverviewSignature, ConsoleWithoutScoreOrSample)
{
    // Connected, but with neither a score nor a sample set.
    const V5OverviewPresentation p{.isConnected = true, .now = kNow};
    const V5ScoreConsole c = scoreConsole(p, true);
    EXPECT_FALSE(c.fraction.has_value());  // an empty meter
    EXPECT_EQ(c.reading, p.scoreReading());
    // The coverage line says that there is no measure instead of staying blank.
    EXPECT_EQ(c.coverage, u"Aucune mesure consolidée"_s);
}

// ---- Battery ---------------------------------------------------------------------------------------------------

TEST(OverviewBattery, WholeNumberAcceptsSignAndDigitsOnly)
{
    struct Case {
        const char* text;
        // Empty when the text must be refused.
        std::optional<std::int64_t> number;
    };
    // Both ends of the 64-bit range are accepted, and one step beyond either end is refused rather
    // than wrapped or clamped. A sign needs at least one digit after it, and leading zeros are
    // still decimal. Spaces, a decimal comma and a no-break space between thousands are all
    // refused, even where a more lenient parser would skip them.
    const Case cases[] = {
        {"59", 59},
        {"+7", 7},
        {"-3", -3},
        {"007", 7},
        {"9223372036854775807", std::numeric_limits<std::int64_t>::max()},
        {"-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
        {"9223372036854775808", std::nullopt},
        {"-9223372036854775809", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"", std::nullopt},
        {"+", std::nullopt},
        {"5,5", std::nullopt},
        {"5 ", std::nullopt},
        {" 5", std::nullopt},
        {"1\u00A0000", std::nullopt},
        {"\u0665", std::nullopt},  // a digit of another script
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The literals hold UTF-8, which the no-break space and the last row depend on.
        EXPECT_EQ(wholeNumber(QString::fromUtf8(c.text)), c.number);
    }
}

TEST(OverviewBattery, VerdictAndTint)
{
    // The same four light and dark pairs are the ring colours expected in
    // V5OverviewBatteryViewTest.cpp, so a change of palette has to reach both.
    const V5DynColor green = V5Color::dyn(0x006744, 0x51D79C);
    const V5DynColor amber = V5Color::dyn(0xDD8A13, 0xF3A627);
    const V5DynColor red = V5Color::dyn(0xB22622, 0xFF6C61);
    const V5DynColor grey = V5Color::dyn(0x5E636C, 0xB0B5BF);
    auto battery = [](double health) {
        return std::optional<BatteryMetrics>(BatteryMetrics{.isPresent = true, .healthPercent = health});
    };
    // The verdict depends on battery and charge together, the tint on the charge alone, which is
    // why the two can disagree in a row.
    struct Case {
        const char* name;
        std::optional<BatteryMetrics> battery;
        V5Reading charge;
        std::optional<QString> verdict;
        V5DynColor tint;
    };
    // Wear comes first: a present battery with health above 0 and under 80 is "Usée" whatever the
    // charge, even when the charge cannot be read. Otherwise the charge decides: 60 and more is
    // "Bonne" and green, 20 to 59 "Correcte" and amber, less "Faible" and red. So 79.5 with a full
    // charge reads "Usée" on a green ring. Text that is not a whole number, such as "59,5", gives
    // no verdict and a grey ring. The health of an absent battery does not count.
    const Case cases[] = {
        {"no_battery", std::nullopt, V5Reading::unknown(u"Pas de batterie"_s), std::nullopt, grey},
        {"worn_but_full", battery(79.5), V5Reading::measured(u"100"_s, u"%"_s), u"Usée"_s, green},
        {"health_unreported_low", battery(0), V5Reading::measured(u"15"_s), u"Faible"_s, red},
        {"health_exactly_80", battery(80), V5Reading::measured(u"59"_s), u"Correcte"_s, amber},
        {"sixty", battery(95), V5Reading::measured(u"60"_s), u"Bonne"_s, green},
        {"twenty", battery(95), V5Reading::measured(u"20"_s), u"Correcte"_s, amber},
        {"nineteen", battery(95), V5Reading::measured(u"19"_s), u"Faible"_s, red},
        {"comma_gives_no_number", battery(95), V5Reading::measured(u"59,5"_s), std::nullopt, grey},
        {"empty_gives_no_number", battery(95), V5Reading::measured(QString()), std::nullopt, grey},
        {"worn_without_number", battery(50), V5Reading::unknown(u"Illisible"_s), u"Usée"_s, grey},
        {"absent_battery_health_ignored",
         std::optional<BatteryMetrics>(BatteryMetrics{.isPresent = false, .healthPercent = 50}),
         V5Reading::measured(u"80"_s), u"Bonne"_s, green},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(batteryVerdict(c.battery, c.charge), c.verdict);
        EXPECT_EQ(batteryTint(c.charge), c.tint);
    }
}

TEST(OverviewBattery, GaugeSpokenValue)
{
    // The reason carried by the unknown reading is not spoken here; the fixed words replace it.
    EXPECT_EQ(gaugeAccessibilityValue(V5Reading::unknown(u"Pas de batterie"_s)), u"Non mesurée"_s);
    // The sign is spelled out, so that it is read aloud as words.
    EXPECT_EQ(gaugeAccessibilityValue(V5Reading::measured(u"42"_s, u"%"_s)), u"42 pour cent"_s);
}

TEST(OverviewBattery, IndicatorsInOrderWithTheirMeaningLines)
{
    const V5OverviewPresentation laptop = connectedWith(scoreOf(90));
    const QList<Indicator> with = batteryIndicators(laptop);
    // Guards the indexing below.
    ASSERT_EQ(with.size(), 3);
    EXPECT_EQ(with[0].title, u"Autonomie"_s);
    // Reading and meaning are compared with the presentation's own answers, because the autonomy
    // line varies with the sample. The other two meanings are fixed texts.
    EXPECT_EQ(with[0].reading, laptop.batteryAutonomy());
    EXPECT_EQ(with[0].meaning, laptop.batteryAutonomyMeaning());
    EXPECT_EQ(with[1], (Indicator{u"Santé"_s, laptop.batteryHealth(), u"de la capacité d\u2019origine"_s}));
    EXPECT_EQ(with[2], (Indicator{u"Cycles"_s, laptop.batteryCycles(), u"charges complètes cumulées"_s}));

    // No battery: nothing to describe; the ring says so once.
    SystemMetrics desktop = laptopSample();
    desktop.battery = BatteryMetrics{};
    EXPECT_TRUE(batteryIndicators(connectedWith(scoreOf(90), desktop)).isEmpty());
}

TEST(OverviewBattery, IndicatorSpokenAsOneElement)
{
    struct Case {
        Indicator indicator;
        QString name;
    };
    // Title, reading and meaning are joined by commas, and a unit follows its number after a
    // space. A reading without a unit leaves no gap, an unknown one is spoken as its reason, and
    // an empty meaning adds no trailing comma.
    const Case cases[] = {
        {{u"Santé"_s, V5Reading::measured(u"93"_s, u"%"_s), u"de la capacité d\u2019origine"_s},
         u"Santé, 93 %, de la capacité d\u2019origine"_s},
        {{u"Cycles"_s, V5Reading::measured(u"212"_s), u"charges complètes cumulées"_s},
         u"Cycles, 212, charges complètes cumulées"_s},
        {{u"Autonomie"_s, V5Reading::unknown(u"Aucune batterie"_s), QString()}, u"Autonomie, Aucune batterie"_s},
    };
    for (const Case& c : cases) EXPECT_EQ(indicatorAccessibleName(c.indicator), c.name);
}

}  // namespace
