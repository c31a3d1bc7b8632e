/*
 * Checks what the overview page says about battery, memory, temperature, fan and reclaimable
 * storage, given the latest metrics sample. Most tests take a laptop sample, change the figures in
 * question, build a presentation around it and compare what it returns with the exact French text,
 * unit, fraction or advice. A measured reading carries a value, while an unknown one carries the
 * reason it is missing, so the tests also pin which reason wins. Rules with many boundaries are
 * tables of named rows run as parameterized tests, and texts shared by several rows are checked
 * once apart.
 */
#include "Overview/V5OverviewPresentation.h"

#include "V5OverviewTestSupport.h"

#include <gtest/gtest.h>

#include <string>

using namespace Qt::StringLiterals;
using namespace overview_test;

namespace {

// Failures name the table row rather than dumping its bytes.
template <class Case>
requires requires(const Case& c) { std::string(c.name); }
// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as the
// case types. The constraint keeps it to types with a name that converts to a string; other types
// keep their usual printing.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

V5OverviewPresentation withBattery(const BatteryMetrics& battery)
{
    SystemMetrics sample = laptopSample();
    // Replaces the whole battery, not single fields: whatever a caller leaves out takes the
    // default of BatteryMetrics, not the laptop's figure.
    sample.battery = battery;
    return connectedWith(scoreOf(90), sample);
}

TEST(BatteryReadings, WithoutASampleNothingIsMeasured)
{
    // Connected but without a sample, so the reason is a missing measure and not a missing
    // battery.
    const V5OverviewPresentation p{.isConnected = true, .now = kNow};
    const V5Reading unavailable = V5Reading::unknown(u"Mesure indisponible"_s);
    EXPECT_EQ(p.batteryCharge(), unavailable);
    EXPECT_EQ(p.batteryAutonomy(), unavailable);
    EXPECT_EQ(p.batteryHealth(), unavailable);
    EXPECT_EQ(p.batteryCycles(), unavailable);
    EXPECT_EQ(p.batteryFraction(), std::nullopt);
    // QString compares null and empty as equal, so this accepts either.
    EXPECT_EQ(p.batteryAutonomyMeaning(), QString());
    EXPECT_EQ(p.batteryAdvice(), std::nullopt);
}

TEST(BatteryReadings, DesktopHasNoBattery)
{
    // The figures are filled in on purpose: presence must be tested before them, or the page would
    // show 10 % for a battery that does not exist.
    const V5OverviewPresentation p = withBattery({.isPresent = false, .chargePercent = 10, .healthPercent = 50});
    const V5Reading none = V5Reading::unknown(u"Aucune batterie"_s);
    EXPECT_EQ(p.batteryCharge(), none);
    EXPECT_EQ(p.batteryAutonomy(), none);
    EXPECT_EQ(p.batteryHealth(), none);
    EXPECT_EQ(p.batteryCycles(), none);
    EXPECT_EQ(p.batteryFraction(), std::nullopt);
    EXPECT_EQ(p.batteryAutonomyMeaning(), QString());
    EXPECT_EQ(p.batteryAdvice(), std::nullopt);  // low charge and worn capacity would each give one on a battery
}

struct AutonomyCase {
    const char* name;
    bool isCharging;
    bool isPluggedIn;
    // Absent and 0 are treated alike on battery: both mean there is no usable estimate yet.
    std::optional<std::int64_t> minutes;
    V5Reading autonomy;
    // Kept as UTF-16 for the accents and turned into a QString in the test.
    const char16_t* meaning;
};
// Charging is decided first and hides the estimate. After that the meaning depends on the plug
// alone, even when the estimate is missing, while the reading depends on both. From an hour up,
// minutes take two digits: 125 = 2 × 60 + 5 reads "2 h 05", and 1 reads "1 min" with no hours.
const AutonomyCase kAutonomyCases[] = {
    {"charging_ignores_the_estimate", true, true, 95, V5Reading::measured(u"en charge"_s), u"en charge"},
    {"on_battery_without_estimate", false, false, std::nullopt, V5Reading::unknown(u"Estimation instable"_s),
     u"estimation du système"},
    {"on_battery_with_zero_minutes", false, false, 0, V5Reading::unknown(u"Estimation instable"_s),
     u"estimation du système"},
    {"on_battery_with_an_estimate", false, false, 125, V5Reading::measured(u"≈ 2 h 05"_s), u"estimation du système"},
    {"on_battery_one_minute", false, false, 1, V5Reading::measured(u"≈ 1 min"_s), u"estimation du système"},
    {"plugged_in_without_estimate", false, true, std::nullopt, V5Reading::unknown(u"Sur secteur"_s),
     u"calculée en décharge"},
    {"plugged_in_with_an_estimate", false, true, 90, V5Reading::measured(u"≈ 1 h 30"_s), u"calculée en décharge"},
};
class BatteryAutonomy : public testing::TestWithParam<AutonomyCase> {};
TEST_P(BatteryAutonomy, ReadingAndMeaning)
{
    const AutonomyCase& c = GetParam();
    // Charge and health are the same for each row, so a difference in the result can only come
    // from the charging state, the plug or the estimate.
    const V5OverviewPresentation p = withBattery({.isPresent = true,
                                                  .chargePercent = 60,
                                                  .isCharging = c.isCharging,
                                                  .isPluggedIn = c.isPluggedIn,
                                                  .healthPercent = 90,
                                                  .timeRemainingMinutes = c.minutes});
    EXPECT_EQ(p.batteryAutonomy(), c.autonomy);
    EXPECT_EQ(p.batteryAutonomyMeaning(), QString::fromUtf16(c.meaning));
}
// The row name becomes part of the test name, so it must be unique in its table and hold only
// letters, digits and underscores. The same goes for the other tables below.
INSTANTIATE_TEST_SUITE_P(Estimates, BatteryAutonomy, testing::ValuesIn(kAutonomyCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct ChargeCase {
    const char* name;
    double chargePercent;
    V5Reading charge;
    // Share of the full charge, held between 0 and 1.
    double fraction;
};
const ChargeCase kChargeCases[] = {
    {"half", 50, V5Reading::measured(u"50"_s, u"%"_s), 0.5},
    {"half_percent_rounds_away_from_zero", 62.5, V5Reading::measured(u"63"_s, u"%"_s), 0.625},
    {"above_full_is_clamped", 100.4, V5Reading::measured(u"100"_s, u"%"_s), 1},
    {"negative_is_clamped", -3, V5Reading::measured(u"-3"_s, u"%"_s), 0},
};
class BatteryCharge : public testing::TestWithParam<ChargeCase> {};
TEST_P(BatteryCharge, ReadingAndFraction)
{
    const V5OverviewPresentation p = withBattery({.isPresent = true, .chargePercent = GetParam().chargePercent});
    EXPECT_EQ(p.batteryCharge(), GetParam().charge);
    // Stops the test before the dereference below if there is no fraction.
    ASSERT_TRUE(p.batteryFraction());
    EXPECT_DOUBLE_EQ(*p.batteryFraction(), GetParam().fraction);
}
INSTANTIATE_TEST_SUITE_P(Charges, BatteryCharge, testing::ValuesIn(kChargeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BatteryHealth, UnreportedHealthAndCyclesSayWhy)
{
    // Zero stands for "not reported" in both fields. Taken as a figure, a health of 0 would read 0
    // % and fall under the 80 % threshold, giving advice to replace the battery.
    const V5OverviewPresentation p =
        withBattery({.isPresent = true, .chargePercent = 60, .healthPercent = 0, .cycleCount = 0});
    EXPECT_EQ(p.batteryHealth(), V5Reading::unknown(u"Non communiquée"_s));
    EXPECT_EQ(p.batteryCycles(), V5Reading::unknown(u"Non communiqué"_s));
    EXPECT_EQ(p.batteryAdvice(), std::nullopt);  // no capacity advice on an unknown capacity
}

TEST(BatteryHealth, WornCapacityReadsRoundedAndIsAdvised)
{
    // 79.6 rounds to 80 for display, yet the advice compares the raw value with 80, so a battery
    // that reads 80 % can still be advised as worn.
    const V5OverviewPresentation p =
        withBattery({.isPresent = true, .chargePercent = 60, .healthPercent = 79.6, .cycleCount = 1});
    EXPECT_EQ(p.batteryHealth(), V5Reading::measured(u"80"_s, u"%"_s));
    // A cycle count is a bare number, with no unit.
    EXPECT_EQ(p.batteryCycles(), V5Reading::measured(u"1"_s));
    EXPECT_EQ(p.batteryAdvice(),
              (V5BatteryAdvice{
                  u"Capacité sous le seuil de service"_s,
                  u"Les fabricants considèrent une batterie à remplacer en dessous de 80 % de sa capacité d’origine."_s,
                  V5Status::warning}));
}

struct AdviceCase {
    const char* name;
    double healthPercent;
    double chargePercent;
    bool isPluggedIn;
    const char16_t* headline;  // null: no advice
};
// The rules are tried in order: capacity under 80, then plugged in at 95 or more, then on battery
// at 20 or less. The row at 79 and 97 meets the first two and gets the capacity advice. The bounds
// 95 and 20 are included, while 80 itself is not worn.
constexpr AdviceCase kAdviceCases[] = {
    {"always_plugged_in", 85, 97, true, u"Branché en permanence"},
    {"plugged_in_at_95", 85, 95, true, u"Branché en permanence"},
    {"plugged_in_under_95", 85, 94.9, true, nullptr},
    {"full_on_battery", 85, 97, false, nullptr},
    {"low_on_battery", 85, 20, false, u"Charge basse"},
    {"just_above_low_on_battery", 85, 20.5, false, nullptr},
    {"low_but_plugged_in", 85, 15, true, nullptr},
    {"worn_capacity_comes_first", 79, 97, true, u"Capacité sous le seuil de service"},
    {"capacity_at_80_is_not_worn", 80, 50, false, nullptr},
};
class BatteryAdvice : public testing::TestWithParam<AdviceCase> {};
TEST_P(BatteryAdvice, FirstRuleThatApplies)
{
    const AdviceCase& c = GetParam();
    // Charging is left at its default, as the advice is driven here by the plug, the charge and
    // the capacity alone.
    const V5OverviewPresentation p = withBattery({.isPresent = true,
                                                  .chargePercent = c.chargePercent,
                                                  .isPluggedIn = c.isPluggedIn,
                                                  .healthPercent = c.healthPercent});
    const std::optional<V5BatteryAdvice> advice = p.batteryAdvice();
    // Rows that expect nothing end here, so the headline is never built from a null pointer.
    if (!c.headline) {
        EXPECT_EQ(advice, std::nullopt);
        return;
    }
    ASSERT_TRUE(advice);
    // Only the headline is compared, which is enough to tell which rule applied; details and
    // statuses are checked in the tests around this one.
    EXPECT_EQ(advice->headline, QString::fromUtf16(c.headline));
}
INSTANTIATE_TEST_SUITE_P(Advices, BatteryAdvice, testing::ValuesIn(kAdviceCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BatteryAdviceTexts, PluggedInAndLowChargeAdvices)
{
    // Being plugged in all the time is only worth a hint, hence info; a low charge calls for
    // action, hence warning.
    EXPECT_EQ(
        withBattery({.isPresent = true, .chargePercent = 97, .isPluggedIn = true, .healthPercent = 85}).batteryAdvice(),
        (V5BatteryAdvice{
            u"Branché en permanence"_s,
            u"Activez « Recharge optimisée » : la charge s’arrête à 80 % jusqu’à ce que vous en ayez besoin."_s,
            V5Status::info}));
    EXPECT_EQ(
        withBattery({.isPresent = true, .chargePercent = 20, .isPluggedIn = false, .healthPercent = 85})
            .batteryAdvice(),
        (V5BatteryAdvice{u"Charge basse"_s,
                         u"En dessous de 20 %, le mode économie d’énergie prolonge nettement l’autonomie restante."_s,
                         V5Status::warning}));
}

struct MemoryFigureCase {
    const char* name;
    std::uint64_t usedBytes;
    const char16_t* value;
};
// Values are divided by 1,073,741,824. Under 10 they keep one decimal, from 10 up they are whole,
// and the choice is made before rounding: 9.999 is under 10, so it reads "10,0" and not "10".
// 11,274,289,152 bytes are exactly 10.5 and read "11". The decimal sign is the French comma.
constexpr MemoryFigureCase kMemoryFigureCases[] = {
    {"eight_gibibytes_keep_a_decimal", 8'589'934'592, u"8,0"},
    {"sixteen_gibibytes_are_whole", 17'179'869'184, u"16"},
    {"nine_and_a_half", 10'200'547'328, u"9,5"},
    {"just_under_ten_rounds_with_a_decimal", 10'736'344'498, u"10,0"},  // 9.999 Gio
    {"ten_and_a_half_rounds_away_from_zero", 11'274'289'152, u"11"},
    {"nothing_used", 0, u"0,0"},
};
class MemoryFigure : public testing::TestWithParam<MemoryFigureCase> {};
TEST_P(MemoryFigure, UsedMemoryInGibibytes)
{
    SystemMetrics sample = laptopSample();
    // Only the used bytes change, so the expected text does not depend on the total or on the
    // other memory figures.
    sample.memory.usedBytes = GetParam().usedBytes;
    EXPECT_EQ(connectedWith(scoreOf(90), sample).memoryUsed(),
              V5Reading::measured(QString::fromUtf16(GetParam().value), u"Go"_s));
}
INSTANTIATE_TEST_SUITE_P(Figures, MemoryFigure, testing::ValuesIn(kMemoryFigureCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MemoryReadings, BreakdownWithoutSwapHasTwoRows)
{
    const V5OverviewPresentation p = connectedWith(scoreOf(90));  // 16 Gio, 2 wired, 1 compressed, no swap
    // The total is plain text without a unit, unlike the readings, which carry theirs.
    EXPECT_EQ(p.memoryTotal(), u"16"_s);
    // The last figure of each row is its share of the total: 2 / 16 = 0.125 and 1 / 16 = 0.0625.
    // The order of the rows is part of the comparison.
    const QList<V5MemoryRow> expected{
        {u"Noyau et verrouillée"_s, V5Reading::measured(u"2,0"_s, u"Go"_s), 0.125},
        {u"Compressée"_s, V5Reading::measured(u"1,0"_s, u"Go"_s), 0.0625},
    };
    EXPECT_EQ(p.memoryBreakdown(), expected);
    EXPECT_EQ(p.memoryVerdict(), u"Souple"_s);
}

// Compressed memory is a row only where a compressor is on; a compressor that holds nothing yet says 0.
TEST(MemoryReadings, CompressedRowOnlyWhereACompressorIsOn)
{
    SystemMetrics sample = laptopSample();
    // Absent means no compressor, so the row goes away; 0 below means an idle one, so the row
    // stays. Treating the two alike would break one of these halves.
    sample.memory.compressedBytes = std::nullopt;
    const QList<V5MemoryRow> without = connectedWith(scoreOf(90), sample).memoryBreakdown();
    // An assertion rather than an expectation, as the next line indexes the list.
    ASSERT_EQ(without.size(), 1);
    EXPECT_EQ(without[0].label, u"Noyau et verrouillée"_s);
    sample.memory.compressedBytes = 0;
    const QList<V5MemoryRow> idle = connectedWith(scoreOf(90), sample).memoryBreakdown();
    ASSERT_EQ(idle.size(), 2);
    EXPECT_EQ(idle[1], (V5MemoryRow{u"Compressée"_s, V5Reading::measured(u"0,0"_s, u"Go"_s), 0.0}));
}

TEST(MemoryReadings, SwapInUseAddsARowNotClampedToTheTotal)
{
    SystemMetrics sample = laptopSample();
    // 4 GiB in total against 6 GiB of swap, so the share is 6 / 4 = 1.5. Swap lives outside main
    // memory and may exceed it; code that draws this share must cope with values above 1.
    sample.memory.totalBytes = 4'294'967'296;
    sample.memory.swapUsedBytes = 6'442'450'944;
    sample.memory.pressureLevel = MemoryMetrics::MemoryPressure::critical;
    const V5OverviewPresentation p = connectedWith(scoreOf(90), sample);
    const QList<V5MemoryRow> rows = p.memoryBreakdown();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[2], (V5MemoryRow{u"Swap"_s, V5Reading::measured(u"6,0"_s, u"Go"_s), 1.5}));
    EXPECT_EQ(p.memoryVerdict(), u"Saturée"_s);
    // Nothing but the pressure level changes, and the verdict follows it: the verdict is not
    // worked out from the byte counts.
    sample.memory.pressureLevel = MemoryMetrics::MemoryPressure::warning;
    EXPECT_EQ(connectedWith(scoreOf(90), sample).memoryVerdict(), u"Sous tension"_s);
}

TEST(MemoryReadings, NoTotalOrNoSampleGivesNoBreakdown)
{
    SystemMetrics sample = laptopSample();
    // The shares are divided by the total, so a total of 0 must give no rows rather than infinite
    // shares.
    sample.memory.totalBytes = 0;
    EXPECT_TRUE(connectedWith(scoreOf(90), sample).memoryBreakdown().isEmpty());
    const V5OverviewPresentation empty{.isConnected = true, .now = kNow};
    EXPECT_TRUE(empty.memoryBreakdown().isEmpty());
    // Used memory gives a reason when there is no sample, while the total and the verdict are
    // simply absent, so callers must check those two before use.
    EXPECT_EQ(empty.memoryUsed(), V5Reading::unknown(u"Mesure indisponible"_s));
    EXPECT_EQ(empty.memoryTotal(), std::nullopt);
    EXPECT_EQ(empty.memoryVerdict(), std::nullopt);
}

struct ThermalCase {
    const char* name;
    double tempAvgC;
    // Zero or less means there is no fan; an absent value is judged from the sensors instead.
    std::optional<double> fanRPM;
    V5Reading temperature;
    V5Reading fan;
    // This and the next field default to absent, so rows that leave them out test a machine about
    // which nothing is known.
    std::optional<std::int64_t> temperatureSensors = std::nullopt;         // as the agent counted them
    std::optional<ThermalSensors::SensorPresence> sensors = std::nullopt;  // as the page read them; absent: not known
};
// Halves round differently: temperatures go to the even neighbour, 42.5 to 42 and 43.5 to 44,
// while 2400.5 turns per minute goes up to 2401. A temperature above zero is shown as measured; at
// zero or below, the reason comes from the agent's count if there is one, then from the page's
// sensors, and with neither the sensor is called unreadable. A speed has no thousands separator.
const ThermalCase kThermalCases[] = {
    {"half_degree_goes_to_even", 42.5, 2'400, V5Reading::measured(u"42"_s, u"°C"_s),
     V5Reading::measured(u"2400"_s, u"tr/min"_s)},
    {"odd_half_degree_goes_up", 43.5, 2'400.5, V5Reading::measured(u"44"_s, u"°C"_s),
     V5Reading::measured(u"2401"_s, u"tr/min"_s)},
    {"zero_degrees_is_unreadable", 0, 0, V5Reading::unknown(u"Capteur non lisible"_s),
     V5Reading::unknown(u"Aucun ventilateur"_s)},
    {"below_zero_is_unreadable", -4, -1, V5Reading::unknown(u"Capteur non lisible"_s),
     V5Reading::unknown(u"Aucun ventilateur"_s)},
    // An absent speed comes from a sensor that could not be read, not from a machine known to have no fan.
    {"absent_fan_reading_is_an_unreadable_sensor", 45, std::nullopt, V5Reading::measured(u"45"_s, u"°C"_s),
     V5Reading::unknown(u"Capteur non lisible"_s)},
    // No hwmon at all: the agent found no temperature sensor and the sensors list no fan.
    {"machine_without_sensors", 0, 0, V5Reading::unknown(u"Aucun capteur"_s),
     V5Reading::unknown(u"Aucun ventilateur"_s), 0},
    {"sensors_found_but_silent", 0, 0, V5Reading::unknown(u"Capteur non lisible"_s),
     V5Reading::unknown(u"Aucun ventilateur"_s), 2},
    // A reading missing because the machine has no such sensor is no unreadable sensor.
    {"no_sensor_in_the_machines_list", 0, std::nullopt, V5Reading::unknown(u"Aucun capteur"_s),
     V5Reading::unknown(u"Aucun ventilateur"_s), std::nullopt, ThermalSensors::SensorPresence{}},
    {"temperatures_without_fan_sensor", 45, std::nullopt, V5Reading::measured(u"45"_s, u"°C"_s),
     V5Reading::unknown(u"Aucun ventilateur"_s), std::nullopt, ThermalSensors::SensorPresence{.temperature = true}},
    {"sensors_there_but_unread", 0, std::nullopt, V5Reading::unknown(u"Capteur non lisible"_s),
     V5Reading::unknown(u"Capteur non lisible"_s), std::nullopt,
     ThermalSensors::SensorPresence{.temperature = true, .fans = true}},
    // One source says whether there are sensors: the agent's count when it gives one, whatever the page read.
    {"the_agents_count_over_the_pages_reading", 0, 0, V5Reading::unknown(u"Capteur non lisible"_s),
     V5Reading::unknown(u"Aucun ventilateur"_s), 3, ThermalSensors::SensorPresence{}},
    {"the_agents_none_over_the_pages_sensors", 0, 0, V5Reading::unknown(u"Aucun capteur"_s),
     V5Reading::unknown(u"Aucun ventilateur"_s), 0, ThermalSensors::SensorPresence{.temperature = true}},
    {"nothing_known_is_unreadable", 0, std::nullopt, V5Reading::unknown(u"Capteur non lisible"_s),
     V5Reading::unknown(u"Capteur non lisible"_s)},
};
class ThermalReadings : public testing::TestWithParam<ThermalCase> {};
TEST_P(ThermalReadings, TemperatureAndFan)
{
    SystemMetrics sample = laptopSample();
    sample.thermal.tempAvgC = GetParam().tempAvgC;
    sample.thermal.fanRPM = GetParam().fanRPM;
    sample.thermal.temperatureSensors = GetParam().temperatureSensors;
    V5OverviewPresentation p = connectedWith(scoreOf(90), sample);
    // The page's own view of the sensors is set on the presentation, while the agent's count
    // travels inside the sample. That is why this one is assigned after the presentation is built.
    p.sensors = GetParam().sensors;
    EXPECT_EQ(p.temperature(), GetParam().temperature);
    EXPECT_EQ(p.fanSpeed(), GetParam().fan);
}
INSTANTIATE_TEST_SUITE_P(Sensors, ThermalReadings, testing::ValuesIn(kThermalCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ThermalReadingsWithoutSample, SayTheMeasureIsUnavailable)
{
    // Without a sample the missing measure is the reason given, ahead of anything about sensors or
    // fans.
    const V5OverviewPresentation p{.isConnected = true, .now = kNow};
    EXPECT_EQ(p.temperature(), V5Reading::unknown(u"Mesure indisponible"_s));
    EXPECT_EQ(p.fanSpeed(), V5Reading::unknown(u"Mesure indisponible"_s));
}

struct ReclaimableCase {
    const char* name;
    // Absent means no scan has been run, which is not the same as a scan that found 0 bytes.
    std::optional<std::int64_t> bytes;
    // Puts "au moins" before the figure, as a partial scan can only give a lower bound.
    bool isPartial;
    V5Reading reading;
};
// Sizes here use powers of 1,000, unlike memory above: 12,400,000,000 bytes read "12 Go" and
// 434,000,000 read "434 Mo". A negative total is shown as zero, in the same words as an empty
// result.
const ReclaimableCase kReclaimableCases[] = {
    {"not_scanned", std::nullopt, false, V5Reading::unknown(u"Analyse non lancée"_s)},
    {"lower_bound", 12'400'000'000, true, V5Reading::measured(u"au moins 12 Go"_s)},
    {"terabytes", 1'250'000'000'000, false, V5Reading::measured(u"1,2 To"_s)},
    // Written as the storage page writes it: less than a gigabyte is not "0 Go".
    {"megabytes_as_on_the_storage_page", 434'000'000, false, V5Reading::measured(u"434 Mo"_s)},
    {"negative_total_is_zero", -5'000'000'000, false, V5Reading::measured(u"0 Ko"_s)},
    {"nothing_found", 0, false, V5Reading::measured(u"0 Ko"_s)},
};
class StorageReclaimable : public testing::TestWithParam<ReclaimableCase> {};
TEST_P(StorageReclaimable, Reading)
{
    V5OverviewPresentation p = connectedWith(scoreOf(90));
    // Both storage fields belong to the presentation and not to the sample, so the laptop sample
    // plays no part in this reading.
    p.storageRecoverableBytes = GetParam().bytes;
    p.storageRecoverableIsPartial = GetParam().isPartial;
    EXPECT_EQ(p.storageReclaimable(), GetParam().reading);
}
INSTANTIATE_TEST_SUITE_P(Totals, StorageReclaimable, testing::ValuesIn(kReclaimableCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DimensionReadings, ReadTheLatestSampleNeverTheHeldOne)
{
    V5OverviewPresentation p{.score = scoreOf(60), .isConnected = true, .now = kNow};
    // Only the held sample is filled and the latest one stays absent. A reading that fell back on
    // it would show the laptop's old figures as if they were current, instead of saying the
    // measure is unavailable.
    p.causeMetrics = laptopSample();
    EXPECT_EQ(p.memoryUsed(), V5Reading::unknown(u"Mesure indisponible"_s));
    EXPECT_EQ(p.batteryCharge(), V5Reading::unknown(u"Mesure indisponible"_s));
    EXPECT_EQ(p.temperature(), V5Reading::unknown(u"Mesure indisponible"_s));
}

}  // namespace
